// One level of the multiplicity search of the real root finder: the
// factorisation u = g*v of a monic polynomial u (descending coefficients)
// into its distinct-root part v and the approximate greatest common divisor g
// of u and u'.
#pragma once

#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace kozeb {

// Thresholds carried from level to level.
struct GcdThresholds {
    double tol = 1e-10;      // backward error accepted for a factorisation
    double thresh = 1e-8;    // relative smallest singular value taken as zero
    double sigmaPrev = 0.0;  // smallest singular value of the previous step
};

struct GcdLevel {
    bool multipleRootsFree = false;  // first level only: u has simple roots
    int64_t distinctCount = 0;       // j, the degree of v
    std::vector<double> g;           // k - j + 1 coefficients, monic
    std::vector<double> v;           // j + 1 coefficients, monic
};

// u: k + 1 descending coefficients, monic, k >= 2. The degree j of v is the
// first j whose Sylvester matrix [T_(j+1)(u') | T_j(u)] has a negligible
// smallest singular value and whose refined factorisation has a backward
// error below tol; j = k (at later levels) takes v = u and g = 1. At the
// first level a search reaching j = k - 1 without success reports u as free
// of multiple roots. May throw std::bad_alloc.
errnum FindGcdLevel(const std::vector<double>& u, bool firstLevel, GcdThresholds* thresholds,
                    GcdLevel* level);

}  // namespace kozeb
