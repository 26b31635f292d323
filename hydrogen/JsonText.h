#pragma once

#include "hydrogen/NumberText.h"

#include <optional>
#include <string>
#include <vector>

// Pieces of the JSON that reports print, the same in every locale.
namespace hydrogen {

// In full, for a program to read back.
inline std::string jsonNumber(double value)
{
    return generalText(value, 15);
}

inline std::string jsonNumber(const std::optional<double>& value)
{
    return value ? jsonNumber(*value) : std::string("null");
}

inline std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

inline std::string jsonList(const std::vector<double>& values)
{
    std::string text = "[";
    for (std::size_t k = 0; k < values.size(); ++k)
        text += (k ? ", " : "") + jsonNumber(values[k]);
    return text + "]";
}

} // namespace hydrogen
