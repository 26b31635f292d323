#pragma once

#include <optional>
#include <string>
#include <vector>

// The rules of the quantum-number selectors, kept apart from the widgets.
namespace selection {

// "0", "1", ..., the decimal texts of 0 to n - 1.
std::vector<std::string> lItems(int n);

// "0", then "(+/-) 1" up to "(+/-) l".
std::vector<std::string> mItems(int l);

// The m digits of an m item: "0" as it is, otherwise the text after the
// "(+/-) " prefix; nothing for any other text.
std::string mDigits(const std::string& mItem);

// The value of a string made of decimal digits only; nothing otherwise.
std::optional<int> decimalValue(const std::string& text);

// The three dispatch keys of a selection, formed by joining item texts.
std::optional<int> radialKey(const std::string& n, const std::string& l);
std::optional<int> angularKey(const std::string& l, const std::string& mItem);
std::optional<int> orbitalKey(const std::string& n, const std::string& l, const std::string& mItem);

} // namespace selection
