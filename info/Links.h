#pragma once

// The two web addresses of the Contents window: the label shows link_text, a
// click opens link_target. Each is set on its own.
inline constexpr char link_text[] = "en.wikipedia.org";
inline constexpr char link_target[] = "https://en.wikipedia.org/wiki/Hydrogen_atom";
