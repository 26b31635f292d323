// Reading a superposition's terms from text.
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/Superposition.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace hydrogen {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A whole or real number, all of the text but spaces and a leading +.
template <class Number>
std::optional<Number> numberIn(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> realNumber(std::string_view text)
{
    const auto value = numberIn<double>(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

// "(n,l,m)", or a real orbital's name.
std::optional<State> stateOf(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '(') {
        if (text.back() != ')')
            return std::nullopt;
        text = text.substr(1, text.size() - 2);
        int numbers[3];
        for (int k = 0; k < 3; ++k) {
            const std::size_t comma = k < 2 ? text.find(',') : text.size();
            if (comma == std::string_view::npos)
                return std::nullopt;
            const auto v = numberIn<int>(text.substr(0, comma));
            if (!v)
                return std::nullopt;
            numbers[k] = *v;
            text = k < 2 ? text.substr(comma + 1) : std::string_view();
        }
        return State { numbers[0], numbers[1], numbers[2], Form::Complex };
    }
    return parseName(text, Form::Real);
}

// A + or - that joins two terms, not one inside a name ("3d_x2-y2"), a
// state "(3,1,-1)", a phase "@-90", an exponent "1e-3" or "m = -2".
bool joinsTerms(std::string_view text, std::size_t at, int depth)
{
    if (depth > 0)
        return false;
    std::size_t before = at;
    while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1])))
        --before;
    if (before == 0)
        return false; // a sign of the first term
    const char previous = text[before - 1];
    if (previous == '=' || previous == '*' || previous == '@' || previous == ',' || previous == '+' || previous == '-')
        return false;
    if ((previous == 'e' || previous == 'E') && before >= 2 && std::isdigit(static_cast<unsigned char>(text[before - 2])))
        return false;
    std::size_t after = at + 1;
    while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])))
        ++after;
    return after < text.size() && (std::isdigit(static_cast<unsigned char>(text[after])) || text[after] == '(' || text[after] == '.');
}

} // namespace

std::optional<std::vector<Term>> parseTerms(std::string_view text, std::string* error)
{
    const auto fail = [&](const std::string& why) -> std::optional<std::vector<Term>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::vector<std::pair<double, std::string_view>> pieces; // sign, text
    double sign = 1;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= text.size(); ++k) {
        const char c = k < text.size() ? text[k] : '\0';
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (k == text.size() || ((c == '+' || c == '-') && joinsTerms(text, k, depth))) {
            pieces.emplace_back(sign, text.substr(start, k - start));
            sign = c == '-' ? -1 : 1;
            start = k + 1;
        }
    }
    std::vector<Term> terms;
    for (auto [pieceSign, piece] : pieces) {
        piece = trimmed(piece);
        if (!piece.empty() && (piece.front() == '-' || piece.front() == '+')) {
            if (piece.front() == '-')
                pieceSign = -pieceSign;
            piece = trimmed(piece.substr(1));
        }
        if (piece.empty())
            return fail("a term is missing");
        Term term;
        double magnitude = 1, phase = 0;
        std::string_view statePart = piece;
        const std::size_t star = piece.find('*');
        if (star != std::string_view::npos) {
            std::string_view amplitude = piece.substr(0, star);
            statePart = piece.substr(star + 1);
            const std::size_t at = amplitude.find('@');
            const auto m = realNumber(amplitude.substr(0, at));
            if (!m)
                return fail("'" + std::string(trimmed(amplitude)) + "' is not an amplitude");
            magnitude = *m;
            if (at != std::string_view::npos) {
                const auto p = realNumber(amplitude.substr(at + 1));
                if (!p)
                    return fail("'" + std::string(trimmed(amplitude.substr(at + 1))) + "' is not a phase in degrees");
                phase = *p;
            }
        }
        const auto state = stateOf(statePart);
        if (!state)
            return fail("'" + std::string(trimmed(statePart)) + "' is not a state");
        if (!isValid(*state))
            return fail("'" + std::string(trimmed(statePart)) + "' is not a state up to n = " + std::to_string(kMaxN));
        term.state = *state;
        term.amplitude = std::polar(pieceSign * magnitude, phase * std::numbers::pi / 180);
        terms.push_back(term);
    }
    if (terms.empty())
        return fail("no terms");
    return terms;
}

namespace {

// Six significant digits in every locale.
std::string decimal(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    return std::string(text, end);
}

} // namespace

std::string termsText(const std::vector<Term>& terms)
{
    std::string text;
    for (const Term& term : terms) {
        double magnitude = std::abs(term.amplitude);
        double phase = std::arg(term.amplitude) * 180 / std::numbers::pi;
        // A real negative amplitude reads as a minus; a phase rounded to
        // nought is left out.
        bool minus = false;
        if (std::abs(std::abs(phase) - 180) < 5e-7) {
            minus = true;
            phase = 0;
        }
        if (std::abs(phase) < 5e-7)
            phase = 0;
        text += text.empty() ? (minus ? "-" : "") : (minus ? " - " : " + ");
        if (magnitude != 1 || phase != 0) {
            text += decimal(magnitude);
            if (phase != 0)
                text += "@" + decimal(phase);
            text += "*";
        }
        text += termStateName(term.state);
    }
    return text;
}

} // namespace hydrogen
