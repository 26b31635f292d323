#pragma once

#include <cstddef>
#include <vector>

namespace hydrogen {

// The probability in a sampled density, binned by the density's logarithm
// from reference down kDecades decades: enough to find the value of
// |psi|^2 whose surface encloses a fraction of it without sorting the
// samples. A bin is 1/kBinsPerDecade of a decade wide, so that the
// fraction found is within a fraction of a percent of the one asked for.
class DensityHistogram {
public:
    static constexpr int kDecades = 14;
    static constexpr int kBinsPerDecade = 80;

    explicit DensityHistogram(double reference = 1);

    // Samples of the density, each standing for volume.
    void add(const float* density, std::size_t count, double volume);
    void add(const DensityHistogram& other); // with the same reference
    double total() const;
    // The density whose surface encloses fraction of the total: the
    // samples above it hold that much.
    double isovalue(double fraction) const;
    double reference() const { return reference_; }

private:
    double reference_;
    double scale_; // bins per unit of ln(density / reference)
    std::vector<double> bins_; // bin 0 just below reference
};

} // namespace hydrogen
