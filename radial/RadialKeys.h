#pragma once

// Every (n, l) pair with a radial table, as the key its digits form. The
// window's named methods and its dispatch table are expanded from this list.
#define HWF_RADIAL_KEYS(X) X(10) X(20) X(21) X(30) X(31) X(32) X(40) X(41) X(42) X(43)
