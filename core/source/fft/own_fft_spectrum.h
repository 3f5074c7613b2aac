// Full complex spectra of real signals through the own FFT: the workers of
// FFTEx and InvFFTEx. A caller's plan is used as it is; without one a plan is
// requested from the shared cache for the call.
#pragma once

#include "ko_zeb.h"

struct FFTTable;

namespace kozeb {

// The fftSize-point spectrum (n points when fftSize <= 0) of x cut or
// zero-padded to that length, in plain bin order (shift 0) or with the zero
// frequency in the middle. -20003 for n <= 0; -20070 when the plan's length
// is another; -20001 when memory runs out.
errnum RealSignalSpectrum(const floatnum* x, sizenum n, sizenum fftSize, FFTTable* table, intnum shift,
                          complexnum* out);

// The n real samples of a spectrum given in either order; only its zero and
// positive frequencies are read. Statuses as above.
errnum RealSignalFromSpectrum(const complexnum* spectrum, sizenum n, FFTTable* table, intnum shift,
                              floatnum* out);

}  // namespace kozeb
