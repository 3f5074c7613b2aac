// The spectrum exports: the count range test, missing arrays, then one
// worker.
#include <initializer_list>

#include "common/status.h"
#include "spectrum/single_tone.h"
#include "spectrum/spectrum.h"

using namespace kozeb;

errnum FFTSpectrumMagPhase(floatnum* x, int64_t n, intnum window, intnum onesided, intnum dB, intnum degrees,
                           intnum unwrap, floatnum* mag, floatnum* phase, int32_t* count, floatnum winParam) {
    if (!CountsFit(n)) {
        if (count) *count = 0;
        return kOverflow;
    }
    if (!x || !mag || !phase || !count) return kMissingArray;
    return FFTSpectrumMagPhaseImpl(x, static_cast<sizenum>(n), window, onesided, dB, degrees, unwrap, mag, phase,
                                   count, winParam);
}

errnum SpectralAverage(floatnum* spec, int64_t n, intnum reset, intnum mode, floatnum* history, int32_t averages,
                       int32_t* count, int32_t* index, floatnum* out) {
    // The history holds n * averages values: that product is what must fit.
    int64_t values = 0;
    if (!CheckedProduct64(n, averages, &values) || !CountsFit(values)) return kOverflow;
    if (!spec || !history || !count || !index) return kMissingArray;
    // With averages >= 1 the product bounds n; a count that still does not fit
    // comes with averages < 1, which the worker refuses with the same status.
    if (!CountsFit(n)) return kSamplesNotPositive;
    return SpectralAverageImpl(spec, static_cast<sizenum>(n), reset, mode, history, averages, count, index, out);
}

errnum ConvertToLogScale(floatnum* x, int64_t n) {
    if (!CountsFit(n)) return kOverflow;
    if (!x) return kMissingArray;
    return ConvertToLogScaleImpl(x, static_cast<sizenum>(n));
}

errnum SingleToneInfo(const floatnum* x, int64_t n, const ToneSearchRange* range, floatnum* frequency,
                      floatnum* amplitude, floatnum* phase, floatnum dt) {
    if (!CountsFit(n)) {
        for (floatnum* output : {frequency, amplitude, phase}) {
            if (output) *output = 0.0;
        }
        return kOverflow;
    }
    if (!x || !frequency || !amplitude || !phase) return kMissingArray;
    return SingleToneAnalysis(x, static_cast<sizenum>(n), range, frequency, amplitude, phase, dt);
}
