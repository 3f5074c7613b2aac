// Every state-level, transition, extremes, averaging and cross-point export
// fed bad counts, missing arrays and out-of-range settings: the status its
// contract names, in the order the tests are made, and what it leaves in the
// caller's outputs. Then non-finite samples and huge numbers: a status, never
// a crash or a read outside the waveform.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "ko_zeb.h"

namespace {

// One step past each end of the 32-bit range: 2147483648 here and -2147483649 on the next line.
// The table expects -20046 when a count, histogram size or transition number has such a value,
// whereas INT32_MAX as a transition number gets through that test and ends in -20310.
constexpr int64_t kTooBig = int64_t{1} << 31;
constexpr int64_t kTooSmall = -(int64_t{1} << 31) - 1;
// Must differ from 0.0, the value of a cleared output, or untouched and zeroed slots could not be
// told apart. 7.0 is exact in binary, so plain equality is enough.
constexpr double kSentinel = 7.0;
// Must differ from the counts the cross-point cases expect from a call, 0 and 2.
constexpr int32_t kCountSentinel = 77;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What a failing call leaves in its outputs.
enum class Outputs { Untouched, Zeroed };

// The outputs of a single call, filled with sentinels beforehand so that any write shows. out has
// 21 slots because TransitionMeasurement, the widest export here, fills that many; narrower
// exports use the first few and the rest act as guards.
struct Call {
    std::array<double, 21> out;
    int32_t count = kCountSentinel;
    // The length 4 equals the capacity passed with these lists to CrossPointAll. Parentheses
    // matter: braces would build a two-element vector holding 4 and 7.
    std::vector<double> list = std::vector<double>(4, kSentinel);
    std::vector<double> list2 = std::vector<double>(4, kSentinel);
    Call() { out.fill(kSentinel); }
    // The index is not checked, so it must stay within 0 to 20. The pointer is good only while
    // this Call lives.
    double* o(int i) { return &out[i]; }
};

// A rising edge, then a falling one.
const std::vector<double> kPulse = {0, 0, 0, 1, 1, 1, 0, 0};
// Eight equal samples, written with parentheses because {8, 0.25} would be a two-sample waveform
// that is not flat. The level search alone accepts a constant waveform by peaks, with amplitude 0,
// but Transition must answer -20309 for method 1 as well as for method 0.
const std::vector<double> kFlat(8, 0.25);

// Puts the varying arguments in one short list and fixes the others at zero. missingOutput exists
// because o() cannot yield a null pointer; it replaces the last output only.
errnum Transition(Call& c, const double* y, int64_t n, intnum polarity, int64_t k, intnum method, int64_t bins,
                  double dt, double refLow, double refMid, double refHigh, bool missingOutput = false) {
    // Each output gets its own slot, so a single one that an error path forgets to clear still
    // reads 7 and fails by its index.
    return TransitionMeasurement(y, n, polarity, k, 0, method, bins, c.o(0), c.o(1), c.o(2), c.o(3), c.o(4), c.o(5),
                                 c.o(6), c.o(7), c.o(8), c.o(9), c.o(10), c.o(11), c.o(12), c.o(13), c.o(14),
                                 c.o(15), c.o(16), c.o(17), c.o(18), c.o(19), missingOutput ? nullptr : c.o(20), 0,
                                 dt, refLow, refMid, refHigh);
}

// One row of the table: a call that must fail, the status it must return and the state of out[]
// afterwards. The call receives its Call from the test, so rows share no state and may stand in
// any order.
struct BadCall {
    const char* what;
    std::function<errnum(Call&)> call;
    errnum status;
    int outputs;  // how many of out[] the export has
    // Zeroed covers just the first `outputs` slots. With Untouched the number plays no part, since
    // all 21 slots must keep the sentinel.
    Outputs cleared;
};

// Only eight samples lie behind this pointer. Rows that pair it with a count of 2^31 therefore
// also need the count to be refused before any sample is read.
const double* Y() { return kPulse.data(); }

// Rows with several bad arguments pin the order of the tests. "StateLevels histSize 0 before n 0"
// also has a null waveform and method 9, yet must give -20317; the level search on its own reports
// n first, as -20312, so the export has to check the size before calling it. When adding a row for
// a single status, keep its other arguments valid.
const BadCall kBadCalls[] = {
    // StateLevels: n, histSize (-20046), histSize <= 0, allocation, then the level search.
    {"StateLevels n too big", [](Call& c) { return StateLevels(Y(), kTooBig, 0, 10, c.o(0), c.o(1), c.o(2), c.o(3)); },
     -20046, 4, Outputs::Zeroed},
    {"StateLevels histSize too small",
     [](Call& c) { return StateLevels(Y(), 8, 0, kTooSmall, c.o(0), c.o(1), c.o(2), c.o(3)); }, -20046, 4,
     Outputs::Zeroed},
    {"StateLevels histSize 0 before n 0",
     [](Call& c) { return StateLevels(nullptr, 0, 9, 0, c.o(0), c.o(1), c.o(2), c.o(3)); }, -20317, 4,
     Outputs::Zeroed},
    {"StateLevels n 0", [](Call& c) { return StateLevels(Y(), 0, 0, 10, c.o(0), c.o(1), c.o(2), c.o(3)); }, -20312,
     4, Outputs::Zeroed},
    {"StateLevels n -1", [](Call& c) { return StateLevels(Y(), -1, 0, 10, c.o(0), c.o(1), c.o(2), c.o(3)); }, -20312,
     4, Outputs::Zeroed},
    {"StateLevels no waveform",
     [](Call& c) { return StateLevels(nullptr, 8, 0, 10, c.o(0), c.o(1), c.o(2), c.o(3)); }, -20312, 4,
     Outputs::Zeroed},
    {"StateLevels method 3", [](Call& c) { return StateLevels(Y(), 8, 3, 10, c.o(0), c.o(1), c.o(2), c.o(3)); },
     -20316, 4, Outputs::Zeroed},
    {"StateLevels flat", [](Call& c) { return StateLevels(kFlat.data(), 8, 2, 10, c.o(0), c.o(1), c.o(2), c.o(3)); },
     -20309, 4, Outputs::Zeroed},
    {"StateLevels no amplitude output",
     [](Call& c) { return StateLevels(Y(), 8, 0, 10, c.o(0), c.o(1), nullptr, c.o(3)); }, -20003, 4,
     Outputs::Untouched},
    // MaxMinMeas: -20046 writes nothing; the level search zeros.
    {"MaxMinMeas n too big", [](Call& c) { return MaxMinMeas(Y(), kTooBig, c.o(0), c.o(1), c.o(2)); }, -20046, 3,
     Outputs::Untouched},
    {"MaxMinMeas n 0", [](Call& c) { return MaxMinMeas(Y(), 0, c.o(0), c.o(1), c.o(2)); }, -20312, 3,
     Outputs::Zeroed},
    {"MaxMinMeas no waveform", [](Call& c) { return MaxMinMeas(nullptr, 8, c.o(0), c.o(1), c.o(2)); }, -20312, 3,
     Outputs::Zeroed},
    {"MaxMinMeas no low output", [](Call& c) { return MaxMinMeas(Y(), 8, c.o(0), nullptr, c.o(2)); }, -20003, 3,
     Outputs::Untouched},
    // MaxMinMeasWithTime: -20046 writes nothing, n <= 0 zeros.
    {"MaxMinMeasWithTime n too big",
     [](Call& c) { return MaxMinMeasWithTime(Y(), kTooBig, c.o(0), c.o(1), c.o(2), c.o(3), c.o(4), 0, 1); }, -20046,
     5, Outputs::Untouched},
    {"MaxMinMeasWithTime n 0",
     [](Call& c) { return MaxMinMeasWithTime(Y(), 0, c.o(0), c.o(1), c.o(2), c.o(3), c.o(4), 0, 1); }, -20312, 5,
     Outputs::Zeroed},
    {"MaxMinMeasWithTime n -3",
     [](Call& c) { return MaxMinMeasWithTime(Y(), -3, c.o(0), c.o(1), c.o(2), c.o(3), c.o(4), 0, 1); }, -20312, 5,
     Outputs::Zeroed},
    {"MaxMinMeasWithTime no waveform",
     [](Call& c) { return MaxMinMeasWithTime(nullptr, 8, c.o(0), c.o(1), c.o(2), c.o(3), c.o(4), 0, 1); }, -20003, 5,
     Outputs::Untouched},
    {"MaxMinMeasWithTime no min time",
     [](Call& c) { return MaxMinMeasWithTime(Y(), 8, c.o(0), c.o(1), c.o(2), c.o(3), nullptr, 0, 1); }, -20003, 5,
     Outputs::Untouched},
    // AverageWfms writes nothing on any failure.
    {"AverageWfms records too big", [](Call& c) { return AverageWfms(Y(), kTooBig, 2, c.o(0)); }, -20046, 21,
     Outputs::Untouched},
    {"AverageWfms n too small", [](Call& c) { return AverageWfms(Y(), 2, kTooSmall, c.o(0)); }, -20046, 21,
     Outputs::Untouched},
    {"AverageWfms records 0", [](Call& c) { return AverageWfms(Y(), 0, 2, c.o(0)); }, -20003, 21,
     Outputs::Untouched},
    {"AverageWfms n -1", [](Call& c) { return AverageWfms(Y(), 2, -1, c.o(0)); }, -20003, 21, Outputs::Untouched},
    {"AverageWfms no input", [](Call& c) { return AverageWfms(nullptr, 2, 2, c.o(0)); }, -20003, 21,
     Outputs::Untouched},
    {"AverageWfms no output", [](Call&) { return AverageWfms(Y(), 2, 2, nullptr); }, -20003, 21, Outputs::Untouched},
    // CrossPoint: every error zeros time, value and found.
    {"CrossPoint n too big",
     [](Call& c) { return CrossPoint(Y(), Y(), kTooBig, c.o(0), c.o(1), &c.count, 0, 1, 0); }, -20046, 2,
     Outputs::Zeroed},
    {"CrossPoint n 0", [](Call& c) { return CrossPoint(Y(), Y(), 0, c.o(0), c.o(1), &c.count, 0, 0, 0); }, -20312, 2,
     Outputs::Zeroed},
    {"CrossPoint dt 0 before the waveforms",
     [](Call& c) { return CrossPoint(nullptr, nullptr, 8, c.o(0), c.o(1), &c.count, 0, 0, 0); }, -20315, 2,
     Outputs::Zeroed},
    {"CrossPoint no second waveform",
     [](Call& c) { return CrossPoint(Y(), nullptr, 8, c.o(0), c.o(1), &c.count, 0, 1, 0); }, -20312, 2,
     Outputs::Zeroed},
    {"CrossPoint no found output", [](Call& c) { return CrossPoint(Y(), Y(), 8, c.o(0), c.o(1), nullptr, 0, 1, 0); },
     -20003, 2, Outputs::Untouched},
    // TransitionMeasurement: n, transition, histSize (-20046), histSize <= 0,
    // allocation, transition <= 0, the level search, references, edges.
    {"Transition n too big",
     [](Call& c) { return Transition(c, Y(), kTooBig, 1, 1, 0, 10, 1, 0.1, 0.5, 0.9); }, -20046, 21,
     Outputs::Zeroed},
    {"Transition number too big",
     [](Call& c) { return Transition(c, Y(), 8, 1, kTooBig, 0, 10, 1, 0.1, 0.5, 0.9); }, -20046, 21,
     Outputs::Zeroed},
    {"Transition histSize too small",
     [](Call& c) { return Transition(c, Y(), 8, 1, 1, 0, kTooSmall, 1, 0.1, 0.5, 0.9); }, -20046, 21,
     Outputs::Zeroed},
    {"Transition histSize 0 before transition 0",
     [](Call& c) { return Transition(c, Y(), 8, 1, 0, 0, 0, 1, 0.1, 0.5, 0.9); }, -20317, 21, Outputs::Zeroed},
    {"Transition 0 before n 0", [](Call& c) { return Transition(c, nullptr, 0, 1, 0, 0, 10, 0, 0.1, 0.5, 0.9); },
     -20323, 21, Outputs::Zeroed},
    {"Transition -1", [](Call& c) { return Transition(c, Y(), 8, 1, -1, 0, 10, 1, 0.1, 0.5, 0.9); }, -20323, 21,
     Outputs::Zeroed},
    {"Transition n 0 before dt", [](Call& c) { return Transition(c, Y(), 0, 1, 1, 0, 10, 0, 0.1, 0.5, 0.9); },
     -20312, 21, Outputs::Zeroed},
    {"Transition dt 0 before the waveform",
     [](Call& c) { return Transition(c, nullptr, 8, 1, 1, 0, 10, 0, 0.1, 0.5, 0.9); }, -20315, 21,
     Outputs::Zeroed},
    {"Transition no waveform", [](Call& c) { return Transition(c, nullptr, 8, 1, 1, 0, 10, 1, 0.1, 0.5, 0.9); },
     -20312, 21, Outputs::Zeroed},
    {"Transition method -1", [](Call& c) { return Transition(c, Y(), 8, 1, 1, -1, 10, 1, 0.1, 0.5, 0.9); }, -20316,
     21, Outputs::Zeroed},
    {"Transition flat", [](Call& c) { return Transition(c, kFlat.data(), 8, 1, 1, 0, 10, 1, 0.1, 0.5, 0.9); },
     -20309, 21, Outputs::Zeroed},
    {"Transition flat by peaks",
     [](Call& c) { return Transition(c, kFlat.data(), 8, 1, 1, 1, 10, 1, 0.1, 0.5, 0.9); }, -20309, 21,
     Outputs::Zeroed},
    {"Transition middle above high",
     [](Call& c) { return Transition(c, Y(), 8, 1, 1, 0, 10, 1, 0.1, 0.95, 0.9); }, -20313, 21, Outputs::Zeroed},
    {"Transition low equals high", [](Call& c) { return Transition(c, Y(), 8, 1, 1, 0, 10, 1, 0.5, 0.5, 0.5); },
     -20313, 21, Outputs::Zeroed},
    {"Transition polarity 2", [](Call& c) { return Transition(c, Y(), 8, 2, 1, 0, 10, 1, 0.1, 0.5, 0.9); }, -20310,
     21, Outputs::Zeroed},
    {"Transition second rising edge",
     [](Call& c) { return Transition(c, Y(), 8, 1, 2, 0, 10, 1, 0.1, 0.5, 0.9); }, -20310, 21, Outputs::Zeroed},
    {"Transition largest number on a short waveform",
     [](Call& c) { return Transition(c, Y(), 8, 1, INT32_MAX, 0, 10, 1, 0.1, 0.5, 0.9); }, -20310, 21,
     Outputs::Zeroed},
    {"Transition missing output",
     [](Call& c) { return Transition(c, Y(), 8, 1, 1, 0, 10, 1, 0.1, 0.5, 0.9, true); }, -20003, 21,
     Outputs::Untouched},
};

TEST(MeasurementArguments, StatusesAndOutputs) {
    for (const BadCall& bad : kBadCalls) {
        // All rows fail at the same EXPECT lines, so the row's name is what identifies the failing
        // call.
        SCOPED_TRACE(bad.what);
        // Built anew for each row: zeros left by an earlier row would break an Untouched row and
        // let a Zeroed row pass without any write.
        Call c;
        EXPECT_EQ(bad.call(c), bad.status);
        // Runs over all 21 slots, not just those the export has, to catch writes beyond its own
        // outputs.
        for (int i = 0; i < 21; ++i) {
            // For "StateLevels n 0", with 4 outputs and Zeroed, slots 0 to 3 must be 0.0 and slots
            // 4 to 20 must still be 7.
            const bool cleared = bad.cleared == Outputs::Zeroed && i < bad.outputs;
            EXPECT_EQ(c.out[i], cleared ? 0.0 : kSentinel) << "output " << i;
        }
    }
}

// Kept apart from the table because the expected count varies by case: 0 after a refused argument,
// the sentinel when no count pointer is given, and the real number of crossings when only the
// capacity is bad. The lists must stay unwritten throughout.
TEST(MeasurementArguments, CrossPointAllCountOnErrors) {
    struct Case {
        const char* what;
        std::function<errnum(Call&)> call;
        errnum status;
        int32_t count;
    };
    const double* a = Y();
    const Case cases[] = {
        {"n too big", [a](Call& c) { return CrossPointAll(a, a, kTooBig, c.list.data(), c.list2.data(), 4, &c.count, 0, 1); }, -20046, 0},
        {"n 0", [a](Call& c) { return CrossPointAll(a, a, 0, c.list.data(), c.list2.data(), 4, &c.count, 0, 1); }, -20312, 0},
        {"dt -1 before the waveforms", [](Call& c) { return CrossPointAll(nullptr, nullptr, 8, c.list.data(), c.list2.data(), 4, &c.count, 0, -1); }, -20315, 0},
        {"no first waveform", [a](Call& c) { return CrossPointAll(nullptr, a, 8, c.list.data(), c.list2.data(), 4, &c.count, 0, 1); }, -20312, 0},
        {"no value list", [a](Call& c) { return CrossPointAll(a, a, 8, c.list.data(), nullptr, 4, &c.count, 0, 1); }, -20003, 0},
        {"no count", [a](Call& c) { return CrossPointAll(a, a, 8, c.list.data(), c.list2.data(), 4, nullptr, 0, 1); }, -20003, kCountSentinel},
        {"negative capacity", [](Call& c) {
             // The pulse passes 0.5 twice, between samples 2 and 3 going up and between 5 and 6
             // coming down, which gives the expected count of 2.
             const double b[] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
             // The crossings are still counted although the capacity is refused, so a caller can
             // learn the size it needs. Null lists do not lead to -20003 here, unlike the missing
             // value list with capacity 4.
             return CrossPointAll(Y(), b, 8, nullptr, nullptr, -3, &c.count, 0, 1); }, -20170, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Call c;
        EXPECT_EQ(k.call(c), k.status);
        EXPECT_EQ(c.count, k.count);
        EXPECT_EQ(c.list, std::vector<double>(4, kSentinel));
        EXPECT_EQ(c.list2, std::vector<double>(4, kSentinel));
    }
}

// Waveforms with NaN and infinite samples at the start, inside and at the
// end; each export returns a status (any) and reads only the samples given.
TEST(MeasurementArguments, NonFiniteSamplesNeverCrash) {
    // Position matters for NaN: as the first sample it makes both extremes NaN, while later ones
    // leave the extremes alone. Infinite samples make the range infinite, and two of the waves
    // hold no finite sample at all.
    const std::vector<std::vector<double>> waves = {
        {kNaN, 0, 0, 1, 1, 0, 0},      {0, 0, kNaN, 1, 1, kNaN, 0},   {0, 0, 1, 1, 0, 0, kNaN},
        {kInf, 0, 0, 1, 1, 0, -kInf},  {0, kInf, 0, -kInf, 1, 0, 1},  {kNaN, kNaN, kNaN},
        {0, 0.5, kNaN, 0.5, 1, kNaN, 0}, {-kInf, kInf, -kInf, kInf},
    };
    for (const auto& wave : waves) {
        const std::vector<double> y = wave;  // exactly sized: a read past the end is caught by the sanitizer
        const int64_t n = static_cast<int64_t>(y.size());
        // Methods 0, 1 and 2 are histogram, peaks and automatic, so every way of finding the
        // levels meets each wave.
        for (intnum method : {0, 1, 2}) {
            for (intnum polarity : {0, 1}) {
                for (int64_t k : {1, 2}) {
                    Call c;
                    const errnum s = Transition(c, y.data(), n, polarity, k, method, 10, 1, 0.1, 0.5, 0.9);
                    // Negative statuses are errors and must leave zeros. Zero or a positive
                    // warning such as 20021 counts as a result, whose values may be NaN here, so
                    // they are not compared.
                    if (s < 0) {
                        for (double v : c.out) EXPECT_EQ(v, 0.0);
                    }
                }
            }
            Call c;
            StateLevels(y.data(), n, method, 10, c.o(0), c.o(1), c.o(2), c.o(3));
        }
        // One Call can serve all the exports below, since nothing it holds is compared; returning
        // without a bad read is the whole test.
        Call c;
        MaxMinMeas(y.data(), n, c.o(0), c.o(1), c.o(2));
        MaxMinMeasWithTime(y.data(), n, c.o(0), c.o(1), c.o(2), c.o(3), c.o(4), 0, 1);
        std::vector<double> other(y.size(), 0.5), out(y.size());
        // A single record, so exactly n samples are read and n written, matching the sizes of y
        // and out.
        AverageWfms(y.data(), 1, n, out.data());
        // The capacity must not exceed the four elements of each list. The fifth wave changes
        // sides of 0.5 five times, so there can be more crossings than room.
        CrossPointAll(y.data(), other.data(), n, c.list.data(), c.list2.data(), 4, &c.count, 0, 1);
        // With seven samples, -1 and 100 lie outside the positions 0 to 6 and 3 lies inside; for
        // the three-sample wave 3 is already past the end. Every ordered comparison with the NaN
        // target is false, so a search for the nearest crossing must cope with never finding a
        // better one.
        for (double target : {-1.0, 3.0, 100.0, kNaN}) {
            CrossPoint(y.data(), other.data(), n, c.o(0), c.o(1), &c.count, 0, 1, target);
        }
    }
}

}  // namespace
