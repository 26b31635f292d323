#pragma once

#include "explorer/model/OrbitSettings.h"
#include "explorer/render/DotSplatter.h"
#include "explorer/render/RenderPool.h"
#include "explorer/render/SpareBuffers.h"
#include "hydrogen/PositionSampler.h"
#include "hydrogen/WaveFunction.h"

#include <cstdint>
#include <functional>
#include <array>
#include <map>
#include <string>
#include <memory>
#include <mutex>
#include <vector>

namespace explorer {

// What the pictures of one orbital need, worked out once.
struct OrbitShape {
    hydrogen::State state;
    hydrogen::WaveFunction psi;
    double radius;   // the sphere that holds all but 1e-3 of the probability
    double radius99; // the picture's half-width when the settings leave it open
    float peak;      // the largest |psi|^2
    // The largest |psi|^2 over each sphere r = k * reachStep, from the
    // nucleus out to where nothing is left.
    std::vector<double> shellPeak;
    double reachStep;
    // The radius beyond which |psi|^2 stays below density.
    double reach(double density) const;
};

// Random positions drawn from |psi|^2 with psi's phase there, the same ones
// every time for an orbital and a count.
struct OrbitDots {
    std::vector<float> x, y, z;
    std::vector<std::uint32_t> phase; // as packDotPhases packs it
};

// A finished picture and what it shows.
struct OrbitFrame {
    OrbitSettings settings;
    Sampling sampling;
    int size = 0;
    double extent = 0;
    double isovalue = 0; // of the surface
    std::vector<std::uint32_t> pixels; // 0xffRRGGBB, row 0 at the top
};

// Draws the 3D views on worker threads in fixed tiles: every pixel depends
// on the view alone, so a picture is the same bits whatever the number of
// threads or the order in which the tiles end.
class OrbitRenderer {
public:
    explicit OrbitRenderer(int threads = 0);

    // A picture, waiting for it.
    std::shared_ptr<const OrbitFrame> render(const OrbitSettings& settings, const Sampling& sampling, int size);
    // A picture started on the workers; done(frame) runs on a worker unless
    // a newer request or cancel() came first.
    using Done = std::function<void(std::shared_ptr<const OrbitFrame>)>;
    void renderLater(const OrbitSettings& settings, const Sampling& sampling, int size, Done done);
    void cancel() { pool_.cancel(); }
    int threads() const { return pool_.threads(); }

    // The orbital's shape and isovalue, from the cache when there.
    std::shared_ptr<const OrbitShape> shapeOf(const hydrogen::State& state);
    double isovalueOf(const hydrogen::State& state, double fraction);

private:
    RenderPool pool_;
    std::mutex cacheMutex_;
    std::shared_ptr<const OrbitShape> shape_;
    std::map<std::pair<std::array<int, 4>, double>, double> isovalues_;
    std::shared_ptr<OrbitDots> dots_;
    std::array<int, 5> dotsKey_ {};
    std::shared_ptr<const hydrogen::PositionSampler> sampler_;
    // Frames give their pixels back here when the last holder lets go, and
    // pictures of dots the buffers of their sums.
    std::shared_ptr<SpareBuffers<std::uint32_t>> sparePixels_ = std::make_shared<SpareBuffers<std::uint32_t>>();
    std::shared_ptr<SpareBuffers<std::vector<std::int32_t>>> spareSums_
        = std::make_shared<SpareBuffers<std::vector<std::int32_t>>>();

    std::shared_ptr<OrbitFrame> spareFrame(int size);
    std::shared_ptr<DotSums> dotSums();
    std::shared_ptr<const hydrogen::PositionSampler> samplerOf(const hydrogen::State& state);

    std::shared_ptr<const OrbitDots> cachedDots(const hydrogen::State& state, int count);
    std::shared_ptr<OrbitDots> roomForDots(int count);
    void keepDots(const hydrogen::State& state, int count, std::shared_ptr<OrbitDots> dots);
    RenderPool::Job jobFor(const OrbitSettings& settings, const Sampling& sampling, int size, Done done);
};

// The half-width that a picture of the settings shows.
double extentOf(const OrbitSettings& settings, const OrbitShape& shape);


} // namespace explorer
