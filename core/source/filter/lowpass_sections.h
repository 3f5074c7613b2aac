// The sections of the Butterworth and elliptic low-pass filters and the pass
// that runs a run of them over a record in place. Each section keeps its own
// input and output history from rest; running several sections in one pass
// gives, sample for sample, the result of running them one after another.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// y[i] = a*y[i-1] + b*(x[i-1] + x[i]).
struct FirstOrderSection {
    double b = 0.0;
    double a = 0.0;
    double Step(double x0, double x1, double y1) const { return a * y1 + b * (x1 + x0); }
};

// y[i] = g*(x[i] + 2x[i-1] + x[i-2]) + (a2*y[i-2] + a1*y[i-1]).
struct ButterworthSection {
    double g = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double Step(double x0, double x1, double x2, double y1, double y2) const {
        return g * (x0 + 2.0 * x1 + x2) + (a2 * y2 + a1 * y1);
    }
};

// y[i] = ((b0*(x[i-2] + x[i]) + b1*x[i-1]) + a1*y[i-1]) + a2*y[i-2].
struct EllipticSection {
    double b0 = 0.0;
    double b1 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double Step(double x0, double x1, double x2, double y1, double y2) const {
        return ((b0 * (x2 + x0) + b1 * x1) + a1 * y1) + a2 * y2;
    }
};

// Runs the optional first-order section, then count (at most
// kSectionsPerPass) second-order sections over the n samples of y in place.
void RunLowpassPass(double* y, sizenum n, const FirstOrderSection* first, const ButterworthSection* sections,
                    int count);
void RunLowpassPass(double* y, sizenum n, const FirstOrderSection* first, const EllipticSection* sections,
                    int count);

}  // namespace kozeb
