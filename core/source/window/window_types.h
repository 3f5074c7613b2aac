// The table of window types: for each code, how the symmetric and scaled forms
// treat it, the default of its parameter, and its periodic window.
#pragma once

#include "ko_zeb.h"
#include "window/window_element.h"

namespace kozeb {

enum class WindowRoad {
    kNone,           // code 0: all ones
    kCosineSum,      // tabulated properties; symmetric form from n - 1 points, closed
    kShape,          // measured properties; symmetric form from n - 1 points, closed
    kOwnSymmetric,   // measured properties; the window has its own symmetric mode
    kPeriodicOnly,   // no symmetric or scaled form
};

// What a NaN parameter (and, with negativeToo, a negative one) becomes.
struct ParamRule {
    bool hasParam;
    double fallback;
    bool negativeToo;
};

template <class E>
struct WindowKind {
    intnum type;
    WindowRoad road;
    ParamRule param;
    // The periodic window (not used for kNone and kCosineSum).
    errnum (*periodic)(E* x, sizenum n, RealOf<E> param);
    // The window's own symmetric mode (kOwnSymmetric only).
    errnum (*symmetric)(E* x, sizenum n, RealOf<E> param);
};

// The entry of a type code; nullptr for a code outside the table.
template <class E>
const WindowKind<E>* FindWindowKind(intnum type);

}  // namespace kozeb
