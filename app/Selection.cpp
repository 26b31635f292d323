/*
 * Supplies the texts of the l and m selectors and turns chosen texts back into lookup keys. A key
 * is the decimal value of the joined digits, so n = 3, l = 2 and "(+/-) 1" give 321.
 */
#include "app/Selection.h"

namespace selection {

namespace {
// mItems writes this prefix and mDigits strips it, so both have to use the same text.
const std::string kPlusMinus = "(+/-) ";
}

std::vector<std::string> lItems(int n)
{
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back(std::to_string(i));
    return items;
}

std::vector<std::string> mItems(int l)
{
    std::vector<std::string> items;
    for (int i = 0; i <= l; ++i)
        items.push_back(i == 0 ? std::string("0") : kPlusMinus + std::to_string(i));
    return items;
}

std::string mDigits(const std::string& mItem)
{
    if (mItem == "0")
        return mItem;
    // The prefix alone gives an empty string, just like an unknown text, and the key functions
    // then return nothing.
    return mItem.compare(0, kPlusMinus.size(), kPlusMinus) == 0 ? mItem.substr(kPlusMinus.size()) : std::string();
}

std::optional<int> decimalValue(const std::string& text)
{
    // Nine digits keep every accepted value inside an int.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> radialKey(const std::string& n, const std::string& l)
{
    // The texts are joined, not added: "3" and "1" give 31.
    return decimalValue(n + l);
}

// An m item of neither form names no m, and so no key.
std::optional<int> angularKey(const std::string& l, const std::string& mItem)
{
    const std::string m = mDigits(mItem);
    return m.empty() ? std::nullopt : decimalValue(l + m);
}

std::optional<int> orbitalKey(const std::string& n, const std::string& l, const std::string& mItem)
{
    const std::string m = mDigits(mItem);
    return m.empty() ? std::nullopt : decimalValue(n + l + m);
}

} // namespace selection
