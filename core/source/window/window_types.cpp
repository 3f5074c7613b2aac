// The table of window types.
#include "window/window_types.h"

#include "window/cheb_window.h"
#include "window/gauss_window.h"
#include "window/kaiser_window.h"
#include "window/shape_windows.h"
#include "window/taper_windows.h"

namespace kozeb {
namespace {

// Maps a window type code to a constant row that tells callers how to build that window.
// FindWindowKind scans the rows of WindowTable, one table per element type E, and returns a
// pointer to the match. Each row pairs a road and a parameter rule with captureless lambdas, which
// give window functions of differing signatures one common pointer type.
constexpr ParamRule kNoParam{false, 0, false};

template <class E>
struct WindowTable {
    using R = RealOf<E>;
    // Both function pointers stay null here, so callers must check road before calling through
    // them.
    static constexpr WindowKind<E> kCosine(intnum type) {
        return {type, WindowRoad::kCosineSum, kNoParam, nullptr, nullptr};
    }
    // Rows are matched by code, not position: code 11 sits at index 10 and code 30 at index 12.
    // For codes 61 and 62 the literal 0 or 1 selects the periodic or symmetric mode.
    static constexpr WindowKind<E> kKinds[] = {
        {0, WindowRoad::kNone, kNoParam, nullptr, nullptr},
        kCosine(1), kCosine(2), kCosine(3), kCosine(4), kCosine(5),
        kCosine(6), kCosine(7), kCosine(8), kCosine(9), kCosine(11),
        {12, WindowRoad::kPeriodicOnly, {true, 0.2, false},
         [](E* x, sizenum n, R p) { return TukeyWin(x, n, p); }, nullptr},
        {30, WindowRoad::kShape, kNoParam, [](E* x, sizenum n, R) { return TriangleWin(x, n); }, nullptr},
        {31, WindowRoad::kShape, kNoParam, [](E* x, sizenum n, R) { return BartlettHannWin(x, n); }, nullptr},
        {32, WindowRoad::kShape, kNoParam, [](E* x, sizenum n, R) { return BohmanWin(x, n); }, nullptr},
        {33, WindowRoad::kShape, kNoParam, [](E* x, sizenum n, R) { return ParzenWin(x, n); }, nullptr},
        {34, WindowRoad::kShape, kNoParam, [](E* x, sizenum n, R) { return WelchWin(x, n); }, nullptr},
        {60, WindowRoad::kShape, {true, 0, false}, [](E* x, sizenum n, R p) { return KaiserWin(x, n, p); },
         nullptr},
        {61, WindowRoad::kOwnSymmetric, {true, 60, true},
         [](E* x, sizenum n, R p) { return ChebWin(x, n, 0, p); },
         [](E* x, sizenum n, R p) { return ChebWin(x, n, 1, p); }},
        {62, WindowRoad::kOwnSymmetric, {true, 0.2, true},
         [](E* x, sizenum n, R p) { return GaussWin(x, n, 0, p); },
         [](E* x, sizenum n, R p) { return GaussWin(x, n, 1, p); }},
        {64, WindowRoad::kPeriodicOnly, {true, 50, false},
         [](E* x, sizenum n, R p) { return ForceWin(x, n, p); }, nullptr},
        {65, WindowRoad::kPeriodicOnly, {true, 0.1, false},
         [](E* x, sizenum n, R p) { return ExpWin(x, n, p); }, nullptr},
    };
};

}  // namespace

template <class E>
const WindowKind<E>* FindWindowKind(intnum type) {
    for (const auto& kind : WindowTable<E>::kKinds) {
        // The row has static storage, so the pointer stays valid and must not be freed.
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

// The template body is visible only here, so each element type needs an explicit instantiation to
// link.
#define KOZEB_INSTANTIATE(E) template const WindowKind<E>* FindWindowKind<E>(intnum);
KOZEB_FOR_EACH_WINDOW_ELEMENT(KOZEB_INSTANTIATE)
#undef KOZEB_INSTANTIATE

}  // namespace kozeb
