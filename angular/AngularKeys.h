#pragma once

// Every (l, m) pair with an angular table, as the key its digits form (00 for
// l = m = 0). The window's named methods and its dispatch table are expanded
// from this list.
#define HWF_ANGULAR_KEYS(X) X(00) X(10) X(11) X(20) X(21) X(22) X(30) X(31) X(32) X(33)
