// From the normalised poles of the Bessel prototype to digital sections.
//
// Each builder sorts the N poles (real poles out of the array into a list,
// complex ones kept at its front in their order, conjugates adjacent) and
// emits (N + 1)/2 sections: a padded one from the first real pole when their
// number is odd, one per following pair of real poles, then one per complex
// pair. g is the gain per pole.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// Biquads: a = (a1, a2) and b = (b0, b1, b2) per section.
errnum PolesToLowpassSections(sizenum N, double* a, double* b, complexnum* poles, double fs, double fc, double g);
errnum PolesToHighpassSections(sizenum N, double* a, double* b, complexnum* poles, double fs, double fc, double g);

// Fourth-order sections: b = (b0 .. b4) per section, and the denominator as
// its two quadratic factors a = (q1, q2, r1, r2), meaning
// (1 + q1 x + q2 x^2)(1 + r1 x + r2 x^2) with x = 1/z, each factor the image
// of one pole pair; a padded section has (r1, r2) = (0, 0).
errnum PolesToBandpassSections(sizenum N, double* a, double* b, complexnum* poles, double fs, double fLow,
                               double fHigh, double g);
errnum PolesToBandstopSections(sizenum N, double* a, double* b, complexnum* poles, double fs, double fLow,
                               double fHigh, double g);

// Splits K fourth-order sections (denominators factored as above) into 2K
// biquads: aOut gets the two factors, bOut the numerator split at its double
// roots, b0 on the first biquad. A section whose numerator has no such roots
// (a padded one) becomes its own biquad followed by the identity biquad.
// -20066 when an array is too short for K sections.
errnum SplitFourthOrderSections(const double* aIn, int64_t naIn, const double* bIn, int64_t nbIn, int64_t K,
                                double* aOut, int64_t naOut, double* bOut, int64_t nbOut);

}  // namespace kozeb
