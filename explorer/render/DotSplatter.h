#pragma once

#include "explorer/render/RayKernels.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace explorer {

// psi's phase at each dot, (cos, sin) as 16-bit fixed point in one word:
// cos in the low half.
void CallPackPhases(const float* cosine, const float* sine, std::size_t count, std::uint32_t* phase);

// Buffers of the dots' sums, kept from picture to picture.
using DotSums = std::vector<std::vector<std::int32_t>>;

// The dots of one picture, drawn in parts of its rows. Each dot adds its
// weight, less with depth, and its phase to the four pixels round it as
// whole numbers, so the sums come out the same in any order; a pixel takes
// the colour of its dots' phase, and its brightness saturates with their
// weight. Each part has a buffer of its own while it is drawn, which its
// worker alone touches.
class DotSplatter {
public:
    // New dots are drawn from |psi|^2 in chunks of this many.
    static constexpr std::size_t kChunk = 16384;
    // A dot of full weight adds this much to its pixels' weight: fine
    // enough that a weight one off is lost in the rounding of the picture,
    // coarse enough that no count of dots comes near 2^31.
    static constexpr int kFullWeight = 4096;

    struct Dots {
        const float *x, *y, *z;
        const std::uint32_t* phase; // as CallPackPhases packs it
        std::size_t count;
    };
    // radius: the depth over which the shade runs from front to back; real:
    // every phase is 0 or 180 degrees.
    DotSplatter(const RaySetup& setup, float radius, int size, Dots dots, bool real, int threads, DotSums& sums);
    DotSplatter(const DotSplatter&) = delete;
    DotSplatter& operator=(const DotSplatter&) = delete;

    int parts() const { return parts_; }
    // Rows of a part into pixels (size * size, 0xffRRGGBB).
    void draw(int part, std::uint32_t* pixels);

private:
    RaySetup setup_;
    float radius_;
    int size_;
    Dots dots_;
    int channels_; // of the sums of a pixel
    int partRows_ = 1, parts_ = 1;
    std::size_t width_; // of a buffer's row in values, with a border pixel either side
    DotSums& sums_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<int> free_;
};

} // namespace explorer
