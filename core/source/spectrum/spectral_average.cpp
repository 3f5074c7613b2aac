// Exponential averaging and peak hold over a history of spectra that the
// caller keeps: rows of n values, a count of rows in use and the row of the
// newest spectrum.
#include <cstring>

#include "spectrum/spectrum.h"

namespace kozeb {
namespace {

// out[i] = (average[i] (N - 1) + spec[i]) / N, which becomes the new average.
void ExponentialAverage(const double* spec, sizenum n, int32_t averages, double* average, double* out) {
    const double older = static_cast<double>(averages - 1);
    const double weight = 1.0 / static_cast<double>(averages);
    for (sizenum i = 0; i < n; ++i) {
        const double value = (average[i] * older + spec[i]) * weight;
        out[i] = value;
        average[i] = value;
    }
}

// out = the element-wise maximum of rows 0..rows-1, started from row 0: a
// later row's value replaces the running maximum unless that is greater, so a
// NaN in a later row is carried on.
void PeakOfRows(const double* history, sizenum n, int32_t rows, double* out) {
    std::memmove(out, history, static_cast<size_t>(n) * sizeof(double));
    for (int32_t r = 1; r < rows; ++r) {
        const double* row = history + static_cast<int64_t>(r) * n;
        for (sizenum i = 0; i < n; ++i) out[i] = out[i] > row[i] ? out[i] : row[i];
    }
}

}  // namespace

errnum SpectralAverageImpl(double* spec, sizenum n, intnum reset, intnum mode, double* history,
                           int32_t averages, int32_t* count, int32_t* index, double* out) {
    if (averages < 1 || n < 1) return kSamplesNotPositive;
    const size_t rowBytes = static_cast<size_t>(n) * sizeof(double);
    if (reset) {
        std::memset(history, 0, rowBytes * static_cast<size_t>(averages));
        if (mode != 0 && mode != 1) return kInvalidSelection;
        if (out) std::memmove(out, spec, rowBytes);
        *count = 1;
        *index = 0;
        std::memmove(history, spec, rowBytes);
        return kSuccess;
    }
    *count = *count < averages ? *count + 1 : averages;
    double* result = out ? out : spec;
    if (mode == 0) {
        ExponentialAverage(spec, n, averages, history, result);
        return kSuccess;
    }
    if (mode != 1) return kInvalidSelection;
    // The ring position is the caller's: one outside the history is refused
    // before anything is written.
    if (*index < 0 || *index >= averages) return kIndexOutOfRange;
    *index = (*index + 1) % averages;
    std::memmove(history + static_cast<int64_t>(*index) * n, spec, rowBytes);
    PeakOfRows(history, n, *count, result);
    return kSuccess;
}

}  // namespace kozeb
