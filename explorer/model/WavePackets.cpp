#include "explorer/model/WavePackets.h"

#include <cmath>
#include <cstdio>

namespace explorer {

std::string rydbergPacketTerms(bool circular)
{
    constexpr double kCentre = 20.5, kWidth = 1.5;
    std::string terms;
    for (int n = 17; n <= 24; ++n) {
        const double weight = std::exp(-(n - kCentre) * (n - kCentre) / (2 * kWidth * kWidth));
        char term[48];
        if (circular)
            std::snprintf(term, sizeof term, "%.4f*(%d,%d,%d)", weight, n, n - 1, n - 1);
        else
            std::snprintf(term, sizeof term, "%.4f*(%d,0,0)", weight, n);
        terms += (terms.empty() ? "" : " + ") + std::string(term);
    }
    return terms;
}

} // namespace explorer
