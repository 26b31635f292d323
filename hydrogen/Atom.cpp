#include "hydrogen/Atom.h"

#include "hydrogen/Constants.h"

namespace hydrogen {

namespace {

constexpr double reduced(double nucleus, double particle = 1.0)
{
    return nucleus * particle / (nucleus + particle);
}

// Nuclear masses outside CODATA: the atomic masses of 7Li (7.0160034366 u)
// and 9Be (9.012183066 u) from the 2020 atomic mass evaluation (Wang et al.,
// Chinese Phys. C 45, 030003), less their electrons (m_e = 5.48579909065e-4 u,
// CODATA 2018) and plus the electrons' binding (203.5 and 399.1 eV).
constexpr double kLithium7Mass = (7.0160034366 - 3 * 5.48579909065e-4 + 203.5 / 931.49410242e6) / 5.48579909065e-4;
constexpr double kBeryllium9Mass = (9.012183066 - 4 * 5.48579909065e-4 + 399.1 / 931.49410242e6) / 5.48579909065e-4;

} // namespace

const std::vector<Atom>& knownAtoms()
{
    static const std::vector<Atom> atoms = {
        { "H", "\u00b9H", 1, reduced(kProtonMass) },
        { "D", "D", 1, reduced(kDeuteronMass) },
        { "T", "T", 1, reduced(kTritonMass) },
        { "He+", "He\u207a", 2, reduced(kAlphaMass) },
        { "Li2+", "Li\u00b2\u207a", 3, reduced(kLithium7Mass) },
        { "Be3+", "Be\u00b3\u207a", 4, reduced(kBeryllium9Mass) },
        { "positronium", "Ps", 1, reduced(1.0) },
        { "muonic-H", "\u03bcH", 1, reduced(kProtonMass, kMuonMass) },
        { "infinite-mass", "H (M = \u221e)", 1, 1.0 },
    };
    return atoms;
}

const Atom& protium()
{
    return knownAtoms().front();
}

const Atom& infiniteMassHydrogen()
{
    return knownAtoms().back();
}

std::optional<Atom> atomNamed(std::string_view name)
{
    for (const Atom& atom : knownAtoms())
        if (atom.name == name)
            return atom;
    return std::nullopt;
}

} // namespace hydrogen
