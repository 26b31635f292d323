#include "explorer/model/FileNames.h"

#include "hydrogen/OrbitalNames.h"

#include <algorithm>

namespace explorer {

std::string fileStem(const hydrogen::State& state)
{
    return hydrogen::stemOf(state) + (state.form == hydrogen::Form::Complex ? "-complex" : "");
}

std::string sliceFileName(const SliceSettings& settings)
{
    return fileStem(settings.state) + "-slice-" + planeName(settings.plane) + ".png";
}

std::string orbitFileName(const OrbitSettings& settings)
{
    return fileStem(settings.state) + "-" + styleName(settings.style) + (settings.anaglyph ? "-anaglyph" : "") + ".png";
}

std::string turntableFileName(const OrbitSettings& settings, int index, int count)
{
    std::string number = std::to_string(index);
    const std::size_t digits = std::max<std::size_t>(3, std::to_string(std::max(count - 1, 0)).size());
    number.insert(0, digits - std::min(digits, number.size()), '0');
    return fileStem(settings.state) + "-" + styleName(settings.style) + (settings.anaglyph ? "-anaglyph-" : "-") + number + ".png";
}

std::string cubeFileName(const hydrogen::State& state)
{
    return fileStem(state) + ".cube";
}

} // namespace explorer
