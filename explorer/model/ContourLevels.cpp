#include "explorer/model/ContourLevels.h"

#include <cctype>
#include <charconv>

namespace explorer {

namespace {

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::vector<double> parseContourLevels(std::string_view text, char decimalMark)
{
    std::vector<double> levels;
    std::string number;
    const auto take = [&] {
        double percent = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
        if (!number.empty() && error == std::errc() && end == number.data() + number.size() && percent > 0 && percent < 100)
            levels.push_back(percent / 100);
        number.clear();
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const bool decimalComma = c == ',' && decimalMark == ',' && k > 0 && k + 1 < text.size() && isDigit(text[k - 1])
            && isDigit(text[k + 1]);
        if (c == ',' && !decimalComma)
            take();
        else if (c == ';' || c == '%' || std::isspace(static_cast<unsigned char>(c)))
            take();
        else
            number += decimalComma ? '.' : c;
    }
    take();
    return levels;
}

} // namespace explorer
