#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/view_mapping.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

std::uint8_t alphaOf(float opacity) {
    float clamped = std::clamp(opacity, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

OutputVertex outputVertex(const AffineTransform& toOutput, Vec2 point, Vec2 uv, Color3B colour,
                          std::uint8_t alpha) {
    Vec2 p = toOutput.apply(point);
    return {p.x, p.y, colour.r, colour.g, colour.b, alpha, uv.x, uv.y};
}

// The texels a quad's corners show, in the corner order bottom-left, bottom-right, top-left,
// top-right. A rotated picture lies in the texture turned 90° clockwise, so its top-left corner is
// the footprint's top-right one and so on round.
void cornerTexels(const Rect& r, bool rotated, bool flipX, bool flipY, Vec2 (&texels)[4]) {
    float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    if (rotated) {
        texels[0] = {x, y};
        texels[1] = {x, y + w};
        texels[2] = {x + h, y};
        texels[3] = {x + h, y + w};
    } else {
        texels[0] = {x, y + h};
        texels[1] = {x + w, y + h};
        texels[2] = {x, y};
        texels[3] = {x + w, y};
    }
    if (flipX) {
        std::swap(texels[0], texels[1]);
        std::swap(texels[2], texels[3]);
    }
    if (flipY) {
        std::swap(texels[0], texels[2]);
        std::swap(texels[1], texels[3]);
    }
}

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (Director::shared().getFrameDrawer() == this) {
        Director::shared().setFrameDrawer(nullptr);
    }
    releaseTarget();
}

// ---- targets -------------------------------------------------------------------------------------

void Renderer::attachSdlRenderer(SDL_Renderer* renderer) {
    releaseTarget();
    sdl_ = renderer;
    ownsRenderer_ = false;
}

bool Renderer::createSoftwareTarget(int width, int height) {
    releaseTarget();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        logf("Renderer: cannot make a %d x %d surface: %s", width, height, SDL_GetError());
        return false;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdl_ == nullptr) {
        logf("Renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    ownsRenderer_ = true;
    return true;
}

void Renderer::detachTarget() {
    releaseTarget();
}

void Renderer::releaseTarget() {
    if (sdl_ != nullptr) {
        Texture2D::releaseDeviceTexturesOf(sdl_);
        if (ownsRenderer_) {
            SDL_DestroyRenderer(sdl_);
        }
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    sdl_ = nullptr;
    surface_ = nullptr;
    ownsRenderer_ = false;
}

Size Renderer::outputSize() const {
    if (sdl_ == nullptr) {
        return {};
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// ---- frames --------------------------------------------------------------------------------------

void Renderer::drawFrame(const Director& director) {
    if (!drawingEnabled_ || sdl_ == nullptr) {
        lastDrawCalls_ = 0;
        lastQuads_ = 0;
        return;
    }
    beginFrame(director.getDesignSize(), director.getFitPolicy());
    if (director.isInTransition()) {
        // The outgoing scene shows until halfway through the fade, the incoming one after.
        Scene* outgoing = director.getTransitionOutgoing();
        drawTree(outgoing != nullptr ? outgoing : director.getTransitionIncoming());
        drawTree(director.getOverlay());
        drawOverlay({0, 0, 0, director.getTransitionBlackness()});
    } else {
        drawTree(director.getRunningScene());
        drawTree(director.getOverlay());
    }
    endFrame();
}

void Renderer::beginFrame(Size designSize, FitPolicy policy) {
    if (sdl_ == nullptr) {
        return;
    }
    inFrame_ = true;
    designSize_ = designSize;
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    // Fills without a texture (the fade's black, a dimming layer) blend by the renderer's draw mode,
    // which SDL's accelerated renderers start at "none": without this they cover what lies under
    // them whatever their alpha.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    ViewMapping mapping = mapDesignToOutput(designSize, outputSize(), policy);
    designToOutput_ = mapping.designToOutput;
    if (policy != FitPolicy::ExactFit) {
        SDL_Rect clip{static_cast<int>(mapping.shownArea.minX()), static_cast<int>(mapping.shownArea.minY()),
                      static_cast<int>(mapping.shownArea.size.width),
                      static_cast<int>(mapping.shownArea.size.height)};
        SDL_RenderSetClipRect(sdl_, &clip);
    }
    batch_.begin(sdl_, mapping.shownArea);
}

void Renderer::drawTree(Node* root) {
    if (!inFrame_ || root == nullptr) {
        return;
    }
    visit(root, AffineTransform::identity(), 1.0f);
}

void Renderer::visit(Node* node, const AffineTransform& parentToWorld, float parentOpacity) {
    float opacity = parentOpacity * static_cast<float>(node->getOpacity()) / 255.0f;
    // Opacity cascades, so a fully transparent node has nothing to show below it either.
    if (!node->isVisible() || opacity <= 0.0f) {
        return;
    }
    AffineTransform toWorld = parentToWorld.after(node->getNodeToParentTransform());
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        visit(children[i], toWorld, opacity);
    }
    node->draw(*this, toWorld, opacity);
    for (; i < children.size(); ++i) {
        visit(children[i], toWorld, opacity);
    }
}

void Renderer::drawOverlay(Color4B colour) {
    if (colour.a == 0) {
        return;
    }
    fillRect(AffineTransform::identity(), Rect(Vec2(), designSize_), colour);
}

void Renderer::endFrame() {
    if (!inFrame_) {
        return;
    }
    batch_.end();
    inFrame_ = false;
    lastDrawCalls_ = batch_.drawCalls();
    lastQuads_ = batch_.quads();
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (!pendingScreenshot_.empty()) {
        std::string path = std::move(pendingScreenshot_);
        pendingScreenshot_.clear();
        screenshot(path);
    }
}

void Renderer::present() {
    // A software surface holds the frame as it is; only a window has a back buffer to show.
    if (sdl_ != nullptr && surface_ == nullptr) {
        SDL_RenderPresent(sdl_);
    }
}

bool Renderer::screenshot(const std::string& pngPath) {
    if (sdl_ == nullptr) {
        logf("Renderer: no frame to write to '%s' (nothing is drawn)", pngPath.c_str());
        return false;
    }
    Size size = outputSize();
    int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        logf("Renderer: cannot make a surface for '%s': %s", pngPath.c_str(), SDL_GetError());
        return false;
    }
    bool written =
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!written) {
        logf("Renderer: cannot read the frame for '%s': %s", pngPath.c_str(), SDL_GetError());
    } else if (IMG_SavePNG(shot, pngPath.c_str()) != 0) {
        logf("Renderer: cannot write '%s': %s", pngPath.c_str(), IMG_GetError());
        written = false;
    }
    SDL_FreeSurface(shot);
    return written;
}

// ---- drawing -------------------------------------------------------------------------------------

Rect Renderer::visibleDesignRect() const {
    return Rect(Vec2(), designSize_);
}

void Renderer::drawQuad(Texture2D* texture, const Rect& textureRect, bool rotated,
                        const AffineTransform& toWorld, const Rect& quad, float opacity, Color3B colour,
                        bool flipX, bool flipY) {
    if (!inFrame_ || texture == nullptr || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        return;
    }
    std::uint8_t alpha = alphaOf(opacity);
    if (alpha == 0) {
        return;
    }
    Vec2 texels[4];
    cornerTexels(textureRect, rotated, flipX, flipY, texels);
    float du = 1.0f / static_cast<float>(texture->getPixelsWide());
    float dv = 1.0f / static_cast<float>(texture->getPixelsHigh());
    AffineTransform toOutput = designToOutput_.after(toWorld);
    Vec2 corners[4] = {{quad.minX(), quad.minY()},
                       {quad.maxX(), quad.minY()},
                       {quad.minX(), quad.maxY()},
                       {quad.maxX(), quad.maxY()}};
    OutputVertex out[4];
    for (int i = 0; i < 4; ++i) {
        out[i] = outputVertex(toOutput, corners[i], {texels[i].x * du, texels[i].y * dv}, colour, alpha);
    }
    batch_.addQuad(texture, out);
}

void Renderer::drawTriangles(Texture2D* texture, std::span<const TexturedVertex> vertices,
                             const AffineTransform& toWorld, float opacity, Color3B colour) {
    std::uint8_t alpha = alphaOf(opacity);
    if (!inFrame_ || alpha == 0 || vertices.size() < 3) {
        return;
    }
    float du = 0, dv = 0;
    if (texture != nullptr && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        du = 1.0f / static_cast<float>(texture->getPixelsWide());
        dv = 1.0f / static_cast<float>(texture->getPixelsHigh());
    } else if (texture != nullptr) {
        return;
    }
    AffineTransform toOutput = designToOutput_.after(toWorld);
    scratch_.clear();
    for (const TexturedVertex& v : vertices) {
        scratch_.push_back(
            outputVertex(toOutput, v.position, {v.texel.x * du, v.texel.y * dv}, colour, alpha));
    }
    batch_.addTriangles(texture, scratch_);
}

void Renderer::fillRect(const AffineTransform& toWorld, const Rect& rect, Color4B colour, float opacity) {
    std::uint8_t alpha = alphaOf(static_cast<float>(colour.a) / 255.0f * opacity);
    if (!inFrame_ || alpha == 0) {
        return;
    }
    AffineTransform toOutput = designToOutput_.after(toWorld);
    Color3B rgb{colour.r, colour.g, colour.b};
    OutputVertex out[4] = {outputVertex(toOutput, {rect.minX(), rect.minY()}, {}, rgb, alpha),
                           outputVertex(toOutput, {rect.maxX(), rect.minY()}, {}, rgb, alpha),
                           outputVertex(toOutput, {rect.minX(), rect.maxY()}, {}, rgb, alpha),
                           outputVertex(toOutput, {rect.maxX(), rect.maxY()}, {}, rgb, alpha)};
    batch_.addQuad(nullptr, out);
}

} // namespace engine
