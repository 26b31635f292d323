/*
 * Looks up what pictures share and computes it on a miss. The lookups of shape, isovalue, sampler
 * and parts lock once to compare and again to store, and compute unlocked in between, so two
 * workers that miss together both compute and the later store stays. Isovalues pile up in a map,
 * while the others keep one entry, whose replacement leaves earlier holders theirs. Dots go
 * through knownDots, then on a miss roomForDots, filling by the caller, and keepDots.
 */
#include "explorer/render/OrbitCaches.h"

#include "hydrogen/StateNumbers.h"

namespace explorer {

OrbitCaches::Key OrbitCaches::keyOf(const hydrogen::State& state)
{
    return { state.n, state.l, state.m, int(state.form) };
}

std::shared_ptr<const hydrogen::DensityShape> OrbitCaches::shapeOf(const hydrogen::State& state)
{
    {
        const std::lock_guard lock(mutex_);
        if (shape_ && shape_->state == state)
            return shape_;
    }
    auto shape = std::make_shared<const hydrogen::DensityShape>(hydrogen::densityShapeOf(state));
    const std::lock_guard lock(mutex_);
    shape_ = shape;
    return shape;
}

double OrbitCaches::isovalueOf(const hydrogen::State& state, double fraction)
{
    // The fraction must match to the last bit to be found again.
    const auto key = std::make_pair(keyOf(state), fraction);
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = isovalues_.find(key); found != isovalues_.end())
            return found->second;
    }
    const double value = hydrogen::isovalue(state, fraction);
    const std::lock_guard lock(mutex_);
    isovalues_[key] = value;
    return value;
}

std::shared_ptr<const hydrogen::PositionSampler> OrbitCaches::samplerOf(const hydrogen::State& state)
{
    {
        const std::lock_guard lock(mutex_);
        if (sampler_ && sampler_->state() == state)
            return sampler_;
    }
    auto sampler = std::make_shared<const hydrogen::PositionSampler>(state);
    const std::lock_guard lock(mutex_);
    sampler_ = sampler;
    return sampler;
}

std::shared_ptr<const SuperposedParts> OrbitCaches::partsOf(const std::shared_ptr<const hydrogen::Superposition>& superposition)
{
    {
        const std::lock_guard lock(mutex_);
        // Compares pointers, so an equal superposition in another object counts as new.
        if (parts_ && parts_->superposition() == superposition)
            return parts_;
    }
    auto parts = std::make_shared<const SuperposedParts>(superposition);
    const std::lock_guard lock(mutex_);
    parts_ = parts;
    return parts;
}

std::shared_ptr<const OrbitDots> OrbitCaches::knownDots(const hydrogen::State& state, int count)
{
    const std::lock_guard lock(mutex_);
    return dots_ && dotsKey_ == std::make_pair(keyOf(state), count) ? dots_ : nullptr;
}

std::shared_ptr<OrbitDots> OrbitCaches::roomForDots(int count)
{
    auto dots = std::make_shared<OrbitDots>();
    {
        const std::lock_guard lock(mutex_);
        // A count of 1 means that only dots_ holds them; knownDots hands out copies under this
        // same lock, so no reader can join meanwhile. After the move dots_ is null, and knownDots
        // finds nothing until keepDots.
        if (dots_ && dots_.use_count() == 1) {
            *dots = std::move(*dots_);
            dots_.reset();
        }
    }
    // Reused arrays still hold old dots, so the caller must write all count entries or shrink the
    // arrays.
    dots->x.resize(std::size_t(count)), dots->y.resize(std::size_t(count)), dots->z.resize(std::size_t(count));
    dots->phase.resize(std::size_t(count));
    return dots;
}

void OrbitCaches::keepDots(const hydrogen::State& state, int count, std::shared_ptr<OrbitDots> dots)
{
    const std::lock_guard lock(mutex_);
    dots_ = std::move(dots);
    dotsKey_ = { keyOf(state), count };
}

std::shared_ptr<OrbitFrame> OrbitCaches::frame(int size)
{
    auto frame = std::make_unique<OrbitFrame>();
    frame->size = size;
    frame->pixels = sparePixels_->take();
    // Every pixel is written again.
    frame->pixels.resize(std::size_t(size) * std::size_t(size), 0xff000000u);
    // The deleter shares ownership of the spare buffers, so a frame may outlive these caches.
    return std::shared_ptr<OrbitFrame>(frame.release(), [spare = sparePixels_](OrbitFrame* done) {
        spare->give(std::move(done->pixels));
        delete done;
    });
}

std::shared_ptr<DotSums> OrbitCaches::dotSums()
{
    return std::shared_ptr<DotSums>(new DotSums(spareSums_->take()), [spare = spareSums_](DotSums* done) {
        spare->give(std::move(*done));
        delete done;
    });
}

} // namespace explorer
