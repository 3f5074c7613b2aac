// Bad arguments to the pulse, cycle, edge-time, setup-time, area, digital
// timing and excursion peak exports: each status in the order the routine
// tests them, and what the call leaves in the caller's outputs. Then samples
// and times that are not finite: every call returns, and none reads outside
// the waveform (the sanitizer build checks the reads).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "ko_zeb.h"

namespace {

// One above the largest 32-bit signed value. The 64-bit arguments of the exports are expected to
// be refused with -20046 when they do not fit 32 bits. The table tries this value and -kTooBig -
// 1, one below the smallest 32-bit value, so both ends of the range are tested at their first
// refused number.
constexpr int64_t kTooBig = int64_t{1} << 31;
// Must differ from 0 and NaN, the two values a failing call may write, or an untouched output
// could not be told from a cleared one.
constexpr double kSentinel = -777.0;
constexpr int32_t kCountSentinel = -777;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Every slot starts at a sentinel, so the test can tell which ones a call wrote. PulseMeasurement
// needs all twelve doubles; the other exports get a prefix of d, and the slots after it show a
// write too far. The two lists hold four entries, the capacity that the peak rows pass, so a row
// with a larger capacity needs longer arrays.
struct Outputs {
    double d[12];
    int32_t count = kCountSentinel;
    int32_t indices[4] = {-7, -7, -7, -7};
    double values[4] = {-7, -7, -7, -7};
    Outputs() {
        for (double& v : d) v = kSentinel;
    }
};

// Inputs: a square wave of four periods, a flat waveform, logic states.
struct Inputs {
    // wave is filled by the constructor: 0 for samples 0 to 4, 1 for 5 to 9, and so on. At level
    // 0.5 it rises at 4.5, 14.5, 24.5 and 34.5 and falls at 9.5, 19.5 and 29.5. That makes four
    // rising edges but only three complete high pulses, because the last one never falls. The rows
    // "edge b 5 of 4" and "pulse k 4 of 3" depend on these counts.
    std::vector<double> wave, flat = std::vector<double>(40, 1.0);
    // From the rise at 1.5 to the next rise at 7.5 lie samples 2 to 7, six in all, which the row
    // for rule 7 expects to be too few.
    std::vector<double> sixWhole = {0, 0, 1, 1, 1, 0, 0, 0, 1, 1};  // crossings 1.5, 4.5, 7.5
    std::vector<uint8_t> states = {0, 1, 0, 1, 0, 1, 0};
    // One stamp for each entry of states; Digital hands both arrays over under a single length, so
    // they must stay equally long.
    std::vector<uint32_t> stamps = {0, 10, 20, 30, 40, 50, 60};
    Inputs() {
        for (int i = 0; i < 40; ++i) wave.push_back((i / 5) % 2);
    }
};

// What a refused call leaves behind. Untouched means no output was written, Zero that the doubles
// and the count, if there is one, were cleared, and NaN that the doubles were set to NaN.
// CountZero is for the peak detector, which has no scalar doubles: its count becomes 0 and its
// lists keep their contents.
enum class Left { Untouched, Zero, NaN, CountZero };

// One row of the table: a call with bad arguments and everything expected of it. The call receives
// its inputs and outputs as arguments instead of capturing them, so the test can give each row a
// new set.
struct BadCall {
    const char* what;
    std::function<errnum(Inputs&, Outputs&)> call;
    errnum status;
    Left left;
    int doubles;     // how many of d[] the export writes
    bool hasCount;   // whether it writes count
};

// The waveform comes in as y so that a row can pass the square wave, the flat one or null; the
// Inputs parameter is not used. With missing set, only the last of the twelve output pointers is
// null. The eleven valid ones before it must then stay untouched, which shows that the pointers
// are all tested before anything is cleared.
errnum Pulse(Inputs&, Outputs& o, const double* y, int64_t n, int polarity, int64_t k, int units, int method,
             int64_t hist, double dt, double low, double mid, double high, bool missing = false) {
    double* d = o.d;
    return PulseMeasurement(y, n, polarity, k, units, method, hist, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6,
                            d + 7, d + 8, d + 9, d + 10, missing ? nullptr : d + 11, 0.0, dt, low, mid, high);
}

errnum Cycle(Outputs& o, const double* y, int64_t n, int64_t cycle, int units, int method, int64_t hist, double t0,
             double dt, double high, double mid, double low, bool missing = false) {
    double* d = o.d;
    return CycleRMSAverage(y, n, cycle, units, method, hist, d, d + 1, d + 2, missing ? nullptr : d + 3, d + 4,
                           d + 5, d + 6, t0, dt, high, mid, low);
}

// Polarity is fixed at 1, so a and b count rising edges, of which the square wave has four. Note
// that histogram size comes before method here, while Pulse and Cycle take them the other way
// round.
errnum Edge(Outputs& o, const double* y, int64_t n, int units, int64_t hist, int method, int64_t a, int64_t b,
            double dt, double low, double mid, double high, bool missing = false) {
    double* d = o.d;
    return EdgeTimeMeasurement(y, n, units, hist, method, a, b, 1, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6,
                               missing ? nullptr : d + 7, d + 8, d + 9, d + 10, 0.0, dt, low, mid, high);
}

// Data and clock share one set of references, so the same square wave can serve as both. The
// method is fixed at 0, which is why no row here tests a bad method.
errnum SetupT(Outputs& o, const double* data, const double* clock, int64_t n, int units, int64_t hist,
              int64_t refIndex, double dt, double low, double mid, double high, bool missing = false) {
    double* d = o.d;
    return SetupTimeMeasurement(data, clock, n, units, hist, 0, refIndex, d, d + 1, d + 2, missing ? nullptr : d + 3,
                                0.0, dt, low, mid, high, low, mid, high);
}

// The cycle argument is fixed at 0. With missing set it is the count pointer that is null, not one
// of the doubles, so o.count keeps its sentinel simply because the call never learns its address.
errnum AreaOf(Outputs& o, const double* y, int64_t n, int units, int method, int64_t hist, int rule, double dt,
              double level, bool missing = false) {
    double* d = o.d;
    return Area(y, n, 0, units, method, hist, rule, d, d + 1, d + 2, d + 3, missing ? nullptr : &o.count, 0.0, dt,
                level);
}

// Differs from the other wrappers in what errors leave: a length beyond 32 bits or a null input
// leaves the outputs untouched, and later errors set them to NaN. A row may pass a length that the
// seven-entry arrays do not have only if the call is refused before it reads them.
errnum Digital(Inputs& in, Outputs& o, int64_t len, int cycle, bool missingStates = false) {
    double* d = o.d;
    return DigitalMeas(missingStates ? nullptr : in.states.data(), len, in.stamps.data(), cycle, 1, d, d + 1, d + 2,
                       d + 3, d + 4);
}

// The threshold is switched off and the excursion is 1. missingLists makes both list pointers null
// while the capacity stays 4, so the call claims room that it does not provide.
errnum Peaks(Outputs& o, const double* y, int64_t n, int polarity, int capacity, bool missingLists = false,
             bool missingCount = false) {
    return ExcursionPeakDetector(y, n, 0, polarity, missingLists ? nullptr : o.indices,
                                 missingLists ? nullptr : o.values, capacity, missingCount ? nullptr : &o.count, 0.0,
                                 1.0);
}

// W and F point into the Inputs of the current row, so the pointers are good only during that
// row's call.
const double* W(Inputs& in) { return in.wave.data(); }
const double* F(Inputs& in) { return in.flat.data(); }

// Many rows carry several faults at once, and the expected status tells which test comes first.
// "pulse missing output" has n 0, histogram size 0, method 9, k 0 and a null output, and expects
// -20003. With the pointer restored the histogram size answers with -20317, with that repaired the
// method answers with -20316, and after that k with -20323. Repairing an extra fault in a row
// would lose this check of the order. In a new row, doubles and hasCount must match the outputs of
// the export called.
const BadCall kBadCalls[] = {
    // PulseMeasurement: range, outputs, histogram size, method, k, state levels, references, crossings
    {"pulse n", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), kTooBig, 1, 1, 0, 0, 10, 1, .1, .5, .9); }, -20046, Left::Zero, 12, false},
    {"pulse histSize", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 40, 1, 1, 0, 0, -kTooBig - 1, 1, .1, .5, .9); }, -20046, Left::Zero, 12, false},
    {"pulse missing output", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 0, 1, 0, 0, 9, 0, 1, .1, .5, .9, true); }, -20003, Left::Untouched, 12, false},
    {"pulse histSize 0", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 40, 1, 0, 0, 9, 0, 1, .1, .5, .9); }, -20317, Left::Zero, 12, false},
    {"pulse method 3", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 40, 1, 0, 0, 3, 10, 1, .1, .5, .9); }, -20316, Left::Zero, 12, false},
    {"pulse method -1", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 40, 1, 1, 0, -1, 10, 1, .1, .5, .9); }, -20316, Left::Zero, 12, false},
    {"pulse k 0", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 0, 1, 0, 1, 0, 10, 0, 10, 50, 90); }, -20323, Left::Zero, 12, false},
    {"pulse percent n 0", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 0, 1, 1, 1, 0, 10, 0, 10, 50, 90); }, -20312, Left::Zero, 12, false},
    {"pulse percent dt 0", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 40, 1, 1, 1, 0, 10, 0, 10, 50, 90); }, -20315, Left::Zero, 12, false},
    {"pulse percent no waveform", [](Inputs& i, Outputs& o) { return Pulse(i, o, nullptr, 40, 1, 1, 1, 0, 10, 1, 10, 50, 90); }, -20312, Left::Zero, 12, false},
    {"pulse percent flat", [](Inputs& i, Outputs& o) { return Pulse(i, o, F(i), 40, 1, 1, 1, 0, 10, 1, 10, 50, 90); }, -20309, Left::Zero, 12, false},
    {"pulse references", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 40, 1, 1, 0, 0, 10, 1, .9, .5, .1); }, -20313, Left::Zero, 12, false},
    {"pulse absolute no waveform", [](Inputs& i, Outputs& o) { return Pulse(i, o, nullptr, 40, 1, 1, 0, 0, 10, 1, .1, .5, .9); }, -20312, Left::Zero, 12, false},
    {"pulse one sample", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 1, 1, 1, 0, 0, 10, 1, .1, .5, .9); }, -20308, Left::Zero, 12, false},
    {"pulse k 4 of 3", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 40, 1, 4, 0, 0, 10, 1, .1, .5, .9); }, -20308, Left::Zero, 12, false},
    {"pulse polarity 7", [](Inputs& i, Outputs& o) { return Pulse(i, o, W(i), 40, 7, 1, 0, 0, 10, 1, .1, .5, .9); }, -20308, Left::Zero, 12, false},
    // CycleRMSAverage
    {"cycle n", [](Inputs& i, Outputs& o) { return Cycle(o, W(i), -kTooBig - 1, 0, 0, 0, 10, 0, 1, .9, .5, .1); }, -20046, Left::Zero, 7, false},
    {"cycle missing output", [](Inputs& i, Outputs& o) { return Cycle(o, W(i), 40, 0, 0, 0, 0, 0, 1, .9, .5, .1, true); }, -20003, Left::Untouched, 7, false},
    {"cycle histSize 0", [](Inputs& i, Outputs& o) { return Cycle(o, W(i), 40, 0, 0, 9, 0, 0, 1, .9, .5, .1); }, -20317, Left::Zero, 7, false},
    {"cycle number 0 after truncation", [](Inputs& i, Outputs& o) { return Cycle(o, W(i), 40, int64_t{1} << 32, 1, 9, 10, 0, 1, 90, 50, 10); }, -20323, Left::Zero, 7, false},
    {"cycle percent method", [](Inputs& i, Outputs& o) { return Cycle(o, W(i), 40, 0, 1, 9, 10, 0, 1, 90, 50, 10); }, -20316, Left::Zero, 7, false},
    {"cycle percent dt", [](Inputs& i, Outputs& o) { return Cycle(o, W(i), 40, 1, 1, 0, 10, 0, -1, 90, 50, 10); }, -20315, Left::Zero, 7, false},
    {"cycle swapped references", [](Inputs& i, Outputs& o) { return Cycle(o, W(i), 40, 0, 0, 0, 10, 0, 1, .1, .5, .9); }, -20313, Left::Zero, 7, false},
    {"cycle absolute no waveform", [](Inputs&, Outputs& o) { return Cycle(o, nullptr, 40, 0, 0, 0, 10, 0, 1, .9, .5, .1); }, -20312, Left::Zero, 7, false},
    {"cycle flat", [](Inputs& i, Outputs& o) { return Cycle(o, F(i), 40, 0, 0, 0, 10, 0, 1, .9, .5, .1); }, -20308, Left::Zero, 7, false},
    {"cycle one cycle, dt 0", [](Inputs& i, Outputs& o) { return Cycle(o, W(i), 40, 1, 0, 0, 10, 0, 0, .9, .5, .1); }, -20319, Left::Zero, 7, false},
    // EdgeTimeMeasurement
    {"edge n", [](Inputs& i, Outputs& o) { return Edge(o, W(i), kTooBig, 0, 10, 0, 1, 0, 1, .1, .5, .9); }, -20046, Left::Zero, 11, false},
    {"edge a", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, 10, 0, kTooBig, 0, 1, .1, .5, .9); }, -20046, Left::Zero, 11, false},
    {"edge b", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, 10, 0, 1, -kTooBig - 1, 1, .1, .5, .9); }, -20046, Left::Zero, 11, false},
    {"edge histSize", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, kTooBig, 0, 1, 0, 1, .1, .5, .9); }, -20046, Left::Zero, 11, false},
    {"edge missing output", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 0, 0, 0, 0, -1, 0, 0, .1, .5, .9, true); }, -20003, Left::Untouched, 11, false},
    {"edge histSize 0 first", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 0, 0, 0, 0, -1, 0, 0, .1, .5, .9); }, -20317, Left::Zero, 11, false},
    {"edge n 0", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 0, 0, 10, 0, -1, 0, 0, .1, .5, .9); }, -20312, Left::Zero, 11, false},
    {"edge dt 0", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, 10, 0, -1, 0, 0, .1, .5, .9); }, -20315, Left::Zero, 11, false},
    {"edge no waveform", [](Inputs&, Outputs& o) { return Edge(o, nullptr, 40, 0, 10, 0, -1, 0, 1, .1, .5, .9); }, -20312, Left::Zero, 11, false},
    {"edge a -1", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, 10, 9, -1, 0, 1, .1, .5, .9); }, -20323, Left::Zero, 11, false},
    {"edge method", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, 10, 9, 1, 0, 1, .9, .5, .1); }, -20316, Left::Zero, 11, false},
    {"edge flat", [](Inputs& i, Outputs& o) { return Edge(o, F(i), 40, 0, 10, 0, 1, 0, 1, .9, .5, .1); }, -20309, Left::Zero, 11, false},
    {"edge flat, peak method", [](Inputs& i, Outputs& o) { return Edge(o, F(i), 40, 0, 10, 1, 1, 0, 1, .1, .5, .9); }, -20309, Left::Zero, 11, false},
    {"edge middle outside", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, 10, 0, 1, 0, 1, .1, .95, .9); }, -20313, Left::Zero, 11, false},
    {"edge low = high", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, 10, 0, 1, 0, 1, .5, .5, .5); }, -20313, Left::Zero, 11, false},
    {"edge b 5 of 4", [](Inputs& i, Outputs& o) { return Edge(o, W(i), 40, 0, 10, 0, 1, 5, 1, .1, .5, .9); }, -20323, Left::Zero, 11, false},
    // SetupTimeMeasurement
    {"setup n", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), W(i), kTooBig, 0, 10, 3, 1, .1, .5, .9); }, -20046, Left::Zero, 4, false},
    {"setup refIndex", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), W(i), 40, 0, 10, kTooBig, 1, .1, .5, .9); }, -20046, Left::Zero, 4, false},
    {"setup histSize", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), W(i), 40, 0, kTooBig, 3, 1, .1, .5, .9); }, -20046, Left::Zero, 4, false},
    {"setup missing output", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), W(i), 0, 0, 0, 3, 0, .1, .5, .9, true); }, -20003, Left::Untouched, 4, false},
    {"setup n 0", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), W(i), 0, 0, 0, 3, 0, .1, .5, .9); }, -20312, Left::Zero, 4, false},
    {"setup dt 0", [](Inputs& i, Outputs& o) { return SetupT(o, nullptr, W(i), 40, 0, 0, 99, 0, .1, .5, .9); }, -20315, Left::Zero, 4, false},
    {"setup no data", [](Inputs& i, Outputs& o) { return SetupT(o, nullptr, W(i), 40, 0, 0, 99, 1, .1, .5, .9); }, -20312, Left::Zero, 4, false},
    {"setup no clock", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), nullptr, 40, 0, 0, 99, 1, .1, .5, .9); }, -20312, Left::Zero, 4, false},
    {"setup histSize 0", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), W(i), 40, 0, 0, 99, 1, .1, .5, .9); }, -20317, Left::Zero, 4, false},
    {"setup refIndex n", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), W(i), 40, 0, 10, 40, 1, .1, .5, .9); }, -20017, Left::Zero, 4, false},
    {"setup percent flat", [](Inputs& i, Outputs& o) { return SetupT(o, F(i), W(i), 40, 1, 10, 3, 1, 10, 50, 90); }, -20309, Left::Zero, 4, false},
    {"setup no crossing", [](Inputs& i, Outputs& o) { return SetupT(o, F(i), F(i), 40, 0, 10, 3, 1, .1, .5, .9); }, -20308, Left::Zero, 4, false},
    {"setup low = high", [](Inputs& i, Outputs& o) { return SetupT(o, W(i), W(i), 40, 0, 10, 3, 1, .5, .5, .5); }, -20313, Left::Zero, 4, false},
    // Area
    {"area n", [](Inputs& i, Outputs& o) { return AreaOf(o, W(i), kTooBig, 0, 0, 10, 0, 1, .5); }, -20046, Left::Zero, 4, true},
    {"area missing output", [](Inputs& i, Outputs& o) { return AreaOf(o, W(i), 0, 0, 0, 0, 0, 0, .5, true); }, -20003, Left::Untouched, 4, true},
    {"area n 0", [](Inputs& i, Outputs& o) { return AreaOf(o, W(i), 0, 0, 0, 0, 0, 0, .5); }, -20312, Left::Zero, 4, true},
    {"area dt 0", [](Inputs&, Outputs& o) { return AreaOf(o, nullptr, 40, 0, 0, 0, 0, 0, .5); }, -20315, Left::Zero, 4, true},
    {"area no waveform", [](Inputs&, Outputs& o) { return AreaOf(o, nullptr, 40, 0, 0, 0, 0, 1, .5); }, -20312, Left::Zero, 4, true},
    {"area histSize 0", [](Inputs& i, Outputs& o) { return AreaOf(o, W(i), 40, 0, 0, 0, 0, 1, .5); }, -20317, Left::Zero, 4, true},
    {"area percent method", [](Inputs& i, Outputs& o) { return AreaOf(o, W(i), 40, 1, 3, 10, 0, 1, 50); }, -20316, Left::Zero, 4, true},
    {"area percent flat", [](Inputs& i, Outputs& o) { return AreaOf(o, F(i), 40, 1, 0, 10, 0, 1, 50); }, -20309, Left::Zero, 4, true},
    {"area no crossing", [](Inputs& i, Outputs& o) { return AreaOf(o, F(i), 40, 0, 0, 10, 0, 1, .5); }, -20308, Left::Zero, 4, true},
    {"area too few samples for rule 7", [](Inputs& i, Outputs& o) { return AreaOf(o, i.sixWhole.data(), 10, 0, 0, 10, 7, 1, .5); }, -20008, Left::Zero, 4, true},
    {"area rule -1", [](Inputs& i, Outputs& o) { return AreaOf(o, i.sixWhole.data(), 10, 0, 0, 10, -1, 1, .5); }, -20061, Left::Zero, 4, true},
    // DigitalMeas
    {"digital len", [](Inputs& i, Outputs& o) { return Digital(i, o, kTooBig, 0); }, -20046, Left::Untouched, 5, false},
    {"digital missing states", [](Inputs& i, Outputs& o) { return Digital(i, o, 7, 0, true); }, -20003, Left::Untouched, 5, false},
    {"digital cycle 0", [](Inputs& i, Outputs& o) { return Digital(i, o, 7, 0); }, -20323, Left::NaN, 5, false},
    {"digital too few", [](Inputs& i, Outputs& o) { return Digital(i, o, 2, 1); }, -20310, Left::NaN, 5, false},
    {"digital negative len", [](Inputs& i, Outputs& o) { return Digital(i, o, -5, 1); }, -20310, Left::NaN, 5, false},
    // ExcursionPeakDetector
    {"peaks n", [](Inputs& i, Outputs& o) { return Peaks(o, W(i), kTooBig, 0, 4); }, -20046, Left::CountZero, 0, true},
    {"peaks missing waveform", [](Inputs&, Outputs& o) { return Peaks(o, nullptr, 40, 0, 4); }, -20003, Left::Untouched, 0, true},
    {"peaks missing count", [](Inputs& i, Outputs& o) { return Peaks(o, W(i), 40, 0, 4, false, true); }, -20003, Left::Untouched, 0, true},
    {"peaks missing lists", [](Inputs& i, Outputs& o) { return Peaks(o, W(i), 40, 0, 4, true); }, -20003, Left::Untouched, 0, true},
    {"peaks n 2", [](Inputs& i, Outputs& o) { return Peaks(o, W(i), 2, 7, 4); }, -20008, Left::CountZero, 0, true},
    {"peaks polarity 2", [](Inputs& i, Outputs& o) { return Peaks(o, W(i), 40, 2, 4); }, -20061, Left::CountZero, 0, true},
    {"peaks polarity -1", [](Inputs& i, Outputs& o) { return Peaks(o, W(i), 40, -1, 4); }, -20061, Left::CountZero, 0, true},
};

TEST(Measurement2Arguments, StatusesInOrderAndOutputsLeft) {
    for (const BadCall& bad : kBadCalls) {
        SCOPED_TRACE(bad.what);
        // New objects for each row, so that nothing written by one call can pass for the result of
        // the next.
        Inputs in;
        Outputs out;
        // Must run before the checks below, since it is this call that fills out.
        EXPECT_EQ(bad.call(in, out), bad.status);
        // Runs over all twelve slots, not just those the export owns. For a CycleRMSAverage row,
        // d[0] to d[6] follow the expected state and d[7] to d[11] must still hold the sentinel.
        for (int k = 0; k < 12; ++k) {
            const bool written = k < bad.doubles;
            if (written && bad.left == Left::Zero) {
                EXPECT_EQ(out.d[k], 0.0) << k;
            } else if (written && bad.left == Left::NaN) {
                // NaN is not equal to itself, so an equality check could not succeed here.
                EXPECT_TRUE(std::isnan(out.d[k])) << k;
            } else {
                // Reached for slots that the export does not own and for all slots of Untouched
                // and CountZero rows. Exact comparison is right because the sentinel is stored,
                // never computed.
                EXPECT_EQ(out.d[k], kSentinel) << k;
            }
        }
        // Both conditions are needed. Pulse rows are Zero but have no count, and "area missing
        // output" has a count but is refused before anything is cleared; in both cases the
        // sentinel must survive.
        const bool countCleared = bad.hasCount && (bad.left == Left::Zero || bad.left == Left::CountZero);
        EXPECT_EQ(out.count, countCleared ? 0 : kCountSentinel);
        // No row expects a peak to be listed, so the lists keep their -7 even where the count was
        // cleared.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(out.indices[k], -7);
            EXPECT_EQ(out.values[k], -7);
        }
    }
}

// Waveforms with NaN and infinite samples, and times that are not finite or
// are huge: every export returns, with a status, and the sanitizer build
// sees no read outside the arrays (each waveform lies in its own block).
TEST(Measurement2Arguments, NonFiniteSamplesAndTimes) {
    std::vector<std::vector<double>> waves;
    // 1e308 is finite, but the sum of two such samples, or the square of one, overflows to
    // infinity. It therefore brings infinities into the arithmetic that a check of the input
    // samples alone would not find.
    for (double bad : {kNaN, kInf, -kInf, 1e308, -1e308}) {
        // The first sample, one inside a high run (5 to 9), one inside a low run (10 to 14) and
        // the last sample. The two ends matter because a search for crossings has no neighbour
        // beyond them.
        for (int where : {0, 7, 12, 39}) {
            std::vector<double> y;
            for (int i = 0; i < 40; ++i) y.push_back((i / 5) % 2);
            y[where] = bad;
            waves.push_back(y);
        }
        // Nothing but the bad value, so there are no ordinary levels to fall back on.
        waves.push_back(std::vector<double>(40, bad));
        std::vector<double> alternate;
        // Every third sample, 1, 4, 7 and so on, is bad, and the rest step between 0 and 1 every
        // four samples. Bad values thus lie beside ordinary ones throughout, including next to
        // level changes. With the four single positions and the constant waveform this makes six
        // waveforms for each bad value, thirty in all.
        for (int i = 0; i < 40; ++i) alternate.push_back(i % 3 == 1 ? bad : (i / 4) % 2);
        waves.push_back(alternate);
    }
    // Pairs of t0 and dt. With 1e300, or with 1e18 where neighbouring doubles are 128 apart,
    // adding up to 39 steps of 1 leaves t0 unchanged, so different samples get the same time.
    // 1e-310 is positive, but its reciprocal overflows to infinity.
    const double times[][2] = {{0, 1}, {kNaN, 1}, {1e300, 1}, {-1e300, 1e-300}, {0, kNaN}, {0, kInf},
                               {1e18, 1}, {0, 1e-310}, {-kInf, 1}};
    for (const auto& y : waves) {
        const int64_t n = static_cast<int64_t>(y.size());
        // One block of exactly n samples, so that a read past either end is seen.
        std::unique_ptr<double[]> block(new double[n]);
        std::copy(y.begin(), y.end(), block.get());
        // Read-only view of the block; the setup-time call below uses the same block for data and
        // clock.
        const double* w = block.get();
        for (const auto& t : times) {
            // 0 takes the references as absolute levels, 1 as percentages.
            for (int units : {0, 1}) {
                // The percentages name the same fractions of a swing as the absolute levels do on
                // a waveform from 0 to 1, so both modes look for crossings in comparable places.
                const double lo = units ? 10 : 0.1, mid = units ? 50 : 0.5, hi = units ? 90 : 0.9;
                // Scratch for all the calls below. Its contents are never read and the statuses
                // are dropped, because values computed from such input are not specified here; the
                // test is that each call comes back.
                double d[12];
                // The eight entries of idx and vals must match the capacity passed to
                // ExcursionPeakDetector below.
                int32_t count = 0, idx[8];
                double vals[8];
                // The undisturbed square wave has three complete pulses of either kind, so k from
                // 1 to 3 reaches each of them. A bad sample can add or remove crossings, and then
                // the same k may name another pulse or none.
                for (int pol : {-1, 0, 1})
                    for (int64_t k : {1, 2, 3})
                        PulseMeasurement(w, n, pol, k, units, 2, 10, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6,
                                         d + 7, d + 8, d + 9, d + 10, d + 11, t[0], t[1], lo, mid, hi);
                // 0 is an accepted number here, unlike k for a pulse. The table's 2^32 must still
                // be refused, although its low 32 bits are 0. Numbers 1 to 3 match the three
                // periods between the four rising edges of the undisturbed wave.
                for (int64_t cycle : {0, 1, 2, 3})
                    CycleRMSAverage(w, n, cycle, units, 0, 10, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, t[0],
                                    t[1], hi, mid, lo);
                // Asks for edges 1 and 2 in one call; the undisturbed wave has both in either
                // direction.
                for (int pol : {0, 1})
                    EdgeTimeMeasurement(w, n, units, 10, 0, 1, 2, pol, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6,
                                        d + 7, d + 8, d + 9, d + 10, t[0], t[1], lo, mid, hi);
                // The first sample, one in the middle and the last. 39 is the largest index
                // accepted for 40 samples; the table expects 40 to be refused with -20017.
                for (int64_t ref : {0, 20, 39})
                    SetupTimeMeasurement(w, block.get(), n, units, 10, 0, ref, d, d + 1, d + 2, d + 3, t[0], t[1],
                                         lo, mid, hi, lo, mid, hi);
                // Each rule is combined with each cycle number, as both decide which samples are
                // summed. Only the middle reference is needed, since Area takes a single level.
                for (int rule = 0; rule <= 5; ++rule)
                    for (int cycle : {0, 1, 2})
                        Area(w, n, cycle, units, 0, 10, rule, d, d + 1, d + 2, d + 3, &count, t[0], t[1], mid);
                // The last two arguments are the threshold and the excursion, not times. The pairs
                // are reused here for their NaN, infinite and huge values, and the threshold is
                // switched on so that the first of them takes part.
                for (int pol : {0, 1})
                    ExcursionPeakDetector(w, n, 1, pol, idx, vals, 8, &count, t[0], t[1]);
            }
        }
    }
}

}  // namespace
