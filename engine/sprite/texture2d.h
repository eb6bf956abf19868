#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

#include <cstddef>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// An image in memory. The pixels are decoded once into a surface (so the size is known with no
// window and no renderer at all), and the device copy a renderer draws from is made on first use,
// for whichever SDL renderer asks. A texture whose device was lost reads its file again (`reload`).
class Texture2D : public Ref {
public:
    // Decodes the image file at `fullPath` (PNG or JPEG, told apart by content). Null, with one log
    // line naming the file and the decoder's reason, when the file cannot be read or decoded.
    static Texture2D* createWithFile(const std::string& fullPath);
    // Copies pixels made in memory (the caller still owns and frees `surface`). `label` names the
    // texture in logs; a reload keeps these pixels.
    static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& label);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One pixel is one design point.
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The full path the pixels came from, or the label of a texture made in memory.
    const std::string& getPath() const { return path_; }
    // True when every pixel is fully opaque (a background, a board without holes): such a picture
    // drawn at full opacity covers what is under it, and the renderer copies it without blending.
    bool isOpaque() const {
        receivePixels();
        return opaque_;
    }
    bool isFromFile() const { return fromFile_; }

    // Decodes the file again and drops the device copy, which the next draw makes anew. On a
    // failure the old pixels are kept and the texture says so in the log.
    bool reload();

    // The device copy for `renderer`, made (and remade for another renderer) on demand; null if the
    // renderer refuses it.
    SDL_Texture* deviceTexture(SDL_Renderer* renderer);
    // Destroys the device copy. Call it while its renderer still exists.
    void releaseDeviceTexture();
    // Forgets every device copy made for `renderer` without destroying it: the renderer is being
    // destroyed (which frees its textures) or its context was lost.
    static void forgetDeviceTexturesOf(SDL_Renderer* renderer);
    // Destroys every device copy made for `renderer` (before a renderer is replaced).
    static void releaseDeviceTexturesOf(SDL_Renderer* renderer);

    // The pixels of every texture alive, cached or not: what the budget of all pictures counts.
    static long long livePixels();

    // Reloads every texture alive, in the cache or not; returns how many reloaded without a fault.
    static std::size_t reloadEveryTexture();

    // The decoded pixels, ARGB8888 (tests read them). Null when the file could not be decoded.
    SDL_Surface* surface() const {
        receivePixels();
        return surface_;
    }

protected:
    Texture2D();
    ~Texture2D() override;

private:
    bool initWithFile(const std::string& fullPath);
    bool initWithSurface(SDL_Surface* surface, const std::string& label);
    void adoptSurface(SDL_Surface* surface, bool opaque) const;
    // A picture decoded on another thread (PicturePreloader) stands in the scene with the size its
    // file declares; its pixels are taken when first needed, waiting for them if need be.
    void receivePixels() const {
        if (pixelsAwaited_) {
            takeAwaitedPixels();
        }
    }
    void takeAwaitedPixels() const;

    // Filled when the pixels arrive; everything else a texture says is known before.
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool pixelsAwaited_ = false;
    SDL_Texture* device_ = nullptr;
    SDL_Renderer* deviceOwner_ = nullptr;
    mutable int width_ = 0;
    mutable int height_ = 0;
    std::string path_;
    bool fromFile_ = false;
    mutable bool opaque_ = false;
};

} // namespace engine
