// Every filter export with bad arguments: the status of the first failing
// check in the documented order, and an output left as it was.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "ko_zeb.h"

namespace {

// One more than INT32_MAX, while -kTooLarge - 1 = -2147483649 is one less than INT32_MIN, so the
// table holds the nearest counts outside the 32-bit range on both sides. The shift is done in
// int64_t because 2^31 does not fit a 32-bit int.
constexpr int64_t kTooLarge = int64_t{1} << 31;
constexpr double kSentinel = 7.0;
// Every ordered comparison with NaN is false, so a check written as "reject when fc <= 0" would
// let it through; the NaN rows make sure it is rejected with the same status as a value out of
// range.
constexpr double kNaN = NAN;
constexpr double kInf = INFINITY;

// Input and output of one call, built afresh for each table row so that no row sees what another
// wrote. Both hold 8 samples, so a call that is meant to succeed must not pass n above 8; larger
// counts are for calls that must fail before touching a sample.
struct Arrays {
    std::vector<double> x = {1, -2, 3, -4, 5, -6, 7, -8};
    std::vector<double> y = std::vector<double>(8, kSentinel);
};

// One row of the table: the label shown when it fails, the call to make on the arrays it is given,
// and the status it must return.
struct BadCall {
    const char* what;
    std::function<errnum(Arrays&)> call;
    errnum status;
};

// The wrappers fill in both array pointers, so rows that test a null pointer call the export
// directly.
errnum Low(Arrays& a, int64_t n, int order, double fs, double fc) {
    return LowPassBesselFilter(a.x.data(), n, order, a.y.data(), fs, fc);
}
errnum High(Arrays& a, int64_t n, int order, double fs, double fc) {
    return HighPassBesselFilter(a.x.data(), n, order, a.y.data(), fs, fc);
}
errnum Pass(Arrays& a, int64_t n, int order, double fs, double f1, double f2) {
    return BandPassBesselFilter(a.x.data(), n, order, a.y.data(), fs, f1, f2);
}
errnum Stop(Arrays& a, int64_t n, int order, double fs, double f1, double f2) {
    return BandStopBesselFilter(a.x.data(), n, order, a.y.data(), fs, f1, f2);
}
errnum Bw(Arrays& a, int64_t n, int order, double fs, double fc) {
    return Bw_LPF(a.x.data(), n, order, a.y.data(), fs, fc);
}
// rp is the passband ripple and as the stopband attenuation, both in dB; rp must be the smaller,
// which the rows with 40 and 40 and with an infinite ripple test.
errnum Elp(Arrays& a, int64_t n, int order, double fs, double fc, double rp, double as) {
    return Elp_LPF(a.x.data(), n, order, a.y.data(), fs, fc, rp, as);
}

// Many rows break several rules at once, and the expected status tells which check must win. "low
// order 0" also has n = 0 and fs = -1, so -20021 shows that the order is tested before the
// frequencies and the count. "Bw n = 0" has a bad order, fs and fc too, yet wants -20003, as the
// count comes earlier there. When the order of checks changes, these statuses change with it.
const BadCall kBadCalls[] = {
    // Bessel: range, arrays, order, odd band order, frequencies, then the count
    {"low n too large", [](Arrays& a) { return Low(a, kTooLarge, 2, 1000, 100); }, -20046},
    {"low n too small", [](Arrays& a) { return Low(a, -kTooLarge - 1, 0, 1000, 100); }, -20046},
    {"low without x", [](Arrays& a) { return LowPassBesselFilter(nullptr, 8, 2, a.y.data(), 1000, 100); }, -20003},
    {"high without y", [](Arrays& a) { return HighPassBesselFilter(a.x.data(), 8, 2, nullptr, 1000, 100); },
     -20003},
    {"low order 0", [](Arrays& a) { return Low(a, 0, 0, -1, 100); }, -20021},
    {"high order -1", [](Arrays& a) { return High(a, 8, -1, 1000, 100); }, -20021},
    {"band-pass order 0", [](Arrays& a) { return Pass(a, 8, 0, 1000, 100, 200); }, -20021},
    {"band-pass odd order", [](Arrays& a) { return Pass(a, 8, 3, 1000, 300, 200); }, -24032},
    {"band-stop odd order", [](Arrays& a) { return Stop(a, 8, INT_MAX, 1000, 100, 200); }, -24032},
    {"band-stop order near 2^31", [](Arrays& a) { return Stop(a, 8, INT_MAX - 1, 1000, 100, 200); }, -20046},
    {"low order 2^31 - 1", [](Arrays& a) { return Low(a, 8, INT_MAX, 1000, 100); }, -20046},
    {"low order too high for the prototype", [](Arrays& a) { return Low(a, 8, 1 << 30, 1000, 100); }, -20063},
    {"low fc = fs/2", [](Arrays& a) { return Low(a, 8, 2, 1000, 500); }, -20023},
    {"low fc = 0", [](Arrays& a) { return Low(a, 8, 2, 1000, 0); }, -20023},
    {"high fs = 0", [](Arrays& a) { return High(a, 8, 2, 0, 100); }, -20023},
    {"low fc NaN", [](Arrays& a) { return Low(a, 8, 2, 1000, kNaN); }, -20023},
    {"high fs NaN", [](Arrays& a) { return High(a, 8, 2, kNaN, 100); }, -20023},
    {"low fs infinite", [](Arrays& a) { return Low(a, 8, 2, kInf, 100); }, -20023},
    {"band-pass fLow >= fHigh", [](Arrays& a) { return Pass(a, 8, 2, 1000, 200, 200); }, -20023},
    {"band-pass fHigh NaN", [](Arrays& a) { return Pass(a, 8, 2, 1000, 100, kNaN); }, -20023},
    {"band-stop fLow <= 0", [](Arrays& a) { return Stop(a, 8, 2, 1000, -1, 200); }, -20023},
    {"band-pass fHigh > fs/2", [](Arrays& a) { return Pass(a, 8, 2, 1000, 100, 501); }, -20020},
    {"band-stop fHigh infinite", [](Arrays& a) { return Stop(a, 8, 2, 1000, 100, kInf); }, -20020},
    {"band-pass frequency before the count", [](Arrays& a) { return Pass(a, 0, 2, 1000, 100, 600); }, -20020},
    {"low n = 0", [](Arrays& a) { return Low(a, 0, 2, 1000, 100); }, -20003},
    {"band-stop n = -5", [](Arrays& a) { return Stop(a, -5, 4, 1000, 100, 200); }, -20003},
    // Butterworth: range, x, count, order, fc, fs, fc above fs/2
    {"Bw n too large", [](Arrays& a) { return Bw(a, kTooLarge, 2, 1000, 100); }, -20046},
    {"Bw without x", [](Arrays& a) { return Bw_LPF(nullptr, 8, 2, a.y.data(), 1000, 100); }, -20003},
    {"Bw n = 0", [](Arrays& a) { return Bw(a, 0, 0, -1, -1); }, -20003},
    {"Bw order 0", [](Arrays& a) { return Bw(a, 8, 0, -1, -1); }, -20021},
    {"Bw fc = 0 before fs", [](Arrays& a) { return Bw(a, 8, 2, -1, 0); }, -20023},
    {"Bw fs = 0", [](Arrays& a) { return Bw(a, 8, 2, 0, 100); }, -20023},
    {"Bw fc NaN", [](Arrays& a) { return Bw(a, 8, 2, 1000, kNaN); }, -20023},
    {"Bw fs NaN", [](Arrays& a) { return Bw(a, 8, 2, kNaN, 100); }, -20023},
    {"Bw fs infinite", [](Arrays& a) { return Bw(a, 8, 2, kInf, 100); }, -20023},
    {"Bw fc > fs/2", [](Arrays& a) { return Bw(a, 8, 2, 1000, 500.001); }, -20020},
    {"Bw fc infinite", [](Arrays& a) { return Bw(a, 8, 2, 1000, kInf); }, -20020},
    // Elliptic: range, x, count, order, fc, fs, ripple, attenuation, their order, fc above fs/2
    {"Elp n too large", [](Arrays& a) { return Elp(a, -kTooLarge - 1, 2, 1000, 100, 1, 40); }, -20046},
    {"Elp without x", [](Arrays& a) { return Elp_LPF(nullptr, 8, 2, a.y.data(), 1000, 100, 1, 40); }, -20003},
    {"Elp n = 0", [](Arrays& a) { return Elp(a, 0, 2, 1000, 100, 1, 40); }, -20003},
    {"Elp order -3", [](Arrays& a) { return Elp(a, 8, -3, 1000, 100, 1, 40); }, -20021},
    {"Elp fc = 0", [](Arrays& a) { return Elp(a, 8, 2, 1000, 0, 40, 1); }, -20023},
    {"Elp fs < 0", [](Arrays& a) { return Elp(a, 8, 2, -1000, 100, 1, 40); }, -20023},
    {"Elp ripple 0", [](Arrays& a) { return Elp(a, 8, 2, 1000, 600, 0, -1); }, -20024},
    {"Elp ripple NaN", [](Arrays& a) { return Elp(a, 8, 2, 1000, 100, kNaN, 40); }, -20024},
    {"Elp ripple below rounding", [](Arrays& a) { return Elp(a, 8, 2, 1000, 100, 1e-20, 40); }, -20024},
    {"Elp attenuation 0", [](Arrays& a) { return Elp(a, 8, 2, 1000, 600, 1, 0); }, -20025},
    {"Elp attenuation NaN", [](Arrays& a) { return Elp(a, 8, 2, 1000, 100, 1, kNaN); }, -20025},
    {"Elp attenuation infinite", [](Arrays& a) { return Elp(a, 8, 2, 1000, 100, 1, kInf); }, -20025},
    {"Elp attenuation beyond double", [](Arrays& a) { return Elp(a, 8, 2, 1000, 100, 1, 4000); }, -20025},
    {"Elp ripple = attenuation", [](Arrays& a) { return Elp(a, 8, 2, 1000, 600, 40, 40); }, -20028},
    {"Elp ripple infinite", [](Arrays& a) { return Elp(a, 8, 2, 1000, 100, kInf, 40); }, -20028},
    {"Elp fc > fs/2", [](Arrays& a) { return Elp(a, 8, 2, 1000, 600, 1, 40); }, -20020},
};

}  // namespace

TEST(FilterArguments, StatusesAndUntouchedOutputs) {
    for (const BadCall& bad : kBadCalls) {
        SCOPED_TRACE(bad.what);
        Arrays a;
        // Default-built like a, so it holds the initial samples and the sentinel to compare with
        // after the call.
        const Arrays before;
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_EQ(bad.call(a), bad.status);
        EXPECT_EQ(a.y, before.y);
        EXPECT_EQ(a.x, before.x);
    }
}

// The accepted side of the limits: 500 passes at fs = 1000, where the table rejects 501 for the
// band-pass and 500.001 for Bw. The calls share one Arrays, so y is overwritten from call to call
// while x stays the input.
TEST(FilterArguments, LimitsThatAreAccepted) {
    Arrays a;
    EXPECT_EQ(Pass(a, 8, 2, 1000, 100, 500), 0) << "fHigh = fs/2";
    for (double v : a.y) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(Stop(a, 8, 4, 1000, 100, 500), 0);
    for (double v : a.y) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(Bw(a, 8, 3, 1000, 500), 0) << "fc = fs/2";
    EXPECT_EQ(Elp(a, 8, 3, 1000, 500, 1, 40), 0);
    // A null y is accepted here, whereas the Bessel rows want -20003 for it. The result replaces
    // x, so this call has to come last, and the finite check below reads x instead of y.
    EXPECT_EQ(Bw_LPF(a.x.data(), 8, 2, nullptr, 1000, 100), 0) << "in place without y";
    for (double v : a.x) EXPECT_TRUE(std::isfinite(v));
}
