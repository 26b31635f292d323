#include "explorer/render/RenderPool.h"

#include <chrono>

namespace explorer {

struct RenderPool::Running {
    Job job;
    enum class Stage { Waiting, Preparing, Tiles } stage = Stage::Waiting;
    int tiles = 0, next = 0, finished = 0;
    int holders = 0;   // workers inside one of its steps
    bool abandoned = false;
    bool ended = false; // finished, failed, or abandoned and let go by every worker
    bool completed = false;
    std::exception_ptr error;
};

RenderPool::RenderPool(int threads)
{
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int k = 0; k < threads; ++k)
        workers_.emplace_back([this] { work(); });
}

RenderPool::~RenderPool()
{
    stop();
}

void RenderPool::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        if (running_)
            abandon(running_);
        running_.reset();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        if (worker.joinable())
            worker.join();
    // A job abandoned inside a step ends here, its workers gone.
    const std::lock_guard lock(mutex_);
    ended_.notify_all();
}

// With the lock held.
void RenderPool::abandon(const std::shared_ptr<Running>& running)
{
    running->abandoned = true;
    if (running->holders == 0 && !running->ended) {
        running->ended = true;
        ended_.notify_all();
    }
}

std::shared_ptr<RenderPool::Running> RenderPool::post(Job job)
{
    auto running = std::make_shared<Running>();
    running->job = std::move(job);
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) {
            running->abandoned = running->ended = true;
            return running;
        }
        if (running_)
            abandon(running_);
        running_ = running;
        posted_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    return running;
}

void RenderPool::start(Job job)
{
    post(std::move(job));
}

bool RenderPool::run(Job job)
{
    const std::shared_ptr<Running> running = post(std::move(job));
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return running->ended || (stopping_ && running->holders == 0); });
    if (running->error)
        std::rethrow_exception(running->error);
    return running->completed;
}

void RenderPool::work()
{
    std::unique_lock lock(mutex_);
    const auto workToDo = [&] {
        return stopping_
            || (running_
                && (running_->stage == Running::Stage::Waiting
                    || (running_->stage == Running::Stage::Tiles && running_->next < running_->tiles)));
    };
    // One step of a job outside the lock; an exception ends the job after
    // the tiles already handed out.
    const auto step = [&](const std::shared_ptr<Running>& running, auto&& body) {
        ++running->holders;
        lock.unlock();
        std::exception_ptr error;
        try {
            body();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        --running->holders;
        if (error && !running->error) {
            running->error = error;
            running->tiles = running->next; // no more of its tiles start
        }
        if (running->abandoned && running->holders == 0 && !running->ended) {
            running->ended = true;
            ended_.notify_all();
        }
    };
    for (;;) {
        if (!workToDo()) {
            // The next round or picture mostly comes within a fraction of a
            // millisecond, sooner than a sleeping thread wakes on some
            // machines: watch for it a little first.
            const unsigned seen = posted_.load(std::memory_order_acquire);
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kWatchMicroseconds);
            while (posted_.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            lock.lock();
            wake_.wait(lock, workToDo);
        }
        if (stopping_)
            return;
        // The job is held here, so that abandoning it frees nothing in use.
        const std::shared_ptr<Running> running = running_;
        if (running->stage == Running::Stage::Waiting) {
            running->stage = Running::Stage::Preparing;
            int tiles = 0;
            step(running, [&] { tiles = running->job.prepare ? running->job.prepare() : 0; });
            if (!running->error)
                running->tiles = tiles;
            running->stage = Running::Stage::Tiles;
            posted_.fetch_add(1, std::memory_order_release);
            wake_.notify_all();
        } else {
            const int tile = running->next++;
            step(running, [&] { running->job.tile(tile); });
            ++running->finished;
        }
        if (running->stage != Running::Stage::Tiles || running->finished != running->tiles || running_ != running)
            continue;
        if (!running->error && running->job.nextRound) {
            running->stage = Running::Stage::Preparing;
            int tiles = 0;
            step(running, [&] { tiles = running->job.nextRound(); });
            running->stage = Running::Stage::Tiles;
            if (!running->error && tiles > 0 && running_ == running) {
                running->tiles = tiles, running->next = 0, running->finished = 0;
                posted_.fetch_add(1, std::memory_order_release);
                wake_.notify_all();
                continue;
            }
            if (running_ != running)
                continue;
        }
        // The last step: the end, or the failure.
        running_.reset();
        if (!running->error)
            step(running, [&] {
                if (running->job.finish)
                    running->job.finish();
            });
        if (running->error && running->job.failed) {
            const std::exception_ptr error = running->error;
            ++running->holders;
            lock.unlock();
            try {
                running->job.failed(error);
            } catch (...) {
                // Nothing is left to tell: the job has ended either way.
            }
            lock.lock();
            --running->holders;
        }
        running->completed = !running->error;
        running->ended = true;
        ended_.notify_all();
    }
}

} // namespace explorer
