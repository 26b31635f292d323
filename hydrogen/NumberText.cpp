#include "hydrogen/NumberText.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <system_error>

namespace hydrogen {

namespace {

std::string padded(std::string text, int width)
{
    if (int(text.size()) < width)
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

// The shortest text of the format: 17 digits before the point and 330
// after it are the most a double needs.
std::string written(double value, std::chars_format format, int precision)
{
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, std::clamp(precision, 0, 340));
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace

std::string fixedText(double value, int precision, int width)
{
    return padded(written(value, std::chars_format::fixed, precision), width);
}

std::string scientificText(double value, int precision, int width)
{
    std::string text = written(value, std::chars_format::scientific, precision);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return padded(text, width);
}

std::string generalText(double value, int precision, int width)
{
    return padded(written(value, std::chars_format::general, precision == 0 ? 1 : precision), width);
}

std::string integerText(long long value, int width)
{
    return padded(std::to_string(value), width);
}

std::string durationText(double seconds, int precision)
{
    const char* const units[] = { "s", "ms", "us", "ns", "ps", "fs", "as" };
    std::size_t k = 0;
    while (k + 1 < std::size(units) && seconds < 1)
        seconds *= 1000, ++k;
    return generalText(seconds, precision) + " " + units[k];
}

} // namespace hydrogen
