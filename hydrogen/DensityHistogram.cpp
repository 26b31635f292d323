#include "hydrogen/DensityHistogram.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace hydrogen {

DensityHistogram::DensityHistogram(double reference)
    : reference_(reference > 0 ? reference : 1)
    , scale_(kBinsPerDecade / std::numbers::ln10)
    , bins_(std::size_t(kDecades * kBinsPerDecade), 0.0)
{
}

void DensityHistogram::add(const float* density, std::size_t count, double volume)
{
    const double inverse = 1 / reference_;
    const double last = double(bins_.size() - 1);
    for (std::size_t k = 0; k < count; ++k) {
        const double d = density[k];
        if (!(d > 0))
            continue;
        // Above the reference counts in the top bin.
        const double bin = std::clamp(-std::log(d * inverse) * scale_, 0.0, last + 1);
        if (bin <= last)
            bins_[std::size_t(bin)] += d * volume;
    }
}

void DensityHistogram::add(const DensityHistogram& other)
{
    for (std::size_t k = 0; k < bins_.size(); ++k)
        bins_[k] += other.bins_[k];
}

double DensityHistogram::total() const
{
    return std::accumulate(bins_.begin(), bins_.end(), 0.0);
}

double DensityHistogram::isovalue(double fraction) const
{
    const double wanted = std::clamp(fraction, 0.0, 1.0) * total();
    double sum = 0;
    for (std::size_t k = 0; k < bins_.size(); ++k) {
        if (bins_[k] > 0 && sum + bins_[k] >= wanted) {
            // Within the bin, as if its probability were spread evenly over
            // its logarithmic width.
            const double inside = (wanted - sum) / bins_[k];
            return reference_ * std::exp(-(double(k) + inside) / scale_);
        }
        sum += bins_[k];
    }
    return reference_ * std::exp(-double(bins_.size()) / scale_);
}

} // namespace hydrogen
