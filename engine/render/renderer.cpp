#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/view_mapping.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace engine {
namespace {

// Rounds to the nearest step, so 0.5 gives 128. Opacities below 1/510 give 0, which the draw
// methods take as nothing to draw.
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
    // Width and height are those of the upright picture, so a rotated one covers h texels across
    // and w down. For a rotated rect at (10, 20) of size 30 x 40 the bottom-left corner shows
    // texel (10, 20) and the top-right one (50, 50).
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
    // The flips swap corners after the rotation is resolved, so they mirror the picture as seen on
    // screen and not as it lies in the sheet.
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

// The Director holds a plain pointer to its frame drawer, so it is cleared before this object
// goes. The target is released here, while all members still exist.
Renderer::~Renderer() {
    if (Director::shared().getFrameDrawer() == this) {
        Director::shared().setFrameDrawer(nullptr);
    }
    releaseTarget();
}

// ---- targets -------------------------------------------------------------------------------------

void Renderer::attachSdlRenderer(SDL_Renderer* renderer) {
    // This has to come first: the old renderer's textures are found and freed through sdl_, which
    // still names it.
    releaseTarget();
    sdl_ = renderer;
    ownsRenderer_ = false;
    SDL_RendererInfo info{};
    // The flag decides later whether faded copies are used, how the stage is filtered and which
    // pixel layout it gets. A null renderer counts as not software.
    software_ = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool Renderer::createSoftwareTarget(int width, int height) {
    releaseTarget();
    // Sizes of zero or less are raised to one pixel.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        logf("Renderer: cannot make a %d x %d surface: %s", width, height, SDL_GetError());
        return false;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdl_ == nullptr) {
        logf("Renderer: no software renderer: %s", SDL_GetError());
        // The surface is freed at once, so a failure leaves the object without a target, as after
        // detachTarget().
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    ownsRenderer_ = true;
    software_ = true;
    return true;
}

void Renderer::detachTarget() {
    releaseTarget();
}

void Renderer::releaseTarget() {
    // Everything made on the renderer goes before the renderer, since SDL_DestroyRenderer frees
    // the textures that remain and would leave these pointers dangling. The surface goes last
    // because the software renderer draws into it. An attached renderer is left to its owner.
    releaseStage();
    faded_.releaseAll();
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
    // The zeros stand if SDL cannot tell the size, and beginStage() then declines to stage.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// ---- frames --------------------------------------------------------------------------------------

void Renderer::drawFrame(const Director& director) {
    // The counts are zeroed so that they do not show an earlier frame. endFrame() is not reached,
    // so a pending screenshot waits for the next frame that is drawn.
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
        // The black goes over the overlay as well, so both scene and overlay darken together. At
        // blackness 0 nothing is added.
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
    Size output = outputSize();
    ViewMapping mapping = mapDesignToOutput(designSize, output, policy);
    // This may make the stage the render target, so it has to run before the clear below: the
    // clear must reach the surface that the frame is drawn on.
    staging_ = beginStage(designSize, output, mapping.shownArea);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    // Fills without a texture (the fade's black, a dimming layer) blend by the renderer's draw mode,
    // which SDL's accelerated renderers start at "none": without this they cover what lies under
    // them whatever their alpha.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (staging_) {
        // The stage is the design area itself: one point is one pixel, and nothing lies outside.
        mapping = mapDesignToOutput(designSize, designSize, FitPolicy::ExactFit);
        // From here on the drawing methods need not know about the stage, as they go through
        // designToOutput_ alone. The place in the window was kept by beginStage() for
        // stretchStage().
        designToOutput_ = mapping.designToOutput;
        batch_.begin(sdl_, mapping.shownArea);
        return;
    }
    designToOutput_ = mapping.designToOutput;
    if (policy != FitPolicy::ExactFit) {
        // The casts drop fractions, so an area starting at 240.5 is clipped from pixel 240.
        SDL_Rect clip{static_cast<int>(mapping.shownArea.minX()), static_cast<int>(mapping.shownArea.minY()),
                      static_cast<int>(mapping.shownArea.size.width),
                      static_cast<int>(mapping.shownArea.size.height)};
        SDL_RenderSetClipRect(sdl_, &clip);
    }
    // The batch drops whatever lies wholly outside the shown area before it reaches SDL.
    batch_.begin(sdl_, mapping.shownArea);
}

void Renderer::drawTree(Node* root) {
    if (!inFrame_ || root == nullptr) {
        return;
    }
    visit(root, AffineTransform::identity(), 1.0f);
}

void Renderer::visit(Node* node, const AffineTransform& parentToWorld, float parentOpacity) {
    // Opacity multiplies down the tree: a node at 128 under a parent at 0.5 draws at about 0.25.
    float opacity = parentOpacity * static_cast<float>(node->getOpacity()) / 255.0f;
    // Opacity cascades, so a fully transparent node has nothing to show below it either.
    if (!node->isVisible() || opacity <= 0.0f) {
        return;
    }
    // The node's own transform applies first and the parent's after it.
    AffineTransform toWorld = parentToWorld.after(node->getNodeToParentTransform());
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Children with a negative z order are drawn before the node and so lie beneath it. The loop
    // stops at the first child that is not negative, so it relies on the list being sorted: orders
    // -2, -1, 0, 3 put two children below and two above. The second loop goes on from the same
    // index.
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
    // The identity transform places the rectangle in design coordinates, so it covers the design
    // area whatever the output's size.
    fillRect(AffineTransform::identity(), Rect(Vec2(), designSize_), colour);
}

void Renderer::endFrame() {
    if (!inFrame_) {
        return;
    }
    // The last run must be sent first: its quads may use faded copies that faded_.endFrame() could
    // free, it belongs on the stage while that is still the target, and the counts read below
    // include it.
    batch_.end();
    inFrame_ = false;
    lastDrawCalls_ = batch_.drawCalls();
    lastQuads_ = batch_.quads();
    // Left in place, the clip of the shown area would carry over into whatever is drawn on the
    // output next.
    SDL_RenderSetClipRect(sdl_, nullptr);
    faded_.endFrame();
    stagedLastFrame_ = staging_;
    if (staging_) {
        stretchStage();
        staging_ = false;
    }
    // Taken after the stage has been stretched, so that the file shows the output with its bars,
    // and before present(), after which the back buffer can no longer be relied on.
    if (!pendingScreenshot_.empty()) {
        std::string path = std::move(pendingScreenshot_);
        // A moved-from string may hold anything, so it is cleared explicitly; otherwise the next
        // frame could write a picture again.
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

namespace {

// Writes `surface` as a PNG and says why not when it could not. The file is flushed and closed here,
// so a full disk, which the PNG writer only meets when the buffered bytes go out, is seen.
std::string writePng(SDL_Surface* surface, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
    std::string problem;
    if (out == nullptr) {
        problem = SDL_GetError();
    } else if (IMG_SavePNG_RW(surface, out, 0) != 0) {
        problem = IMG_GetError();
    }
    if (out != nullptr) {
        SDL_RWclose(out);
    }
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    if (problem.empty() && (!flushed || !closed)) {
        problem = std::strerror(flushed ? errno : flushError);
    }
    return problem;
}

} // namespace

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
    } else if (std::string problem = writePng(shot, pngPath); !problem.empty()) {
        logf("Renderer: cannot write '%s': %s", pngPath.c_str(), problem.c_str());
        written = false;
    }
    SDL_FreeSurface(shot);
    return written;
}

// ---- the stage -----------------------------------------------------------------------------------

bool Renderer::beginStage(Size designSize, Size output, const Rect& shownArea) {
    // An output of the design size draws straight into it (a letterboxed one just moves the area).
    bool unscaled = shownArea.size.width == designSize.width && shownArea.size.height == designSize.height;
    // Staging pays when the design is scaled. A 480 x 320 design shown at 960 x 640 uses the
    // stage, while one shown at 480 x 320 in the middle of a taller window is drawn directly.
    if (!stagingEnabled_ || unscaled || output.width <= 0 || output.height <= 0) {
        return false;
    }
    // The stage is kept from frame to frame and made again when the design size changes.
    if (stage_ != nullptr &&
        (stageSize_.width != designSize.width || stageSize_.height != designSize.height)) {
        releaseStage();
    }
    // The refusal is remembered, so a renderer without render targets is not asked, nor the
    // failure logged, on every frame.
    if (stage_ == nullptr && !stageRefused_) {
        stage_ = SDL_CreateTexture(sdl_, stageFormat(), SDL_TEXTUREACCESS_TARGET,
                                   static_cast<int>(designSize.width), static_cast<int>(designSize.height));
        if (stage_ == nullptr) {
            // Without render targets every quad is scaled on its own: slower, the same picture.
            logf("Renderer: no render target, drawing at the window's scale: %s", SDL_GetError());
            stageRefused_ = true;
            return false;
        }
        stageSize_ = designSize;
        // The stage covers its whole rectangle with opaque pixels: copying beats blending. It is
        // stretched as the pictures themselves were before: the software renderer takes the nearest
        // texel (sharp, and many times cheaper than filtering), a GPU filters for free.
        SDL_SetTextureBlendMode(stage_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(stage_, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    // If the target cannot be set the frame is drawn directly at the output's scale, and the stage
    // is kept for another try at the next frame.
    if (stage_ == nullptr || SDL_SetRenderTarget(sdl_, stage_) != 0) {
        return false;
    }
    stageShownArea_ = shownArea;
    return true;
}

// The software renderer stretches fastest between surfaces of one layout (a straight nearest-texel
// copy); any other pairing goes through SDL's general scaling blit. So its stage takes the
// window's layout when that is one of the 32-bit ones every picture blends onto.
std::uint32_t Renderer::stageFormat() const {
    constexpr std::uint32_t kWithAlpha = SDL_PIXELFORMAT_ARGB8888;
    constexpr std::uint32_t kWithoutAlpha = SDL_PIXELFORMAT_RGB888;
    std::uint32_t format = kWithAlpha;
    // A renderer on a bare surface has no window and keeps ARGB8888, the layout
    // createSoftwareTarget() gives that surface.
    if (SDL_Window* window = software_ ? SDL_RenderGetWindow(sdl_) : nullptr) {
        format = SDL_GetWindowPixelFormat(window);
    }
    return format == kWithoutAlpha ? kWithoutAlpha : kWithAlpha;
}

// Black everywhere the stage does not cover. Clearing the whole output first would write every
// pixel of a large window twice.
void Renderer::fillBars(Size output) {
    const Rect& a = stageShownArea_;
    // The side bars take the full height, and the top and bottom ones just the width between them,
    // so no corner is filled twice. With an output of 1000 x 600 and an area 900 wide starting at
    // x = 50, the sides are 50 wide each and the other two have no height.
    SDL_FRect bars[4] = {{0, 0, a.minX(), output.height},
                         {a.maxX(), 0, output.width - a.maxX(), output.height},
                         {a.minX(), 0, a.size.width, a.minY()},
                         {a.minX(), a.maxY(), a.size.width, output.height - a.maxY()}};
    SDL_FRect shown[4];
    int count = 0;
    for (const SDL_FRect& bar : bars) {
        // Sizes are negative when the shown area reaches past the output; such bars are dropped
        // like the empty ones.
        if (bar.w > 0 && bar.h > 0) {
            shown[count++] = bar;
        }
    }
    if (count > 0) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderFillRectsF(sdl_, shown, count);
    }
}

void Renderer::stretchStage() {
    // The target goes back to the output before outputSize() is asked, because SDL reports the
    // size of the texture while one is the target.
    SDL_SetRenderTarget(sdl_, nullptr);
    fillBars(outputSize());
    SDL_FRect where{stageShownArea_.minX(), stageShownArea_.minY(), stageShownArea_.size.width,
                    stageShownArea_.size.height};
    if (SDL_RenderCopyF(sdl_, stage_, nullptr, &where) != 0) {
        logf("Renderer: cannot show the stage: %s", SDL_GetError());
    }
    // endFrame() has already stored the batch's count, so the stretch is added on top of it.
    ++lastDrawCalls_;
}

void Renderer::releaseStage() {
    if (stage_ != nullptr && sdl_ != nullptr) {
        SDL_DestroyTexture(stage_);
    }
    stage_ = nullptr;
    // Clearing the refusal lets another renderer be asked for a stage again.
    stageRefused_ = false;
}

void Renderer::forgetDeviceTextures() {
    // The lost device took the texture with it, so the pointer is dropped without destroying it,
    // and beginStage() makes a new one when next needed.
    stage_ = nullptr;
    faded_.forgetAll();
}

// ---- drawing -------------------------------------------------------------------------------------

Rect Renderer::visibleDesignRect() const {
    return Rect(Vec2(), designSize_);
}

void Renderer::drawQuad(Texture2D* texture, const Rect& textureRect, bool rotated,
                        const AffineTransform& toWorld, const Rect& quad, float opacity, Color3B colour,
                        bool flipX, bool flipY) {
    // The size check also guards the divisions below.
    if (!inFrame_ || texture == nullptr || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        return;
    }
    std::uint8_t alpha = alphaOf(opacity);
    if (alpha == 0) {
        return;
    }
    Vec2 texels[4];
    cornerTexels(textureRect, rotated, flipX, flipY, texels);
    // Texels become the 0 to 1 coordinates SDL expects: texel 128 of a texture 512 wide gives u =
    // 0.25.
    float du = 1.0f / static_cast<float>(texture->getPixelsWide());
    float dv = 1.0f / static_cast<float>(texture->getPixelsHigh());
    AffineTransform toOutput = designToOutput_.after(toWorld);
    // The order has to match cornerTexels() and QuadBatch::addQuad(): bottom-left, bottom-right,
    // top-left, top-right.
    Vec2 corners[4] = {{quad.minX(), quad.minY()},
                       {quad.maxX(), quad.minY()},
                       {quad.minX(), quad.maxY()},
                       {quad.maxX(), quad.maxY()}};
    SDL_Texture* faded = nullptr;
    // A copy has the opacity worked in but no tint, so tinted quads are modulated by their vertex
    // colours instead. So is a quad whose copy could not be made.
    if (software_ && fadedCopiesEnabled_ && colour == Color3B::white() &&
        FadedCopies::worthwhile(*texture, alpha)) {
        faded = faded_.copyOf(texture, alpha, sdl_);
        if (faded != nullptr) {
            // The copy already holds the opacity; keeping it in the vertices too would fade twice,
            // 0.5 turning into 0.25.
            alpha = 255;
        }
    }
    OutputVertex out[4];
    for (int i = 0; i < 4; ++i) {
        out[i] = outputVertex(toOutput, corners[i], {texels[i].x * du, texels[i].y * dv}, colour, alpha);
    }
    batch_.addQuad(texture, out, faded);
}

void Renderer::drawTriangles(Texture2D* texture, std::span<const TexturedVertex> vertices,
                             const AffineTransform& toWorld, float opacity, Color3B colour) {
    std::uint8_t alpha = alphaOf(opacity);
    if (!inFrame_ || alpha == 0 || vertices.size() < 3) {
        return;
    }
    // Plain triangles leave both factors at zero, so all their texture coordinates are zero.
    float du = 0, dv = 0;
    if (texture != nullptr && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        du = 1.0f / static_cast<float>(texture->getPixelsWide());
        dv = 1.0f / static_cast<float>(texture->getPixelsHigh());
    } else if (texture != nullptr) {
        // A texture without a size draws nothing; going on would divide by zero.
        return;
    }
    AffineTransform toOutput = designToOutput_.after(toWorld);
    // The buffer is kept between calls to spare allocations, which works because the batch copies
    // the vertices. The batch also drops a trailing incomplete triangle, so 8 vertices draw two.
    scratch_.clear();
    for (const TexturedVertex& v : vertices) {
        scratch_.push_back(
            outputVertex(toOutput, v.position, {v.texel.x * du, v.texel.y * dv}, colour, alpha));
    }
    batch_.addTriangles(texture, scratch_);
}

void Renderer::fillRect(const AffineTransform& toWorld, const Rect& rect, Color4B colour, float opacity) {
    // The colour's own alpha and the opacity multiply: 128 at opacity 0.5 gives 64.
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
    // A null texture marks a run of plain colour, so a fill between two textured quads makes the
    // batch send what it has collected and start a new run.
    batch_.addQuad(nullptr, out);
}

} // namespace engine
