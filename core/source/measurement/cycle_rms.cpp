/*
 * Computes mean and RMS over whole cycles of a waveform, in one pass of pairwise sums. The
 * one-cycle path takes its span from PulseAnalysis; the all-cycles path gets the reference levels
 * first, then runs its own crossing search at the middle level. Both round the span to sample
 * indices, hold it inside the waveform and hand it to MeanAndRMS. The public functions wrap these
 * paths and reset the result and the reference levels on any error, so partly filled values do not
 * reach the caller.
 */
#include "measurement/cycle_rms.h"

#include <cmath>

#include "common/memory.h"
#include "common/status.h"
#include "measurement/area_sums.h"
#include "measurement/crossings.h"
#include "measurement/pulse_analysis.h"

namespace kozeb {
namespace {

// The sums of the samples and of their squares, taken in one pass.
struct SumAndSquares {
    double sum = 0.0, squares = 0.0;
    // PairwiseSum adds terms into its lanes with this operator and joins lanes and halves with the
    // one below.
    SumAndSquares& operator+=(const SumAndSquares& other) {
        sum += other.sum;
        squares += other.squares;
        return *this;
    }
    SumAndSquares operator+(const SumAndSquares& other) const { return SumAndSquares(*this) += other; }
};

// A sample index from a computed position, held to 0 .. n: a position that is
// not a number gives 0, so that a span from positions that samples or times
// that are not finite have spoiled never reaches outside the waveform.
int64_t IndexWithin(double position, sizenum n) {
    // Written as a negated comparison because every comparison with NaN is false, which sends NaN
    // here as well.
    if (!(position > 0.0)) return 0;
    // Must come before the cast, since converting a double beyond the range of int64_t is
    // undefined.
    if (position >= static_cast<double>(n)) return n;
    return static_cast<int64_t>(position);
}

errnum OneCycle(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method, intnum refUnits,
                floatnum t0, floatnum dt, sizenum k, ReferenceLevels* refs, CycleResult* result) {
    PulseResult pulse;
    const PulseSearch search{k, kAnyPulse, false, false};
    const errnum status = PulseAnalysis(y, n, histSize, hist, method, refUnits, t0, dt, search, refs, &pulse);
    if (status < 0) return status;
    // Half the width before the centre is the leading crossing of the pulse, where the cycle
    // begins.
    result->cycleStart = pulse.centre - 0.5 * pulse.width;
    result->cycleEnd = result->cycleStart + pulse.period;

    const double samples = std::trunc(pulse.period / dt + 0.5);
    // A period under half a sample rounds to 0, and a NaN fails this test too. A period of 2.6
    // samples becomes 3.
    if (!(samples >= 1.0)) return kPeriodTooShort;
    const int64_t length = IndexWithin(samples, n);
    int64_t first = IndexWithin(std::trunc((result->cycleStart - t0) / dt + 0.5), n);
    // Near the end the span is moved back rather than shortened, so it still averages a full
    // period. With n = 100, length 30 and first 80, it starts at 70. As length is at most n, first
    // cannot become negative.
    if (first + length > n) first = n - length;
    MeanAndRMS(static_cast<sizenum>(first), static_cast<sizenum>(first + length), y, &result->rms, &result->mean);
    return status;
}

errnum AllCycles(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method, intnum refUnits,
                 floatnum t0, floatnum dt, ReferenceLevels* refs, CycleResult* result) {
    double halfWidth = 0.0;
    const errnum levels = PulseReferences(y, n, histSize, hist, method, refUnits, dt, refs, &halfWidth);
    if (levels < 0) return levels;
    if (y == nullptr) return kNoWaveform;

    // A list that cannot grow ends the search with no crossings.
    LevelCrossing* block = nullptr;
    sizenum count = 0;
    // The offset t0 is added to sample indices here, so positions are not times yet; t0 is taken
    // off again below before scaling by dt.
    if (FindLevelCrossings(y, n, &block, 0, &count, 0, t0, refs->middle, halfWidth) < 0) count = 0;
    const Buffer<LevelCrossing> list(block);
    // Neighbouring cycles share a crossing, so m cycles need 2m + 1 of them. Five crossings give 2
    // cycles, six also give 2 with the last unused, and none gives -1 / 2 = 0.
    const sizenum cycles = (count - 1) / 2;
    if (cycles <= 0) return kNotEnoughCrossings;
    const double start = list[0].position, end = list[2 * static_cast<int64_t>(cycles)].position;
    const int64_t first = IndexWithin(std::trunc(start - t0 + 0.5), n);
    const int64_t last = IndexWithin(std::trunc(end - t0 + 0.5), n);
    // Both ends are rounded to the nearest sample and last is exclusive, so equal indices would
    // leave MeanAndRMS dividing by zero.
    if (last <= first) return kPeriodTooShort;
    result->cycles = cycles;
    result->cycleStart = (start - t0) * dt + t0;
    result->cycleEnd = (end - t0) * dt + t0;
    MeanAndRMS(static_cast<sizenum>(first), static_cast<sizenum>(last), y, &result->rms, &result->mean);
    // Of the non-negative statuses of PulseReferences, only the sparse bin warning is passed on.
    return levels == kSparseStateBin ? kSparseStateBin : kSuccess;
}

}  // namespace

// The caller must ensure end > first and a range inside y; neither is checked here.
void MeanAndRMS(sizenum first, sizenum end, const floatnum* y, floatnum* rms, floatnum* mean) {
    const int64_t count = static_cast<int64_t>(end) - first;
    const SumAndSquares total =
        PairwiseSum<SumAndSquares>(first, count, [y](int64_t i) { return SumAndSquares{y[i], y[i] * y[i]}; });
    *mean = total.sum / static_cast<double>(count);
    *rms = std::sqrt(total.squares / static_cast<double>(count));
}

errnum CycleRMSOneCycle(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                        intnum refUnits, floatnum t0, floatnum dt, sizenum k, ReferenceLevels* refs,
                        CycleResult* result) {
    *result = CycleResult();
    const errnum status = OneCycle(y, n, histSize, hist, method, refUnits, t0, dt, k, refs, result);
    // Warnings are not negative, so they keep their results.
    if (status < 0) {
        *result = CycleResult();
        *refs = ReferenceLevels();
    }
    return status;
}

errnum CycleRMSAllCycles(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                         intnum refUnits, floatnum t0, floatnum dt, ReferenceLevels* refs, CycleResult* result) {
    *result = CycleResult();
    const errnum status = AllCycles(y, n, histSize, hist, method, refUnits, t0, dt, refs, result);
    if (status < 0) {
        *result = CycleResult();
        *refs = ReferenceLevels();
    }
    return status;
}

}  // namespace kozeb
