#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace explorer {

// Worker threads that run one job at a time: a first step on one worker,
// then tiles 0 .. count - 1 spread over all of them, then the end step.
// A job may take several rounds of tiles, each after the last has ended.
// Starting a job abandons the one before: its workers finish the tile in
// hand and move on, and its end step never runs. An exception from any step
// ends the job there; its failed step runs instead of its end.
class RenderPool {
public:
    struct Job {
        std::function<int()> prepare;         // returns the number of tiles
        std::function<void(int tile)> tile;
        // After each round's last tile: the next round's number of tiles,
        // 0 to end the job.
        std::function<int()> nextRound;
        std::function<void()> finish;         // after the last tile
        std::function<void(std::exception_ptr)> failed;
    };

    explicit RenderPool(int threads = 0); // 0: one per core
    ~RenderPool();
    RenderPool(const RenderPool&) = delete;
    RenderPool& operator=(const RenderPool&) = delete;

    int threads() const { return int(workers_.size()); }
    // Starts a job.
    void start(Job job);
    // Runs a job and waits for its end: true once it has finished, false
    // when a newer job took its place first; an exception that ended it is
    // thrown here.
    bool run(Job job);
    // Abandons the job in hand and ends the workers, waiting for them: no
    // step of any job runs after this returns.
    void stop();

private:
    struct Running;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_; // a job finished, failed or was let go
    std::shared_ptr<Running> running_;
    bool stopping_ = false;
    // Counts the times new work was posted, for workers watching for it.
    std::atomic<unsigned> posted_ { 0 };
    static constexpr int kWatchMicroseconds = 300;
    std::vector<std::thread> workers_;

    std::shared_ptr<Running> post(Job job);
    void abandon(const std::shared_ptr<Running>& running);
    void work();
};

} // namespace explorer
