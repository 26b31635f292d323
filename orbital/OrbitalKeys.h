#pragma once

// Every orbital (n, l, m) with a density grid, as the key its digits form. The
// window's named methods and its dispatch table are expanded from this list.
#define HWF_ORBITAL_KEYS(X)                                                                        \
    X(100) X(200) X(210) X(211) X(300) X(310) X(311) X(320) X(321) X(322) X(400) X(410) X(411)     \
        X(420) X(421) X(422) X(430) X(431) X(432) X(433)
