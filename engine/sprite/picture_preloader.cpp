/*
 * Decodes a list of pictures ahead of use on worker threads and hands each result to whoever asks
 * for its path. `start` reads the files and queues jobs, the workers claim them in order, and
 * `take` returns a result, decoding it on the calling thread if no worker has claimed it. `mutex_`
 * guards the queue and the job flags and is released while pixels are decoded; a job goes from
 * claimed to done to taken. `finish` joins the workers and frees what nobody took.
 */
#include "engine/sprite/picture_preloader.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Workers beside the main thread. Decoding is all processor and memory, so more than a few only
// fight over the memory bus; fewer leave cores idle while a start-up waits for its pictures.
constexpr unsigned kMostWorkers = 4;

unsigned workerCount() {
    // hardware_concurrency may return 0, so the floor of 2 guarantees one worker; 8 cores give
    // min(4, 7) = 4.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return std::min(kMostWorkers, cores - 1);
}

} // namespace

PicturePreloader& PicturePreloader::shared() {
    static PicturePreloader preloader;
    return preloader;
}

PicturePreloader::~PicturePreloader() {
    finish();
}

void PicturePreloader::start(const std::vector<std::string>& fullPaths) {
    prepareDecoding();
    std::lock_guard lock(mutex_);
    for (const std::string& path : fullPaths) {
        if (byPath_.count(path) != 0) {
            continue;
        }
        auto job = std::make_unique<Job>();
        job->fullPath = path;
        if (std::optional<Bytes> file = ResourcePaths::readPath(path)) {
            job->file = std::move(*file);
            job->readable = true;
            job->declared = declaredImageSize(job->file);
        }
        // The map points at the heap object, which stays put when `jobs_` grows.
        byPath_.emplace(path, job.get());
        jobs_.push_back(std::move(job));
    }
    const std::size_t waiting = jobs_.size() - next_;
    // Workers still running from an earlier call count towards the limit, so only the shortfall is
    // started.
    while (working_ < std::min<std::size_t>(workerCount(), waiting)) {
        ++working_;
        workers_.emplace_back([this] { work(); });
    }
}

PicturePreloader::Job* PicturePreloader::claimNext() {
    while (next_ < jobs_.size()) {
        Job& job = *jobs_[next_++];
        if (!job.claimed) {
            job.claimed = true;
            return &job;
        }
    }
    return nullptr;
}

// Enter with the lock held and the job already claimed; the lock is held again on return.
void PicturePreloader::decode(Job& job, std::unique_lock<std::mutex>& lock) {
    // Nobody else touches a claimed job's file.
    Bytes file = std::move(job.file);
    const bool readable = job.readable;
    lock.unlock();
    // A file that could not be read is tried again, which says why it cannot be.
    DecodedPicture result = readable ? decodePictureFile(job.fullPath, file) : decodePicture(job.fullPath);
    // Frees the compressed bytes before a possible wait for the lock.
    file = Bytes();
    lock.lock();
    job.result = std::move(result);
    job.done = true;
    finished_.notify_all();
}

void PicturePreloader::work() {
    std::unique_lock lock(mutex_);
    while (Job* job = claimNext()) {
        decode(*job, lock);
    }
    // The lock has been held since claimNext found nothing, so `start` cannot count a worker that
    // is about to leave.
    --working_;
}

std::optional<ImageSize> PicturePreloader::declaredSize(const std::string& fullPath) const {
    std::lock_guard lock(mutex_);
    auto found = byPath_.find(fullPath);
    // A size past the budget is withheld, since decoding that file yields no pixels.
    if (found == byPath_.end() || found->second->taken || !found->second->declared ||
        !imageBudgetProblem(*found->second->declared).empty()) {
        return std::nullopt;
    }
    return found->second->declared;
}

std::optional<DecodedPicture> PicturePreloader::take(const std::string& fullPath) {
    std::unique_lock lock(mutex_);
    auto found = byPath_.find(fullPath);
    if (found == byPath_.end() || found->second->taken) {
        return std::nullopt;
    }
    Job& job = *found->second;
    // A picture no worker has reached yet is decoded here rather than waited for.
    if (!job.claimed) {
        job.claimed = true;
        decode(job, lock);
    }
    // Passes at once when the job is done. Each wake-up may be for another picture, hence the test
    // of this job's own flag.
    finished_.wait(lock, [&job] { return job.done; });
    job.taken = true;
    return std::exchange(job.result, DecodedPicture{});
}

void PicturePreloader::finish() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        // Joining must happen without the lock, because the workers need it to store results and
        // to empty the queue before they exit.
        workers.swap(workers_);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::lock_guard lock(mutex_);
    for (const std::unique_ptr<Job>& job : jobs_) {
        if (!job->taken) {
            freeDecodedSurface(job->result.pixels);
        }
    }
    jobs_.clear();
    byPath_.clear();
    next_ = 0;
}

std::size_t PicturePreloader::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        jobs_.begin(), jobs_.end(), [](const std::unique_ptr<Job>& job) { return !job->taken; }));
}

} // namespace engine
