// The four spectrum exports fed bad counts, missing arrays, invalid selectors
// and non-finite data: the status each owes, what it writes on the way
// (nothing, a zero count, cleared tone outputs, a cleared history, a raised
// count) and no byte more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "ko_zeb.h"

namespace {

// Runs a table of refused calls, each on a fresh Arrays, and compares first the status and then
// the caller's memory with an expected image built from the same defaults. MagPhase, Average and
// Tone fill in usable arguments, so a row states just what is wrong with its call; the log-scale
// rows call the export directly. A second test feeds non-finite samples, which are accepted with
// status 0. The two counts here lie one step outside the 32-bit range: 2^31 against a largest
// value of 2^31 - 1, and -2^31 - 1 against a smallest of -2^31.
constexpr int64_t kTooBig = int64_t{1} << 31;
constexpr int64_t kTooSmall = -(int64_t{1} << 31) - 1;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every array and output of the four exports, filled with sentinels. The
// spectra have 4 values and the history 4 rows of them.
struct Arrays {
    std::vector<double> x = std::vector<double>(8, 0.5);
    std::vector<double> mag = std::vector<double>(8, -123.0), phase = std::vector<double>(8, -123.0);
    int32_t count = -7;
    std::vector<double> spec = {1, 2, 3, 4}, history = std::vector<double>(16, -5.0), out = std::vector<double>(4, -9.0);
    // Two of the four rows are in use, so a count raised to 3 still fits the history, and index 1
    // names a valid row.
    int32_t rows = 2, index = 1;
    // Negative, so that outputs cleared to 0 can be told from outputs left alone.
    double frequency = -1, amplitude = -1, tonePhase = -1;
};

// Exact comparison is right here: the sentinels and the values written over them are small
// constants, and none is NaN, which would compare unequal to itself.
bool SameArrays(const Arrays& a, const Arrays& b) {
    return a.x == b.x && a.mag == b.mag && a.phase == b.phase && a.count == b.count && a.spec == b.spec &&
           a.history == b.history && a.out == b.out && a.rows == b.rows && a.index == b.index &&
           a.frequency == b.frequency && a.amplitude == b.amplitude && a.tonePhase == b.tonePhase;
}

// What a failing call may write; everything else stays as it was.
enum class Writes { kNothing, kZeroCount, kZeroTone, kClearedHistory, kRaisedRows };

// Starts from the defaults the call also started from and applies the one permitted change, so a
// write anywhere else shows up as a difference. A new sentinel in Arrays is covered here by itself
// but must be added to SameArrays.
Arrays Expected(Writes writes) {
    Arrays e;
    switch (writes) {
        case Writes::kNothing: break;
        case Writes::kZeroCount: e.count = 0; break;
        case Writes::kZeroTone: e.frequency = e.amplitude = e.tonePhase = 0; break;
        case Writes::kClearedHistory: e.history.assign(16, 0.0); break;
        // One above the starting 2: a call without a reset counts its new row before it refuses
        // the mode or the index.
        case Writes::kRaisedRows: e.rows = 3; break;
    }
    return e;
}

// One row of the table. The call receives the Arrays by reference and may adjust it first, but
// whatever it adjusts must be put back, because the result is compared with the untouched
// defaults.
struct BadCall {
    const char* what;
    std::function<errnum(Arrays&)> call;
    errnum status;
    Writes writes;
};

// The arrays keep their 8 elements whatever n says, so a count such as 2^31 has to be refused
// before any sample is read. Each drop flag replaces one pointer with null.
errnum MagPhase(Arrays& a, int64_t n, intnum window = 1, bool dropX = false, bool dropMag = false,
                bool dropPhase = false, bool dropCount = false) {
    return FFTSpectrumMagPhase(dropX ? nullptr : a.x.data(), n, window, 1, 0, 0, 0, dropMag ? nullptr : a.mag.data(),
                               dropPhase ? nullptr : a.phase.data(), dropCount ? nullptr : &a.count, 0.5);
}

// dropped picks the pointer to replace with null: 0 the spectrum, 1 the history, 2 the row count,
// 3 the index; -1 keeps them all.
errnum Average(Arrays& a, int64_t n, int32_t averages, intnum reset, intnum mode, int dropped = -1) {
    return SpectralAverage(dropped == 0 ? nullptr : a.spec.data(), n, reset, mode,
                           dropped == 1 ? nullptr : a.history.data(), averages, dropped == 2 ? nullptr : &a.rows,
                           dropped == 3 ? nullptr : &a.index, a.out.data());
}

// dropped works as in Average: 0 the samples, 1 the frequency, 2 the amplitude, 3 the phase. No
// search range is passed.
errnum Tone(Arrays& a, int64_t n, double dt, int dropped = -1) {
    return SingleToneInfo(dropped == 0 ? nullptr : a.x.data(), n, nullptr, dropped == 1 ? nullptr : &a.frequency,
                          dropped == 2 ? nullptr : &a.amplitude, dropped == 3 ? nullptr : &a.tonePhase, dt);
}

// Several rows are wrong in two ways and so fix the order of the checks. Window 12 with n 0 gives
// -20003, not -20061; n -1 with dt -1 gives -20007, not -20016; a missing phase output outranks
// both n 2 and dt 0. For averages the product comes before everything: (2^62 + 5) * 4 is 2^64 +
// 20, which wraps to a harmless-looking 20 in 64 bits, yet must give -20046. The index row
// restores index to 1 after its call because Expected holds 1.
const std::vector<BadCall>& BadCalls() {
    static const std::vector<BadCall> calls = {
        // FFTSpectrumMagPhase: counts, missing arrays, windows the scaled form refuses
        {"MagPhase 2^31", [](Arrays& a) { return MagPhase(a, kTooBig); }, -20046, Writes::kZeroCount},
        {"MagPhase below -2^31", [](Arrays& a) { return MagPhase(a, kTooSmall, 12); }, -20046, Writes::kZeroCount},
        {"MagPhase n 0", [](Arrays& a) { return MagPhase(a, 0, 12); }, -20003, Writes::kZeroCount},
        {"MagPhase n -1", [](Arrays& a) { return MagPhase(a, -1); }, -20003, Writes::kZeroCount},
        {"MagPhase no x", [](Arrays& a) { return MagPhase(a, 8, 1, true); }, -20003, Writes::kNothing},
        {"MagPhase no mag", [](Arrays& a) { return MagPhase(a, 8, 1, false, true); }, -20003, Writes::kNothing},
        {"MagPhase no phase", [](Arrays& a) { return MagPhase(a, 8, 1, false, false, true); }, -20003, Writes::kNothing},
        {"MagPhase no count", [](Arrays& a) { return MagPhase(a, 8, 1, false, false, false, true); }, -20003,
         Writes::kNothing},
        {"MagPhase tapered cosine", [](Arrays& a) { return MagPhase(a, 8, 12); }, -20061, Writes::kZeroCount},
        {"MagPhase force", [](Arrays& a) { return MagPhase(a, 8, 64); }, -20061, Writes::kZeroCount},
        {"MagPhase exponential", [](Arrays& a) { return MagPhase(a, 8, 65); }, -20061, Writes::kZeroCount},
        {"MagPhase type 10", [](Arrays& a) { return MagPhase(a, 8, 10); }, -20061, Writes::kZeroCount},
        {"MagPhase type -1", [](Arrays& a) { return MagPhase(a, 8, -1); }, -20061, Writes::kZeroCount},
        // SpectralAverage: the product first, then arrays, counts and selectors
        {"Average product 2^31", [](Arrays& a) { return Average(a, 65536, 32768, 1, 0); }, -20046, Writes::kNothing},
        {"Average product wraps", [](Arrays& a) { return Average(a, (int64_t{1} << 62) + 5, 4, 1, 0); }, -20046,
         Writes::kNothing},
        {"Average product 2^31, no arrays", [](Arrays& a) { return Average(a, kTooBig, 1, 0, 9, 1); }, -20046,
         Writes::kNothing},
        {"Average no spec", [](Arrays& a) { return Average(a, 4, 4, 1, 0, 0); }, -20003, Writes::kNothing},
        {"Average no history", [](Arrays& a) { return Average(a, 4, 4, 1, 0, 1); }, -20003, Writes::kNothing},
        {"Average no count", [](Arrays& a) { return Average(a, 4, 4, 0, 1, 2); }, -20003, Writes::kNothing},
        {"Average no index", [](Arrays& a) { return Average(a, 4, 4, 0, 1, 3); }, -20003, Writes::kNothing},
        {"Average N 0", [](Arrays& a) { return Average(a, 4, 0, 1, 0); }, -20003, Writes::kNothing},
        {"Average N -1", [](Arrays& a) { return Average(a, 4, -1, 0, 0); }, -20003, Writes::kNothing},
        {"Average n 0", [](Arrays& a) { return Average(a, 0, 4, 1, 0); }, -20003, Writes::kNothing},
        {"Average n -3", [](Arrays& a) { return Average(a, -3, 4, 0, 1); }, -20003, Writes::kNothing},
        {"Average reset mode 2", [](Arrays& a) { return Average(a, 4, 4, 1, 2); }, -20061, Writes::kClearedHistory},
        {"Average mode -1", [](Arrays& a) { return Average(a, 4, 4, 0, -1); }, -20061, Writes::kRaisedRows},
        {"Average index past N", [](Arrays& a) { a.index = 4; const errnum s = Average(a, 4, 4, 0, 1); a.index = 1; return s; },
         -20017, Writes::kRaisedRows},
        // ConvertToLogScale
        {"Log 2^31", [](Arrays& a) { return ConvertToLogScale(a.x.data(), kTooBig); }, -20046, Writes::kNothing},
        {"Log n 0", [](Arrays& a) { return ConvertToLogScale(a.x.data(), 0); }, -20003, Writes::kNothing},
        {"Log n -1", [](Arrays& a) { return ConvertToLogScale(a.x.data(), -1); }, -20003, Writes::kNothing},
        {"Log no x", [](Arrays&) { return ConvertToLogScale(nullptr, 8); }, -20003, Writes::kNothing},
        // SingleToneInfo: counts and dt clear the outputs; missing ones write nothing
        {"Tone 2^31", [](Arrays& a) { return Tone(a, kTooBig, 1); }, -20046, Writes::kZeroTone},
        {"Tone below -2^31", [](Arrays& a) { return Tone(a, kTooSmall, -1); }, -20046, Writes::kZeroTone},
        {"Tone n 2", [](Arrays& a) { return Tone(a, 2, 1); }, -20007, Writes::kZeroTone},
        {"Tone n -1", [](Arrays& a) { return Tone(a, -1, -1); }, -20007, Writes::kZeroTone},
        {"Tone dt 0", [](Arrays& a) { return Tone(a, 8, 0); }, -20016, Writes::kZeroTone},
        {"Tone dt -inf", [](Arrays& a) { return Tone(a, 8, -kInf); }, -20016, Writes::kZeroTone},
        {"Tone no x", [](Arrays& a) { return Tone(a, 8, 1, 0); }, -20003, Writes::kNothing},
        {"Tone no frequency", [](Arrays& a) { return Tone(a, 8, 1, 1); }, -20003, Writes::kNothing},
        {"Tone no amplitude", [](Arrays& a) { return Tone(a, 8, 1, 2); }, -20003, Writes::kNothing},
        {"Tone no phase", [](Arrays& a) { return Tone(a, 2, 0, 3); }, -20003, Writes::kNothing},
    };
    return calls;
}

TEST(SpectrumBadInput, StatusesAndWhatTheyWrite) {
    for (const auto& c : BadCalls()) {
        // Fresh for each row, so that one call's writes can't leak into the next comparison.
        Arrays a;
        // Must come before the comparison, since this is what changes a. EXPECT rather than ASSERT
        // lets the remaining rows run after a mismatch.
        EXPECT_EQ(c.call(a), c.status) << c.what;
        EXPECT_TRUE(SameArrays(a, Expected(c.writes))) << c.what;
    }
}

// NaN and infinite samples go through to NaN results with status 0.
TEST(SpectrumBadInput, NonFiniteDataGivesNonFiniteResultsWithoutFailing) {
    for (double bad : {std::nan(""), kInf, -kInf}) {
        std::vector<double> x(64);
        for (size_t t = 0; t < x.size(); ++t) x[t] = std::sin(0.4 * t);
        // One bad sample is enough, because a transform bin is a sum over the whole record.
        x[17] = bad;
        // The transform gets its own copy, so x reaches the later calls unchanged whatever happens
        // to that buffer.
        auto copy = x;
        std::vector<double> mag(64), phase(64);
        int32_t count = 0;
        ASSERT_EQ(FFTSpectrumMagPhase(copy.data(), 64, 1, 1, 1, 1, 1, mag.data(), phase.data(), &count, 0), 0);
        // 64 / 2 + 1 bins, from 0 to half the sample rate: bad data does not change the count.
        EXPECT_EQ(count, 33);
        EXPECT_TRUE(std::isnan(mag[5]) || std::isinf(mag[5])) << bad;

        // Set to -1 so that NaN afterwards proves the outputs were written.
        double f = -1, a = -1, p = -1;
        EXPECT_EQ(SingleToneInfo(x.data(), 64, nullptr, &f, &a, &p, 1.0), 0) << bad;
        EXPECT_TRUE(std::isnan(f) && std::isnan(a) && std::isnan(p)) << bad;

        // Two rows of 64 values, matching the 2 averages passed below.
        std::vector<double> history(128);
        int32_t rows = 0, index = 0;
        // The reset stores the spectrum with the bad value, and the next call combines it with the
        // NaN or infinite magnitudes. The null last argument means no result is wanted; the status
        // alone is checked.
        ASSERT_EQ(SpectralAverage(x.data(), 64, 1, 1, history.data(), 2, &rows, &index, nullptr), 0);
        ASSERT_EQ(SpectralAverage(mag.data(), 64, 0, 0, history.data(), 2, &rows, &index, nullptr), 0);
    }
    // samples so large that the scaled transform overflows
    std::vector<double> huge(64);
    // Two neighbours of equal sign already sum to 3.4e308, past the largest double of about
    // 1.8e308.
    for (size_t t = 0; t < huge.size(); ++t) huge[t] = (t % 3 ? 1 : -1) * 1.7e308;
    double f = -1, a = -1, p = -1;
    EXPECT_EQ(SingleToneInfo(huge.data(), 64, nullptr, &f, &a, &p, 1.0), 0);
    // An infinite centre and width must not turn into an error either.
    const ToneSearchRange infinite{kInf, kInf};
    EXPECT_EQ(SingleToneInfo(huge.data(), 64, &infinite, &f, &a, &p, 1.0), 0);
}

}  // namespace
