// The waveform exports: the count range test, the test for a missing output
// array or phase, then one worker.
#include "common/status.h"
#include "signalgen/waveforms.h"

using namespace kozeb;

namespace {

// Drops high bits silently if the count is too wide, so call it only after CountsFit has accepted
// the count.
inline sizenum Narrow(int64_t count) { return static_cast<sizenum>(count); }

}  // namespace

errnum SineWave(int64_t n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency) {
    if (!CountsFit(n)) return kOverflow;
    // The worker reads and writes *phase without a test of its own. A null phase is reported here
    // before the worker looks at the sign of n.
    if (!phase || ArrayMissing(out, n)) return kMissingArray;
    return SineWaveGen(Narrow(n), phase, out, amplitude, frequency);
}

// The phase comes by value and the worker advances a local copy, so repeated calls give the same
// pattern. Two cycles over 100 samples become a frequency of 0.02 cycles per sample.
errnum SinePattern(int64_t n, floatnum* out, floatnum amplitude, floatnum phase, floatnum cycles) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(out, n)) return kMissingArray;
    return SinePatternGen(Narrow(n), out, amplitude, phase, cycles);
}

// The phase left behind is that of sample n, so the next call joins on without a gap. From phase 0
// at frequency 0.25 and amplitude 1, four samples read 0, 1, 0, -1 and the phase returns to 0.
errnum TriangleWave(int64_t n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency) {
    if (!CountsFit(n)) return kOverflow;
    if (!phase || ArrayMissing(out, n)) return kMissingArray;
    return TriangleWaveGen(Narrow(n), phase, out, amplitude, frequency);
}

// duty is a percentage and is not rejected when out of range: the worker limits it to 0..100, and
// 25 means the first 90 degrees of each period are at +amplitude.
errnum SquareWave(int64_t n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency,
                  floatnum duty) {
    if (!CountsFit(n)) return kOverflow;
    if (!phase || ArrayMissing(out, n)) return kMissingArray;
    return SquareWaveGen(Narrow(n), phase, out, amplitude, frequency, duty);
}

// Fixed to a linear ramp that includes its end, so n = 1 succeeds only when start equals end.
errnum Ramp(int64_t n, floatnum* out, floatnum start, floatnum end) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(out, n)) return kMissingArray;
    return RampGen(Narrow(n), 0, 0, out, start, end);
}

// The ramp type and, for logarithmic ramps, the signs of start and end are tested in the worker,
// after the count and array tests here.
errnum RampWithRampType(int64_t n, intnum excludeEnd, intnum rampType, floatnum* out, floatnum start,
                        floatnum end) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(out, n)) return kMissingArray;
    return RampGen(Narrow(n), excludeEnd, rampType, out, start, end);
}

errnum Triangle(int64_t n, floatnum* out, floatnum amplitude) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(out, n)) return kMissingArray;
    return TriangleGen(Narrow(n), out, amplitude);
}
