// Window selection by type code, the symmetric and scaled forms, and window
// properties, for the four element types. The spectrum and single-tone
// routines window their data through AllWinImpl (scaled form) and
// AllCosWinImpl.
//
// Type codes: 0 none; cosine sums 1 Hann, 2 Hamming, 3 three-term
// Blackman-Harris, 4 exact Blackman, 5 Blackman, 6 flat top, 7 four-term
// Blackman-Harris, 8 seven-term Blackman-Harris, 9 five-term low sidelobe,
// 11 Blackman-Nuttall; 12 tapered cosine; 30 triangle; 31 Bartlett-Hann;
// 32 Bohman; 33 Parzen; 34 Welch; 60 Kaiser; 61 Dolph-Chebyshev; 62 Gaussian;
// 64 force; 65 exponential.
#pragma once

#include "ko_zeb.h"
#include "window/window_element.h"

namespace kozeb {

template <class R>
struct WindowPropertiesFor;
template <>
struct WindowPropertiesFor<double> {
    using Type = WindowProperties;
};
template <>
struct WindowPropertiesFor<float> {
    using Type = SGLWindowProperties;
};
// The properties record of a precision: doubles or floats.
template <class R>
using PropertiesOf = typename WindowPropertiesFor<R>::Type;

// The dispatcher. scaled and symmetric together: -20061. Otherwise the
// parameter gets its default (WindowParamDefault), a Dolph-Chebyshev
// attenuation in dB becomes a linear ratio, and the scaled form (properties
// discarded), the symmetric form or the periodic window of the type is applied.
template <class E>
errnum AllWinImpl(E* x, sizenum n, intnum type, intnum scaled, intnum symmetric, RealOf<E> param);

// Cosine-sum windows only (types 0 to 9 and 11). n <= 0: -20003; another
// type: -20061.
template <class E>
errnum AllCosWinImpl(E* x, sizenum n, intnum type, intnum scaled);

// The parameter a window of the type uses on the dispatcher's road: a NaN (and
// for 61 and 62 a negative value) is replaced by the type's default; types
// without a parameter get 0.
template <class R>
R WindowParamDefault(intnum type, R param);

// The periodic window divided by its coherent gain, with the window's
// equivalent noise bandwidth and coherent gain. n < 0: -20004 (properties not
// written); types 12, 64, 65 and codes outside the table: -20061 with NaN
// properties.
template <class E>
errnum ScaledWindowImpl(E* x, sizenum n, intnum type, PropertiesOf<RealOf<E>>* properties, RealOf<E> param);

// The symmetric window of n points applied to x. n <= 0: -20003; n = 1 leaves
// x unchanged for any type; types 12, 64, 65 and codes outside the table: -20061.
template <class E>
errnum SymmetricWinImpl(intnum type, E* x, sizenum n, RealOf<E> param);

// The symmetric window of n >= 1 points written into w.
template <class R>
errnum SymmetricWinValues(intnum type, R* w, sizenum n, R param);

// The tabulated properties of the cosine-sum windows; -20061 for other types.
template <class R>
errnum WindowConstants(intnum type, PropertiesOf<R>* properties);

// coherentGain = mean of w, enbw = n sum(w^2) / sum(w)^2. n <= 0: -20003.
template <class R>
errnum WindowStatistics(const R* w, sizenum n, PropertiesOf<R>* properties);

}  // namespace kozeb
