// Running integrals of uniformly spaced samples by Newton-Cotes and rectangle rules.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

enum IntegrationRule : intnum {
    kTrapezoid = 0,
    kSimpson = 1,
    kSimpson38 = 2,
    kBoole = 3,
    kLeftRectangle = 4,
    kRightRectangle = 5,
};

// out[0] = 0 and out[i] the integral from sample 0 to sample i. out NULL
// writes over x. Checks, in order: dt <= 0 (-20016; NaN passes), n <= 0 or a
// missing x (-20003), too few samples for the rule (-20008), an unknown rule
// (-20061). Every error but -20003 sets out to zeros when out is given.
errnum IntegrateRunning(double* x, sizenum n, double* out, intnum rule, double dt);

// The values out[1 .. width-1] that start a closed Newton-Cotes rule of the
// given width (samples per step minus one), from the first width+1 samples.
void IntegrateStartValues(const double* first, double* out, intnum rule, double dt);

}  // namespace kozeb
