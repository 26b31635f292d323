#pragma once

#include "explorer/render/DotSplatter.h"
#include "explorer/render/OrbitFrame.h"
#include "explorer/render/SpareBuffers.h"
#include "explorer/render/SuperposedVolume.h"
#include "hydrogen/DensityShape.h"
#include "hydrogen/PositionSampler.h"
#include "hydrogen/State.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace explorer {

// Random positions drawn from |psi|^2 with psi's phase there, the same ones
// every time for an orbital and a count.
struct OrbitDots {
    std::vector<float> x, y, z;
    std::vector<std::uint32_t> phase; // as CallPackPhases packs it
};

// What the 3D pictures of the last orbitals have in common, kept between
// pictures and shared by the workers under one lock: the shape of an
// orbital, its surfaces' isovalues, its dots and their sampler, and the
// memory of the last picture's pixels and sums.
class OrbitCaches {
public:
    std::shared_ptr<const hydrogen::DensityShape> shapeOf(const hydrogen::State& state);
    double isovalueOf(const hydrogen::State& state, double fraction);
    std::shared_ptr<const hydrogen::PositionSampler> samplerOf(const hydrogen::State& state);

    // The dots of the orbital and count when they are known, else null.
    std::shared_ptr<const OrbitDots> knownDots(const hydrogen::State& state, int count);
    // Room for new dots: the memory of the dots kept till now when no
    // picture holds them any more, which spares the page faults of fresh
    // memory.
    std::shared_ptr<OrbitDots> roomForDots(int count);
    void keepDots(const hydrogen::State& state, int count, std::shared_ptr<OrbitDots> dots);

    // A frame of size x size pixels, and the dots' sums: their memory given
    // back here when their last holder lets go.
    std::shared_ptr<OrbitFrame> frame(int size);
    std::shared_ptr<DotSums> dotSums();

    // A superposition's parts, the last one's kept; and the memory of the
    // last grid of one, given back when its picture is done.
    std::shared_ptr<const SuperposedParts> partsOf(const std::shared_ptr<const hydrogen::Superposition>& superposition);
    std::vector<float> volumeBuffer() { return spareVolume_.take(); }
    void giveVolume(std::vector<float>&& buffer) { spareVolume_.give(std::move(buffer)); }

private:
    using Key = std::array<int, 4>; // n, l, m, form
    static Key keyOf(const hydrogen::State& state);
    std::mutex mutex_;
    std::shared_ptr<const hydrogen::DensityShape> shape_;
    std::map<std::pair<Key, double>, double> isovalues_;
    std::shared_ptr<OrbitDots> dots_;
    std::pair<Key, int> dotsKey_ {};
    std::shared_ptr<const hydrogen::PositionSampler> sampler_;
    std::shared_ptr<const SuperposedParts> parts_;
    SpareBuffers<float> spareVolume_;
    std::shared_ptr<SpareBuffers<std::uint32_t>> sparePixels_ = std::make_shared<SpareBuffers<std::uint32_t>>();
    std::shared_ptr<SpareBuffers<std::vector<std::int32_t>>> spareSums_
        = std::make_shared<SpareBuffers<std::vector<std::int32_t>>>();
};

} // namespace explorer
