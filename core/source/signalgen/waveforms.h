// Deterministic waveforms: periodic waves that carry their phase (degrees) from
// call to call, the sine pattern, ramps and the single triangle.
#pragma once

#include "common/math_constants.h"
#include "ko_zeb.h"

namespace kozeb {

// theta reduced to [0, 360); a result that rounds to 360 counts as 0.
double ReducePhase(double theta);

// Each gives -20003 for n <= 0 and then writes nothing (the phase included).
errnum SineWaveGen(sizenum n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency);
errnum SinePatternGen(sizenum n, floatnum* out, floatnum amplitude, floatnum phase, floatnum cycles);
errnum TriangleWaveGen(sizenum n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency);
errnum SquareWaveGen(sizenum n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency,
                     floatnum duty);

// rampType 0 linear, 1 logarithmic; excludeEnd 0 ends exactly on end.
errnum RampGen(sizenum n, intnum excludeEnd, intnum rampType, floatnum* out, floatnum start, floatnum end);
errnum TriangleGen(sizenum n, floatnum* out, floatnum amplitude);

}  // namespace kozeb
