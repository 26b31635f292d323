#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace explorer {

// The slice's contour levels as typed: percentages of the largest |psi|^2,
// such as "10, 25, 50, 75 %", apart by commas, semicolons, spaces or per
// cent signs. With a decimal comma ("10,5 %"), a comma between two digits
// is the decimal mark; a point always is. Only levels between 0 and 100 %
// count, as fractions in the order given.
std::vector<double> parseContourLevels(std::string_view text, char decimalMark = '.');

inline constexpr const char* kDefaultContourLevels = "10, 25, 50, 75 %";

} // namespace explorer
