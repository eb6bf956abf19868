#pragma once

#include "engine/base/geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// A corner in output pixels (y down) with its colour and its normalised texture coordinate.
struct OutputVertex {
    float x = 0;
    float y = 0;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    float u = 0;
    float v = 0;
};

// One run of triangles as it went to SDL, kept for tools that replay a frame (benchmarks compare a
// bare SDL loop drawing exactly these against the renderer).
struct RecordedBatch {
    // Null for a run of plain colour.
    Texture2D* texture = nullptr;
    std::vector<OutputVertex> vertices;
    std::vector<int> indices;
    // False when the run was copied without blending (an opaque picture at full opacity).
    bool blended = true;
};

// Collects triangles for one texture at a time and hands each run to SDL in one
// SDL_RenderGeometryRaw call. Anything wholly outside the output is dropped on the way in.
class QuadBatch {
public:
    void begin(SDL_Renderer* renderer, const Rect& outputBounds);
    // Four corners in the order bottom-left, bottom-right, top-left, top-right (as drawn), making
    // the triangles (0, 1, 2) and (2, 1, 3). `device`, when given, is drawn in place of the
    // texture's own device copy (a faded copy of it).
    void addQuad(Texture2D* texture, const OutputVertex (&corners)[4], SDL_Texture* device = nullptr);
    // A triangle list, three vertices each.
    void addTriangles(Texture2D* texture, std::span<const OutputVertex> vertices);
    // Sends what is collected.
    void flush();
    // Flushes and gives back the counts of the frame.
    void end();

    // Every run sent from now on is also appended to `recorder` (null stops recording).
    void setRecorder(std::vector<RecordedBatch>* recorder) { recorder_ = recorder; }

    std::size_t drawCalls() const { return drawCalls_; }
    std::size_t quads() const { return quads_; }

private:
    void switchTexture(Texture2D* texture, SDL_Texture* device, bool blended);
    bool outside(std::span<const OutputVertex> vertices) const;

    SDL_Renderer* renderer_ = nullptr;
    Rect bounds_;
    Texture2D* texture_ = nullptr;
    SDL_Texture* device_ = nullptr;
    bool hasTexture_ = false;
    bool blended_ = true;
    std::vector<OutputVertex> vertices_;
    std::vector<int> indices_;
    std::size_t drawCalls_ = 0;
    std::size_t quads_ = 0;
    std::vector<RecordedBatch>* recorder_ = nullptr;
};

} // namespace engine
