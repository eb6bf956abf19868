#pragma once

#include "engine/io/resource_paths.h"
#include "engine/sprite/image_budget.h"
#include "engine/sprite/picture_decode.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Decodes pictures on worker threads before they are asked for, so that a start-up's pictures are
// ready while the window and renderer are being made and while the first scene is built, instead of
// one after another on the main thread.
//
// Only the decoding moves: a texture made from a file whose decode was started here takes the
// pixels (or the reason for their absence) from here, waiting if the worker is not done, and
// behaves in every other way as if it had decoded the file itself. Files never asked for are
// decoded in vain and freed by `finish`.
class PicturePreloader {
public:
    static PicturePreloader& shared();

    // Reads the files at `fullPaths` and starts decoding them, in that order (the first needed
    // first), on a few worker threads. A call while a start-up is still being decoded adds to it.
    void start(const std::vector<std::string>& fullPaths);
    // The size `fullPath`'s header declares, when its decode was started and not yet taken and the
    // size is within the image budget: a texture can stand in the scene with it while its pixels
    // are still on their way. Nothing otherwise.
    std::optional<ImageSize> declaredSize(const std::string& fullPath) const;
    // The decode started for `fullPath`, once it is done; nothing when none was started (or it was
    // taken already). The caller owns the pixels.
    std::optional<DecodedPicture> take(const std::string& fullPath);
    // Waits for the workers and frees every picture nobody took (a texture still waiting for its
    // pixels then decodes its file itself).
    void finish();

    // How many decodes were started and not yet taken (tests).
    std::size_t pending() const;

private:
    struct Job {
        std::string fullPath;
        // The file as read by `start`, freed once decoded.
        Bytes file;
        bool readable = false;
        std::optional<ImageSize> declared;
        DecodedPicture result;
        // A worker or the main thread is decoding it, or has.
        bool claimed = false;
        bool done = false;
        bool taken = false;
    };

    PicturePreloader() = default;
    ~PicturePreloader();
    void work();
    // The next job nobody decodes yet, claimed for the caller; null when none is left.
    Job* claimNext();
    // Decodes `job` with the lock let go meanwhile.
    void decode(Job& job, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    // Never shrinks while workers run, and jobs are never moved: workers index it under the lock.
    std::vector<std::unique_ptr<Job>> jobs_;
    std::unordered_map<std::string, Job*> byPath_;
    std::size_t next_ = 0;
    std::vector<std::thread> workers_;
    // Workers still taking jobs (those done wait in `workers_` to be joined).
    std::size_t working_ = 0;
};

} // namespace engine
