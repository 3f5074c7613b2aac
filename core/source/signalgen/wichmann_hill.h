// The Wichmann-Hill generator: three small multiplicative congruential
// generators whose scaled sum, taken modulo 1, is uniform on [0, 1).
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// One generator's state: three 32-bit components.
struct WichmannHill {
    int32_t s1;
    int32_t s2;
    int32_t s3;
};

// The state every generator starts from.
constexpr WichmannHill kWichmannHillStart = {1234, 2345, 3456};

// Restarts the generator from v; v = 0 leaves it unchanged.
void WichmannHillSeed(int32_t v, int32_t* s1, int32_t* s2, int32_t* s3);

// One step: the next value in [0, 1).
double WichmannHillNext(int32_t* s1, int32_t* s2, int32_t* s3);

// The next n values, exactly as n calls of WichmannHillNext would give them.
void WichmannHillFill(WichmannHill* state, double* out, int64_t n);

}  // namespace kozeb
