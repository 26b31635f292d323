#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hydrogen {

// A one-electron atom: a particle of charge -e bound to one of charge +Ze,
// with the two bodies' reduced mass. The engine computes every state in the
// atom's own units; these scale them to bohr, hartree and seconds:
// energies by Z^2 mu / m_e, lengths by m_e / (Z mu), rates A by Z^4 mu / m_e.
struct Atom {
    std::string name;        // as the command line takes it: "H", "He+", "muonic-H"
    std::string symbol;      // as a window shows it: "¹H", "He⁺"
    int charge = 1;          // Z
    double reducedMass = 1;  // mu / m_e; 1 for an infinitely heavy nucleus

    double energyUnit() const { return double(charge) * charge * reducedMass; } // hartree
    double lengthUnit() const { return 1.0 / (charge * reducedMass); }          // bohr
    friend bool operator==(const Atom& a, const Atom& b) { return a.name == b.name; }
};

// 1H with the proton's mass: what every new computation takes by default.
const Atom& protium();
// Hydrogen with an infinitely heavy nucleus, the atom of the textbooks'
// formulas and of the main window.
const Atom& infiniteMassHydrogen();
// Every atom the program knows, in the order menus list them.
const std::vector<Atom>& knownAtoms();
// By name, as knownAtoms spells them.
std::optional<Atom> atomNamed(std::string_view name);

} // namespace hydrogen
