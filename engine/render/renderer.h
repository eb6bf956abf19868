#pragma once

#include "engine/base/geometry.h"
#include "engine/render/color.h"
#include "engine/render/faded_copies.h"
#include "engine/render/quad_batch.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_drawer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Node;
class Texture2D;

// One corner of a textured triangle as a drawer hands it over: its place in the drawer's own
// coordinates (points, y up) and the texture pixel it shows (origin at the texture's top-left).
struct TexturedVertex {
    Vec2 position;
    Vec2 texel;
};

// Draws the Director's scenes with SDL_RenderGeometry.
//
// A frame walks the running scene (during a fade, whichever scene shows, then the black) and asks
// every visible node to draw itself with its world transform and its displayed opacity (its own
// multiplied by its parents'). A node's children with a negative z-order draw before it, the rest
// after it; an invisible node hides its whole subtree. Drawers hand over quads and triangles; those
// that follow one another with the same texture go to SDL in one call, so a batch node's children,
// or a tile layer's tiles, cost one call however many there are.
//
// Design points (y up) are mapped to the output by the Director's fit policy: exact fit stretches x
// and y by their own factors; letterbox keeps the aspect, centres the design area and leaves black
// bars, outside which nothing draws.
//
// When the output is not the design size, a frame is drawn at the design size into a stage (a
// render target of the design size) and the stage is stretched once onto the output. Every quad is
// then an unscaled copy, which the software renderer does many times faster than a scaled one, and
// an OpenGL renderer shades the design area's pixels instead of the window's. The stretch keeps
// the pixels sharp (nearest texel) and lands exactly on the mapping touches are read by.
class Renderer : public FrameDrawer {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- where frames go -----------------------------------------------------------------------
    // Draws into an SDL renderer someone else owns (the window's). Call `detachTarget` before that
    // renderer is destroyed: it frees the device textures made for it.
    void attachSdlRenderer(SDL_Renderer* renderer);
    // Makes a software surface of `width` × `height` (ARGB8888) and draws into it: headless
    // screenshots, deterministic to the pixel. False with a log line when SDL refuses.
    bool createSoftwareTarget(int width = 800, int height = 480);
    // Stops drawing anywhere (and frees what was made for the old target).
    void detachTarget();
    bool hasTarget() const { return sdl_ != nullptr; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    // The software surface, when the target is one (null otherwise).
    SDL_Surface* softwareSurface() const { return surface_; }
    // The output's size in pixels (0 × 0 without a target).
    Size outputSize() const;

    // Off: frames are not drawn at all (headless logic at full speed). On by default.
    void setDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    bool isDrawingEnabled() const { return drawingEnabled_; }
    // Off: frames draw straight at the output's scale, quad by quad (what the stage replaces; kept
    // for renderers without render targets and for measuring the two against each other).
    void setStagingEnabled(bool enabled) { stagingEnabled_ = enabled; }
    bool isStagingEnabled() const { return stagingEnabled_; }
    // True when the last frame went through the stage.
    bool stagedLastFrame() const { return stagedLastFrame_; }
    // The device lost its textures (SDL_RENDER_DEVICE_RESET): the stage and the faded copies are
    // made again when needed.
    void forgetDeviceTextures();
    // Off: large pictures fade by SDL's modulation even on the software renderer (for measuring).
    void setFadedCopiesEnabled(bool enabled) { fadedCopiesEnabled_ = enabled; }
    std::size_t fadedCopiesKept() const { return faded_.size(); }

    // ---- frames ----------------------------------------------------------------------------------
    // Draws the Director's current picture (the FrameDrawer step of a frame). Does not present: the
    // platform shows the frame with `present` when it is ready to.
    void drawFrame(const Director& director) override;
    // The pieces of `drawFrame`, for drawing a tree the Director does not run (tools, benchmarks).
    void beginFrame(Size designSize, FitPolicy policy);
    void drawTree(Node* root);
    // Covers the design area with `colour` (the fade's black).
    void drawOverlay(Color4B colour);
    void endFrame();
    // Shows the finished frame on a window target (nothing to do for a software surface).
    void present();

    // SDL calls made for the last frame drawn, and the quads (or triangle pairs) they carried.
    std::size_t drawCallsLastFrame() const { return lastDrawCalls_; }
    std::size_t quadsLastFrame() const { return lastQuads_; }
    // Appends every run of triangles sent to SDL to `recorder` from now on (null stops it).
    void setBatchRecorder(std::vector<RecordedBatch>* recorder) { batch_.setRecorder(recorder); }

    // Writes the frame drawn last as a PNG. Valid until the frame is presented on a window target;
    // a software surface keeps it until the next frame. False with a log line without a target or
    // when the file cannot be written.
    bool screenshot(const std::string& pngPath);
    // Writes the next frame as a PNG as soon as it is drawn, before it is presented.
    void requestScreenshot(const std::string& pngPath) { pendingScreenshot_ = pngPath; }

    // ---- for drawers (Node::draw) ----------------------------------------------------------------
    // The design-area rectangle the output shows (for drawers that skip what is off screen).
    Rect visibleDesignRect() const;

    // One textured quad: `quad` in the drawer's coordinates (y up) shows `textureRect` of
    // `texture` (pixels, y down; for a `rotated` rectangle, its width and height are the picture's
    // own and the texture holds it turned 90° clockwise). `opacity` is 0 … 1; `colour` tints.
    void drawQuad(Texture2D* texture, const Rect& textureRect, bool rotated, const AffineTransform& toWorld,
                  const Rect& quad, float opacity, Color3B colour = Color3B::white(), bool flipX = false,
                  bool flipY = false);
    // Textured triangles, three vertices each (a radial progress sweep). A null texture fills them
    // with `colour`.
    void drawTriangles(Texture2D* texture, std::span<const TexturedVertex> vertices,
                       const AffineTransform& toWorld, float opacity, Color3B colour = Color3B::white());
    // A rectangle of one colour; its alpha is multiplied by `opacity`.
    void fillRect(const AffineTransform& toWorld, const Rect& rect, Color4B colour, float opacity = 1.0f);

private:
    void visit(Node* node, const AffineTransform& parentToWorld, float parentOpacity);
    void releaseTarget();
    // Points drawing at the stage when the output needs scaling and the stage can be had.
    bool beginStage(Size designSize, Size output, const Rect& shownArea);
    void stretchStage();
    std::uint32_t stageFormat() const;
    void fillBars(Size output);
    void releaseStage();

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool ownsRenderer_ = false;
    bool drawingEnabled_ = true;
    bool inFrame_ = false;
    bool stagingEnabled_ = true;
    bool fadedCopiesEnabled_ = true;
    // The software renderer blends modulated pictures slowly; large ones fade through copies.
    bool software_ = false;
    FadedCopies faded_;
    bool stagedLastFrame_ = false;
    bool staging_ = false;
    // The design-size render target and where it lands on the output.
    SDL_Texture* stage_ = nullptr;
    Size stageSize_;
    bool stageRefused_ = false;
    Rect stageShownArea_;

    QuadBatch batch_;
    // Design points to output pixels, and the design area's place in the output.
    AffineTransform designToOutput_;
    Size designSize_ = kDefaultDesignSize;
    std::size_t lastDrawCalls_ = 0;
    std::size_t lastQuads_ = 0;
    std::string pendingScreenshot_;
    // Reused by drawTriangles so a sweep drawn every frame allocates nothing.
    std::vector<OutputVertex> scratch_;
};

} // namespace engine
