#include "hydrogen/SuperpositionShape.h"

#include "hydrogen/CubeFile.h"
#include "hydrogen/DensityShape.h"
#include "hydrogen/SuperpositionEvaluation.h"

#include <algorithm>

namespace hydrogen {

namespace {

// An odd count, so that the nucleus, where an s state peaks, is a point.
constexpr int kPoints = 65;

} // namespace

SuperpositionShape superpositionShapeOf(const Superposition& superposition)
{
    SuperpositionShape shape;
    const double unit = superposition.atom().lengthUnit();
    for (const Term& term : superposition.terms())
        shape.radius = std::max(shape.radius, densityShapeOf(term.state).radius * unit);

    const SuperpositionField field(superposition);
    const std::vector<std::complex<double>> factors = field.factorsAt(0);
    const CubeGrid grid { kPoints, shape.radius, false };
    const std::size_t count = std::size_t(kPoints) * kPoints * kPoints;
    std::vector<double> re(count), im(count);
    std::vector<float> mean(count, 0.0f);
    std::vector<double> sum(count, 0.0);
    // The cross terms between levels average out: each level alone.
    for (std::size_t level = 0; level < field.levels().size(); ++level) {
        std::vector<std::complex<double>> only = factors;
        for (std::size_t k = 0; k < only.size(); ++k)
            if (std::size_t(field.parts()[k].level) != level)
                only[k] = 0;
        CallEvaluateSuperpositionCube(field, only, grid, re.data(), im.data());
        for (std::size_t k = 0; k < count; ++k)
            sum[k] += re[k] * re[k] + im[k] * im[k];
    }
    for (std::size_t k = 0; k < count; ++k) {
        mean[k] = float(sum[k]);
        shape.peak = std::max(shape.peak, sum[k]);
    }
    const double step = 2 * shape.radius / (kPoints - 1);
    shape.meanDensity = DensityHistogram(shape.peak);
    shape.meanDensity.add(mean.data(), count, step * step * step);
    return shape;
}

} // namespace hydrogen
