// Status codes the library returns, and the conventions every exported routine
// shares: the 64-bit count range test and the guard that keeps C++ exceptions
// from crossing the C interface.
#pragma once

#include <cstdint>
#include <new>

#include "ko_zeb.h"

namespace kozeb {

// The codes in use across the library, named after what they report.
enum Status : errnum {
    kSuccess = 0,
    kSparseStateBin = 20021,          // warning: a state level from a bin with < 5% of the samples
    kPartialMeasurement = 20354,      // warning: only a partial pulse or digital measurement
    kNoMemory = -20001,               // "There is not enough memory ..."
    kSamplesNotPositive = -20003,     // "The number of samples must be > 0."
    kMissingArray = -20003,           // a required array or result pointer is NULL (same code)
    kSamplesNegative = -20004,        // count < 0 where 0 is allowed
    kSamplesBelowOne = -20005,        // "The number of samples must be >= 1."
    kSamplesBelowTwo = -20006,        // "The number of samples must be >= 2."
    kSamplesBelowThree = -20007,      // "The number of samples must be >= 3."
    kTooFewSamples = -20008,
    kDtNotPositive = -20016,
    kIndexOutOfRange = -20017,        // "The following condition must be met:  0 <= index < samples."
    kCutoffOutOfRange = -20020,       // "The cut-off frequency, fc, must meet: ..."
    kOrderNotPositive = -20021,       // "The order must be > 0."
    kBandEdgesInvalid = -20023,       // "... 0 < f_low <= f_high <= fs/2."
    kRippleNotPositive = -20024,
    kAttenuationNotPositive = -20025,
    kFinalNotPositive = -20027,       // exponential window ending at a value <= 0
    kAttenuationNotAboveRipple = -20028,
    kMatrixSingular = -20041,
    kOverflow = -20046,               // a count outside the 32-bit range
    kXValuesNotDistinct = -20049,
    kBadDimensions = -20058,
    kDivideByZero = -20060,
    kInvalidSelection = -20061,
    kIterationLimit = -20062,         // "The maximum number of iterations was exceeded."
    kInvalidPolynomial = -20063,
    kBadFilterRecord = -20066,        // "The information in IIR filter structure is not correct."
    kInvalidInputValues = -20068,
    kTableLengthDiffers = -20070,     // an FFT plan of another length ("Matrices must have the same size.")
    kNotPositiveDefinite = -20071,
    kTimesNotAscending = -20077,      // "The time points are not in ascending order."
    kTopNotAboveBase = -20101,        // "Parameter must meet the condition Top > Base"
    kNanInput = -20104,
    kPolynomialAllZeros = -20111,
    kFftSizeNotPositive = -20115,
    kNoFeasibleSolution = -20116,
    kNotPositive = -20140,            // "The number is negative or zero."
    kListTooShort = -20170,
    kNotEnoughCrossings = -20308,     // "Not enough crosspoints and cycles ..."
    kAmplitudeZero = -20309,          // "The waveform amplitude is zero."
    kNotEnoughEdges = -20310,         // "Not enough edge times and cycles ..."
    kNoSpace = -20311,
    kNoWaveform = -20312,
    kReferenceOrder = -20313,         // "Expected high reference level >= middle ... >= low ..."
    kWaveformDtNotPositive = -20315,  // "The dt of waveform <= 0.0."
    kInvalidLevelMethod = -20316,     // state-level method other than 0, 1, 2
    kHistogramSizeNotPositive = -20317,
    kPeriodTooShort = -20319,         // "The period of waveform is too short."
    kInvalidEdgeNumber = -20323,      // "Invalid number of edge times."
    kInfiniteSlope = -20326,          // "The slope is infinite."
    kNullReferences = -20331,
    kAlgorithmFailure = -20999,
    kOddBandOrder = -24032,           // odd order of a band-pass or band-stop filter (no message)
};

// True when a 64-bit count fits a sizenum; counts that do not fit make an
// export return kOverflow before anything else is tested.
constexpr bool FitsSizenum(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

// The range test of an export: every listed count must fit a sizenum.
template <class... Counts>
constexpr bool CountsFit(Counts... counts) {
    return (FitsSizenum(static_cast<int64_t>(counts)) && ...);
}

// The test that follows the range test: an array is missing when it is NULL
// while its count gives it at least one element (an empty array may be NULL).
constexpr bool ArrayMissing(const void* array, int64_t elements) {
    return array == nullptr && elements > 0;
}

// a*b in 64 bits; false when the exact product does not fit.
inline bool CheckedProduct64(int64_t a, int64_t b, int64_t* product) {
    return !__builtin_mul_overflow(a, b, product);
}

// Runs a worker that may allocate through the C++ runtime and turns any
// exception into a status: an exception never crosses the C interface.
template <class Worker>
errnum NoThrow(Worker&& worker) noexcept {
    try {
        return worker();
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (...) {
        return kAlgorithmFailure;
    }
}

}  // namespace kozeb
