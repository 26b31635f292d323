#pragma once

#include <string>

// Numbers as text, the same in every locale (a point for the decimal mark,
// never a comma), as files and reports that other programs read need them:
// printf's "%.*f", "%.*E" and "%.*g" of the C locale, right-aligned in width
// characters when the number is shorter.
namespace hydrogen {

std::string fixedText(double value, int precision, int width = 0);      // %*.*f
std::string scientificText(double value, int precision, int width = 0); // %*.*E
std::string generalText(double value, int precision, int width = 0);    // %*.*g
std::string integerText(long long value, int width = 0);                // %*d
// A time in the largest of s, ms, us, ns, ps, fs and as that keeps it at 1
// or more (as the smallest): "5.271 ns", "405.5 as".
std::string durationText(double seconds, int precision);

} // namespace hydrogen
