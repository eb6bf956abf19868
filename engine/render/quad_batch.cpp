#include "engine/render/quad_batch.h"

#include "engine/base/log.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

// SDL reads positions, colours and texture coordinates through strides, so our own vertex layout
// goes to it as it is, with no copy into SDL_Vertex.
static_assert(offsetof(OutputVertex, r) + 4 == offsetof(OutputVertex, u),
              "colour must be four bytes in a row");

void QuadBatch::begin(SDL_Renderer* renderer, const Rect& outputBounds) {
    renderer_ = renderer;
    bounds_ = outputBounds;
    texture_ = nullptr;
    device_ = nullptr;
    hasTexture_ = false;
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
    quads_ = 0;
}

bool QuadBatch::outside(std::span<const OutputVertex> vertices) const {
    float x0 = vertices[0].x, x1 = vertices[0].x, y0 = vertices[0].y, y1 = vertices[0].y;
    for (const OutputVertex& v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return x1 <= bounds_.minX() || x0 >= bounds_.maxX() || y1 <= bounds_.minY() || y0 >= bounds_.maxY();
}

void QuadBatch::switchTexture(Texture2D* texture, SDL_Texture* device, bool blended) {
    if (hasTexture_ && texture == texture_ && device == device_ && blended == blended_) {
        return;
    }
    flush();
    texture_ = texture;
    device_ = device;
    blended_ = blended;
    hasTexture_ = true;
}

namespace {

// True when the texture's u axis runs up and down the screen: a frame stored turned in its sheet,
// or a picture on a node turned by a quarter. SDL's software renderer spots two triangles that share
// two vertices and make an upright rectangle, and copies the rectangle with flips but never turned,
// so such a quad would come out mirrored across its diagonal. Given triangles that share no vertex,
// it fills them one by one and maps every texel where it belongs. Upright quads keep their shared
// vertices, so they get the fast copy, which is many times quicker.
bool turnedOnScreen(const OutputVertex (&c)[4]) {
    bool edgeAcross = std::fabs(c[1].x - c[0].x) >= std::fabs(c[1].y - c[0].y);
    bool edgeAlongU = std::fabs(c[1].u - c[0].u) >= std::fabs(c[1].v - c[0].v);
    return edgeAcross != edgeAlongU;
}

// An opaque picture (its own pixels, not a faded copy) drawn at full opacity gives the same pixels
// copied as blended, and copying is what the software renderer does fastest: a row of memory instead
// of a blend per pixel.
bool needsBlending(const Texture2D* texture, const SDL_Texture* device,
                   std::span<const OutputVertex> corners) {
    if (texture == nullptr || device != nullptr || !texture->isOpaque()) {
        return true;
    }
    return std::any_of(corners.begin(), corners.end(), [](const OutputVertex& v) { return v.a != 255; });
}

} // namespace

void QuadBatch::addQuad(Texture2D* texture, const OutputVertex (&corners)[4], SDL_Texture* device) {
    if (outside(corners)) {
        return;
    }
    switchTexture(texture, device, needsBlending(texture, device, corners));
    int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    if (texture != nullptr && turnedOnScreen(corners)) {
        vertices_.insert(vertices_.end(), {corners[2], corners[1]});
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 4, first + 5, first + 3});
    } else {
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    ++quads_;
}

void QuadBatch::addTriangles(Texture2D* texture, std::span<const OutputVertex> vertices) {
    std::size_t whole = vertices.size() / 3 * 3;
    if (whole == 0 || outside(vertices.first(whole))) {
        return;
    }
    switchTexture(texture, nullptr, needsBlending(texture, nullptr, vertices.first(whole)));
    int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(),
                     vertices.begin() + static_cast<std::ptrdiff_t>(whole));
    for (std::size_t i = 0; i < whole; ++i) {
        indices_.push_back(first + static_cast<int>(i));
    }
    quads_ += (whole / 3 + 1) / 2;
}

void QuadBatch::flush() {
    if (indices_.empty() || renderer_ == nullptr) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    SDL_Texture* device = device_ != nullptr    ? device_
                          : texture_ != nullptr ? texture_->deviceTexture(renderer_)
                                                : nullptr;
    // A texture the renderer refused draws nothing rather than a block of colour in its place.
    if (texture_ == nullptr || device != nullptr) {
        if (texture_ != nullptr && device_ == nullptr) {
            // SDL takes the blend mode with the call, so the texture's next run may differ.
            SDL_SetTextureBlendMode(device, blended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        constexpr int stride = sizeof(OutputVertex);
        const OutputVertex& head = vertices_.front();
        if (SDL_RenderGeometryRaw(renderer_, device, &head.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&head.r), stride, &head.u, stride,
                                  static_cast<int>(vertices_.size()), indices_.data(),
                                  static_cast<int>(indices_.size()), sizeof(int)) != 0) {
            logf("Renderer: SDL_RenderGeometry failed: %s", SDL_GetError());
        }
        ++drawCalls_;
        if (recorder_ != nullptr) {
            recorder_->push_back({texture_, vertices_, indices_, blended_});
        }
    }
    vertices_.clear();
    indices_.clear();
}

void QuadBatch::end() {
    flush();
    texture_ = nullptr;
    device_ = nullptr;
    hasTexture_ = false;
}

} // namespace engine
