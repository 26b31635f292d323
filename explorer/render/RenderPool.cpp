#include "explorer/render/RenderPool.h"

#include <chrono>
#include <future>

namespace explorer {

struct RenderPool::Running {
    Job job;
    enum class Stage { Waiting, Preparing, Tiles } stage = Stage::Waiting;
    int tiles = 0, next = 0, finished = 0;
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
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        running_.reset();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void RenderPool::start(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        auto running = std::make_shared<Running>();
        running->job = std::move(job);
        running_ = std::move(running);
        posted_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
}

void RenderPool::run(Job job)
{
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    auto finish = std::move(job.finish);
    job.finish = [&] {
        if (finish)
            finish();
        done.set_value();
    };
    start(std::move(job));
    ended.wait();
}

void RenderPool::cancel()
{
    const std::lock_guard lock(mutex_);
    running_.reset();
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
            lock.unlock();
            const int tiles = running->job.prepare ? running->job.prepare() : 0;
            lock.lock();
            running->tiles = tiles;
            running->stage = Running::Stage::Tiles;
            posted_.fetch_add(1, std::memory_order_release);
            wake_.notify_all();
        } else {
            const int tile = running->next++;
            lock.unlock();
            running->job.tile(tile);
            lock.lock();
            ++running->finished;
        }
        if (running->stage == Running::Stage::Tiles && running->finished == running->tiles && running_ == running
            && running->job.nextRound) {
            running->stage = Running::Stage::Preparing;
            lock.unlock();
            const int tiles = running->job.nextRound();
            lock.lock();
            running->stage = Running::Stage::Tiles;
            if (tiles > 0) {
                running->tiles = tiles, running->next = 0, running->finished = 0;
                posted_.fetch_add(1, std::memory_order_release);
                wake_.notify_all();
                continue;
            }
        }
        if (running->stage == Running::Stage::Tiles && running->finished == running->tiles) {
            const bool newest = running_ == running;
            if (newest)
                running_.reset();
            if (newest && running->job.finish) {
                lock.unlock();
                running->job.finish();
                lock.lock();
            }
        }
    }
}

} // namespace explorer
