// The renderer's workers: a job replaced while another thread waits for it,
// an exception in any step of a job, memory that runs out on a worker, and
// a renderer let go while it prepares a new orbital.
#include "explorer/render/OrbitRenderer.h"
#include "explorer/render/RenderPool.h"
#include "tests/explorer/FailingAllocation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

using explorer::RenderPool;
using namespace std::chrono_literals;

namespace {

// Waits, yielding, until ready() holds or a minute has gone.
template <class Ready>
bool waitFor(Ready ready)
{
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!ready() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    return ready();
}

// run() on a thread of its own. Should it never return, the thread is left
// waiting and the test fails rather than hangs.
std::future<bool> runElsewhere(RenderPool& pool, RenderPool::Job job)
{
    auto result = std::make_shared<std::promise<bool>>();
    std::future<bool> ended = result->get_future();
    std::thread([&pool, job = std::move(job), result]() mutable {
        try {
            result->set_value(pool.run(std::move(job)));
        } catch (...) {
            result->set_exception(std::current_exception());
        }
    }).detach();
    return ended;
}

RenderPool::Job tiles(int count, std::function<void(int)> tile, std::function<void()> finish = nullptr)
{
    RenderPool::Job job;
    job.prepare = [count] { return count; };
    job.tile = std::move(tile);
    job.finish = std::move(finish);
    return job;
}

// A job replaced while its tiles run: run() returns false once its last
// tile is done, instead of waiting for an end that never comes.
TEST(RenderPool, RunReturnsWhenANewerJobTakesItsPlace)
{
    RenderPool pool(2);
    static std::atomic<bool> started { false }, release { false }, newerEnded { false };
    auto waiting = runElsewhere(pool, tiles(4, [](int) {
        started = true;
        while (!release)
            std::this_thread::yield();
    }));
    ASSERT_TRUE(waitFor([&] { return started.load(); }));
    pool.start(tiles(3, [](int) {}, [] { newerEnded = true; }));
    release = true;
    ASSERT_EQ(waiting.wait_for(60s), std::future_status::ready) << "run() waits for a job that was replaced";
    EXPECT_FALSE(waiting.get());
    EXPECT_TRUE(waitFor([&] { return newerEnded.load(); }));
}

// run() and start() from two threads, at every moment of a job.
TEST(RenderPool, RunRacingStartAlwaysReturns)
{
    RenderPool pool(2);
    int finished = 0, replaced = 0;
    for (int k = 0; k < 300; ++k) {
        auto waiting = runElsewhere(pool, tiles(1 + k % 5, [](int) {}));
        for (int spin = 0; spin < k % 17; ++spin)
            std::this_thread::yield();
        pool.start(tiles(k % 3, [](int) {}));
        ASSERT_EQ(waiting.wait_for(60s), std::future_status::ready) << "round " << k;
        (waiting.get() ? finished : replaced)++;
    }
    EXPECT_EQ(finished + replaced, 300);
    // The pool still runs jobs to their end.
    EXPECT_TRUE(pool.run(tiles(5, [](int) {})));
}

// An exception in any step ends its job there: run() throws it, start()
// hands it to the job's failed step, and the pool goes on.
TEST(RenderPool, AnExceptionEndsItsJobAndNotTheProgram)
{
    RenderPool pool(2);
    enum Step { Prepare, Tile, NextRound, Finish };
    for (Step step : { Prepare, Tile, NextRound, Finish }) {
        SCOPED_TRACE(int(step));
        const auto job = [step](std::atomic<int>& tilesRun) {
            RenderPool::Job j;
            j.prepare = [step] {
                if (step == Prepare)
                    throw std::bad_alloc();
                return 8;
            };
            j.tile = [step, &tilesRun](int tile) {
                ++tilesRun;
                if (step == Tile && tile == 3)
                    throw std::bad_alloc();
            };
            j.nextRound = [step] {
                if (step == NextRound)
                    throw std::runtime_error("no round");
                return 0;
            };
            j.finish = [step] {
                if (step == Finish)
                    throw std::runtime_error("no end");
            };
            return j;
        };
        std::atomic<int> tilesRun { 0 };
        if (step == Prepare || step == Tile)
            EXPECT_THROW(pool.run(job(tilesRun)), std::bad_alloc);
        else
            EXPECT_THROW(pool.run(job(tilesRun)), std::runtime_error);
        EXPECT_LE(tilesRun.load(), step == Prepare ? 0 : 8);

        std::promise<std::exception_ptr> failure;
        RenderPool::Job later = job(tilesRun);
        later.failed = [&](std::exception_ptr error) { failure.set_value(error); };
        pool.start(std::move(later));
        auto told = failure.get_future();
        ASSERT_EQ(told.wait_for(60s), std::future_status::ready);
        EXPECT_TRUE(told.get());
    }
    EXPECT_TRUE(pool.run(tiles(5, [](int) {})));
}

explorer::OrbitSettings surfaceOf(const hydrogen::State& state)
{
    explorer::OrbitSettings s;
    s.state = state;
    s.style = explorer::OrbitStyle::Surface;
    return s;
}

// A picture too large for the memory left: a failed picture that says so,
// and the renderer draws the next one.
TEST(OrbitRenderer, AnAllocationFailureOnAWorkerIsAFailedPicture)
{
    explorer::OrbitRenderer renderer(2);
    const explorer::OrbitSettings s = surfaceOf({ 2, 1, 0, hydrogen::Form::Real });
    {
        const FailingAllocations full(1 << 20); // the frame of 1024^2 pixels takes 4 MiB
        EXPECT_THROW(renderer.render(s, explorer::kFinalSampling, 1024), std::bad_alloc);
        std::promise<std::shared_ptr<const explorer::OrbitFrame>> arrived;
        renderer.renderLater(s, explorer::kFinalSampling, 1024, [&](auto frame) { arrived.set_value(std::move(frame)); });
        auto frame = arrived.get_future();
        ASSERT_EQ(frame.wait_for(60s), std::future_status::ready);
        const auto failed = frame.get();
        ASSERT_TRUE(failed);
        EXPECT_TRUE(failed->failed());
        EXPECT_EQ(failed->failure, "there is not enough memory for a picture of this size");
        EXPECT_TRUE(failed->pixels.empty());
        EXPECT_EQ(failed->settings, s);
    }
    const auto drawn = renderer.render(s, explorer::kFinalSampling, 64);
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->failed());
    EXPECT_EQ(drawn->pixels.size(), 64u * 64u);
}

// The renderer let go at every moment of preparing orbitals never seen
// before, their shape and isovalue on a worker: nothing of the job runs
// once the renderer is gone (AddressSanitizer and ThreadSanitizer watch
// the caches it uses).
TEST(OrbitRenderer, LetGoWhilePreparingANewOrbital)
{
    std::atomic<int> done { 0 };
    for (int k = 0; k < 24; ++k) {
        auto renderer = std::make_unique<explorer::OrbitRenderer>(2);
        explorer::OrbitSettings s = surfaceOf({ 5 + k % 6, k % 5, 0, hydrogen::Form::Real });
        s.style = k % 3 == 0 ? explorer::OrbitStyle::Dots : explorer::OrbitStyle::Surface;
        renderer->renderLater(s, explorer::kFinalSampling, 96, [&](auto) { ++done; });
        std::this_thread::sleep_for(std::chrono::microseconds(250 * k));
        renderer.reset();
        const int seen = done.load();
        std::this_thread::sleep_for(1ms);
        EXPECT_EQ(done.load(), seen) << "a picture ended after its renderer";
    }
}

} // namespace
