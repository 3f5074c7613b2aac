// The four kernel tables, indexed by the radix itself; NULL at every index
// that is not a table radix.
#include <utility>

#include "fft/engine/radix_passes.h"

namespace kozeb {
namespace fft {

namespace {

using TableRadices =
    std::integer_sequence<int, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 29, 31, 32, 37, 41, 43>;

// Puts pick(R) at index R for every table radix R.
template <class Fn, class Pick, int... R>
constexpr std::array<Fn, kKernelTableSize> RadixTable(Pick pick, std::integer_sequence<int, R...>) {
    std::array<Fn, kKernelTableSize> table{};
    ((table[R] = pick(std::integral_constant<int, R>{})), ...);
    return table;
}

}  // namespace

const std::array<CxLeafFn, kKernelTableSize> CxLeafTable = RadixTable<CxLeafFn>(
    [](auto r) -> CxLeafFn { return &CxLeaf<decltype(r)::value>; }, TableRadices{});
const std::array<CxTwiddleFn, kKernelTableSize> CxTwiddleTable = RadixTable<CxTwiddleFn>(
    [](auto r) -> CxTwiddleFn { return &CxTwiddle<decltype(r)::value>; }, TableRadices{});
const std::array<RealLeafFn, kKernelTableSize> RealLeafTable = RadixTable<RealLeafFn>(
    [](auto r) -> RealLeafFn { return &RealLeaf<decltype(r)::value>; }, TableRadices{});
const std::array<RealTwiddleFn, kKernelTableSize> RealTwiddleTable = RadixTable<RealTwiddleFn>(
    [](auto r) -> RealTwiddleFn { return &RealTwiddle<decltype(r)::value>; }, TableRadices{});

}  // namespace fft
}  // namespace kozeb
