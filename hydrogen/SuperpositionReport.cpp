#include "hydrogen/SuperpositionReport.h"

#include "hydrogen/JsonText.h"
#include "hydrogen/NumberText.h"

namespace hydrogen {

namespace {

std::string polarisationText(const Beat& beat)
{
    if (beat.polarisation != BeatPolarisation::Other)
        return beatPolarisationName(beat.polarisation);
    return "[" + jsonNumber(beat.axis[0]) + ", " + jsonNumber(beat.axis[1]) + ", " + jsonNumber(beat.axis[2]) + "]";
}

// "121.6 nm", "4.05 um", "1.2 mm".
std::string wavelengthText(double nm, bool unicode)
{
    if (nm < 1000)
        return (nm < 10 ? generalText(nm, 3) : fixedText(nm, 1)) + " nm";
    if (nm < 1e6)
        return generalText(nm / 1000, 3) + (unicode ? " \u00b5m" : " um");
    return generalText(nm / 1e6, 3) + " mm";
}

// "405.5 as", "2.19 fs", "1.31 ps": attoseconds to four digits.
std::string periodText(double fs)
{
    return durationText(fs * 1e-15, fs < 1 ? 4 : 3);
}

const char* bandOf(double nm)
{
    return nm < 10 ? "X-ray" : nm < 380 ? "ultraviolet" : nm <= 750 ? "visible" : nm < 1e6 ? "infrared" : "microwave";
}

std::string amplitudeText(std::complex<double> c)
{
    return generalText(c.real(), 6) + (c.imag() < 0 ? " - " : " + ") + generalText(std::abs(c.imag()), 6) + "i";
}

} // namespace

std::string beatLine(const Beat& b, bool unicode)
{
    if (b.polarisation == BeatPolarisation::None)
        return b.lowerTerms + " + " + b.upperTerms + ": no dipole, so no one-photon light";
    std::string light;
    switch (b.polarisation) {
    case BeatPolarisation::LinearZ:
        light = unicode ? "\u03c0 light along z" : "pi light along z";
        break;
    case BeatPolarisation::LinearX:
    case BeatPolarisation::LinearY:
        light = std::string("linear light along ") + (b.polarisation == BeatPolarisation::LinearX ? "x" : "y");
        break;
    case BeatPolarisation::CircularPlus:
    case BeatPolarisation::CircularMinus: {
        const bool plus = b.polarisation == BeatPolarisation::CircularPlus;
        light = (unicode ? (plus ? "\u03c3\u207a" : "\u03c3\u207b") : (plus ? "sigma+" : "sigma-")) + std::string(" light, circular about z");
        break;
    }
    default:
        light = "light about (" + fixedText(b.axis[0], 2) + ", " + fixedText(b.axis[1], 2) + ", " + fixedText(b.axis[2], 2) + ")";
        break;
    }
    return b.upperTerms + (unicode ? " \u2192 " : " -> ") + b.lowerTerms + ": " + wavelengthText(b.vacuumNm, unicode) + ", "
        + bandOf(b.vacuumNm) + ", " + light + ", period " + periodText(b.periodFs);
}

std::string superpositionText(const Superposition& s, double timeFs)
{
    const Observables o = s.observablesAt(timeFs);
    std::string text = "superposition of " + std::to_string(s.terms().size()) + " terms in " + s.atom().name + ", norm before "
        + generalText(s.normBefore(), 9) + ", at t = " + generalText(timeFs, 9) + " fs\n";
    for (std::size_t k = 0; k < s.terms().size(); ++k) {
        const Term& t = s.terms()[k];
        text += "  " + termStateName(t.state) + ": amplitude " + amplitudeText(t.amplitude) + ", energy "
            + fixedText(s.energyEV(t.state), 6) + " eV, population " + fixedText(o.populations[k], 6) + "\n";
    }
    text += "<E>: " + fixedText(o.energyEV, 6) + " eV\n";
    text += "dipole <r>: (" + generalText(o.dipole[0], 6) + ", " + generalText(o.dipole[1], 6) + ", " + generalText(o.dipole[2], 6)
        + ") bohr\n";
    text += "mean radius <|r|>: " + generalText(o.meanRadius, 6) + " bohr\n";
    text += "<L_z>: " + generalText(o.angularMomentumZ, 6) + " hbar\n";
    const auto beats = s.beats();
    if (beats.empty())
        text += "beats: none, all terms have one energy\n";
    for (const Beat& b : beats) {
        text += "beat " + beatLine(b, false) + "\n";
        if (b.polarisation != BeatPolarisation::None)
            text += "  dipole amplitude " + generalText(b.dipoleAmplitudeBohr, 6) + " bohr, " + polarisationText(b) + ", period "
                + generalText(b.periodFs, 9) + " fs, " + fixedText(b.vacuumNm, 3) + " nm in vacuum\n";
    }
    return text;
}

std::string superpositionJson(const Superposition& s, double timeFs)
{
    const Observables o = s.observablesAt(timeFs);
    std::string text = "{\"atom\": " + jsonString(s.atom().name) + ", \"norm_before\": " + jsonNumber(s.normBefore()) + ", \"terms\": [";
    for (std::size_t k = 0; k < s.terms().size(); ++k) {
        const Term& t = s.terms()[k];
        text += std::string(k ? ", " : "") + "{\"state\": " + jsonString(termStateName(t.state)) + ", \"amplitude_re\": "
            + jsonNumber(t.amplitude.real()) + ", \"amplitude_im\": " + jsonNumber(t.amplitude.imag()) + ", \"energy_eV\": "
            + jsonNumber(s.energyEV(t.state)) + "}";
    }
    text += "], \"energy_mean_eV\": " + jsonNumber(o.energyEV) + ", \"time_fs\": " + jsonNumber(timeFs);
    text += ", \"dipole_bohr\": [" + jsonNumber(o.dipole[0]) + ", " + jsonNumber(o.dipole[1]) + ", " + jsonNumber(o.dipole[2]) + "]";
    text += ", \"mean_radius\": " + jsonNumber(o.meanRadius) + ", \"angular_momentum_z\": " + jsonNumber(o.angularMomentumZ);
    text += ", \"populations\": " + jsonList(o.populations) + ", \"beats\": [";
    const auto beats = s.beats();
    for (std::size_t k = 0; k < beats.size(); ++k) {
        const Beat& b = beats[k];
        const std::string polarisation = b.polarisation == BeatPolarisation::Other ? polarisationText(b) : jsonString(polarisationText(b));
        text += std::string(k ? ", " : "") + "{\"between\": [" + jsonString(b.lowerTerms) + ", " + jsonString(b.upperTerms)
            + "], \"period_fs\": " + jsonNumber(b.periodFs) + ", \"dipole_amplitude_bohr\": " + jsonNumber(b.dipoleAmplitudeBohr)
            + ", \"polarisation\": " + polarisation + ", \"wavelength_vacuum_nm\": " + jsonNumber(b.vacuumNm) + "}";
    }
    return text + "]}\n";
}

} // namespace hydrogen
