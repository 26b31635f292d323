#include "hydrogen/OrbitalNames.h"

#include <array>
#include <cctype>

namespace hydrogen {

namespace {

constexpr std::string_view kLetters = "spdfghiklmnoqrtuvwxyz";

struct CubicName {
    int l, m;
    std::string_view plain, display;
};

constexpr std::array<CubicName, 16> kCubic { {
    { 0, 0, "", "" },
    { 1, -1, "_y", "_y" },
    { 1, 0, "_z", "_z" },
    { 1, 1, "_x", "_x" },
    { 2, -2, "_xy", "_xy" },
    { 2, -1, "_yz", "_yz" },
    { 2, 0, "_z2", "_z\u00b2" },
    { 2, 1, "_xz", "_xz" },
    { 2, 2, "_x2-y2", "_x\u00b2\u2212y\u00b2" },
    { 3, -3, "_y(3x2-y2)", "_y(3x\u00b2\u2212y\u00b2)" },
    { 3, -2, "_xyz", "_xyz" },
    { 3, -1, "_yz2", "_yz\u00b2" },
    { 3, 0, "_z3", "_z\u00b3" },
    { 3, 1, "_xz2", "_xz\u00b2" },
    { 3, 2, "_z(x2-y2)", "_z(x\u00b2\u2212y\u00b2)" },
    { 3, 3, "_x(x2-3y2)", "_x(x\u00b2\u22123y\u00b2)" },
} };

const CubicName* cubicName(int l, int m)
{
    for (const CubicName& c : kCubic)
        if (c.l == l && c.m == m)
            return &c;
    return nullptr;
}

std::string shell(const State& s)
{
    const std::string_view letter = letterOf(s.l);
    return std::to_string(s.n) + (letter.empty() ? "(l = " + std::to_string(s.l) + ")" : std::string(letter));
}

// Lower case, without spaces and underscores, with superscripts and the
// minus sign as ASCII.
std::string normalised(std::string_view text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        const std::string_view rest = text.substr(k);
        if (rest.starts_with("\u00b2")) {
            out += '2';
            k += 1;
        } else if (rest.starts_with("\u00b3")) {
            out += '3';
            k += 1;
        } else if (rest.starts_with("\u2212")) {
            out += '-';
            k += 2;
        } else if (c != ' ' && c != '_' && c != '^') {
            out += char(std::tolower(c));
        }
    }
    return out;
}

std::optional<int> integer(std::string_view text)
{
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace

std::string_view letterOf(int l)
{
    return l >= 0 && l < int(kLetters.size()) ? kLetters.substr(std::size_t(l), 1) : std::string_view();
}

std::string nameOf(const State& s)
{
    // m = 0 is the same function in both forms.
    if (s.form == Form::Real || s.m == 0)
        if (const CubicName* c = cubicName(s.l, s.m))
            return shell(s) + std::string(c->plain);
    return shell(s) + ", m = " + std::to_string(s.m);
}

std::string displayNameOf(const State& s)
{
    if (s.form == Form::Real || s.m == 0)
        if (const CubicName* c = cubicName(s.l, s.m))
            return shell(s) + std::string(c->display);
    return shell(s) + ", m = " + (s.m < 0 ? "\u2212" + std::to_string(-s.m) : std::to_string(s.m));
}

std::optional<State> parseName(std::string_view text, Form form)
{
    const std::string name = normalised(text);
    std::size_t digits = 0;
    while (digits < name.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(name[digits])))
        ++digits;
    if (digits == 0 || digits >= name.size())
        return std::nullopt;
    const int n = *integer(std::string_view(name).substr(0, digits));
    const std::size_t l = kLetters.find(name[digits]);
    if (l == std::string_view::npos)
        return std::nullopt;
    const std::string_view suffix = std::string_view(name).substr(digits + 1);
    State state { n, int(l), 0, form };
    if (suffix.starts_with(",m=") || suffix.starts_with("m=")) {
        const auto m = integer(suffix.substr(suffix.find('=') + 1));
        if (!m)
            return std::nullopt;
        state.m = *m;
    } else if (suffix.empty()) {
        // A shell's name alone ("2p", "5g") is its m = 0 state: 2p_z, 3d_z2.
        state.m = 0;
    } else {
        const CubicName* match = nullptr;
        for (const CubicName& c : kCubic)
            if (c.l == state.l && normalised(c.plain) == suffix)
                match = &c;
        // Only s has no suffix; the cubic names with m != 0 are real orbitals.
        if (!match || (form == Form::Complex && match->m != 0))
            return std::nullopt;
        state.m = match->m;
    }
    if (!isValid(state, 99))
        return std::nullopt;
    return state;
}

std::string stemOf(const State& state)
{
    return "n" + std::to_string(state.n) + "-l" + std::to_string(state.l) + "-m" + std::to_string(state.m);
}

} // namespace hydrogen
