// The statuses of the scaling, spline and calculus routines for bad
// arguments, in the order they are tested, and what each leaves in the
// output array.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "ko_zeb.h"

namespace {

// One past the largest 32-bit signed value. The shift is done in 64 bits because a 32-bit 1 could
// not hold the result. Rows that need a count too far below zero pass -kTooLarge - 1, which is
// -2147483649, one below INT_MIN.
constexpr int64_t kTooLarge = int64_t{1} << 31;  // would be gigabytes if ever used as a length
// Differs from the 0.0 that a clearing call writes, so an untouched element of out cannot be
// mistaken for a cleared one.
constexpr double kSentinel = 7.0;

// Which array a failing call clears, and how many of its leading values.
enum class Cleared { Nothing, Out, Input };

// The memory one row's call works on. The default values double as the expected state after a call
// that changes nothing, and x and out have the same length so that one index can check both.
struct Arrays {
    std::vector<double> x = {1, 2, 4, 8, 16, 32, 64, 128};
    // Built with the count and value constructor, since braces around 8 and kSentinel would give a
    // vector of two elements. Eight is also the largest count in the table, so each cleared range
    // fits.
    std::vector<double> out = std::vector<double>(8, kSentinel);
    std::vector<double> boundary = {0.5, 0.25};
    double scalar = kSentinel;
};

// The last two members have defaults, so a row whose call must leave the arrays alone ends after
// its status.
struct BadCall {
    const char* what;
    // Takes the arrays by reference, so whatever the call writes is still there for the checks
    // that follow it.
    std::function<errnum(Arrays&)> call;
    errnum status;
    Cleared cleared = Cleared::Nothing;
    int count = 0;
};

// Rows with two bad arguments pin which check comes first. With n = 0 and dt = 0, Integrate must
// answer -20016 but Differentiate -20003. Integrate with rule 9 on five samples gives -20008,
// while rule 6 on eight gives -20061, so there the sample count decides before the rule's upper
// limit.
const BadCall kBadCalls[] = {
    {"QScale1D n too large", [](Arrays& a) { return QScale1D(a.x.data(), kTooLarge, a.out.data(), &a.scalar); },
     -20046},
    {"QScale1D n = 0", [](Arrays& a) { return QScale1D(a.x.data(), 0, a.out.data(), &a.scalar); }, -20003},
    {"QScale1D without scale", [](Arrays& a) { return QScale1D(a.x.data(), 5, a.out.data(), nullptr); }, -20003},
    {"Spline n too large",
     [](Arrays& a) { return Spline(a.x.data(), a.x.data(), -kTooLarge - 1, a.out.data(), 0, 0); }, -20046},
    {"Spline n = 0", [](Arrays& a) { return Spline(a.x.data(), a.x.data(), 0, a.out.data(), 0, 0); }, -20003},
    {"SpInterp n too large",
     [](Arrays& a) { return SpInterp(a.x.data(), a.x.data(), a.x.data(), kTooLarge, a.out.data(), 0); }, -20046},
    {"SpInterp n = -1",
     [](Arrays& a) { return SpInterp(a.x.data(), a.x.data(), a.x.data(), -1, a.out.data(), 0); }, -20003},
    // Integrate: range, dt, count, samples for the rule, rule
    {"Integrate n too large", [](Arrays& a) { return Integrate(a.x.data(), kTooLarge, 0, a.out.data(), 1); },
     -20046},
    {"Integrate dt = 0 before n = 0", [](Arrays& a) { return Integrate(a.x.data(), 0, 0, a.out.data(), 0); },
     -20016},
    {"Integrate dt < 0", [](Arrays& a) { return Integrate(a.x.data(), 5, 0, a.out.data(), -1); }, -20016,
     Cleared::Out, 5},
    {"Integrate dt < 0 in place", [](Arrays& a) { return Integrate(a.x.data(), 5, 0, nullptr, -1); }, -20016},
    {"Integrate n = 0", [](Arrays& a) { return Integrate(a.x.data(), 0, 0, a.out.data(), 1); }, -20003},
    {"Integrate one sample", [](Arrays& a) { return Integrate(a.x.data(), 1, 5, a.out.data(), 1); }, -20008,
     Cleared::Out, 1},
    {"Integrate Boole on four", [](Arrays& a) { return Integrate(a.x.data(), 4, 3, a.out.data(), 1); }, -20008,
     Cleared::Out, 4},
    {"Integrate rule 9 on five", [](Arrays& a) { return Integrate(a.x.data(), 5, 9, a.out.data(), 1); }, -20008,
     Cleared::Out, 5},
    {"Integrate rule 6 on eight", [](Arrays& a) { return Integrate(a.x.data(), 8, 6, a.out.data(), 1); }, -20061,
     Cleared::Out, 8},
    {"Integrate rule -1", [](Arrays& a) { return Integrate(a.x.data(), 5, -1, a.out.data(), 1); }, -20061,
     Cleared::Out, 5},
    {"Integrate lowest rule", [](Arrays& a) { return Integrate(a.x.data(), 2, INT_MIN, a.out.data(), 1); },
     -20061, Cleared::Out, 2},
    {"Integrate highest rule", [](Arrays& a) { return Integrate(a.x.data(), 5, INT_MAX, a.out.data(), 1); },
     -20008, Cleared::Out, 5},
    // Differentiate: range, count, dt, method, samples for the method
    {"Differentiate n too large",
     [](Arrays& a) { return Differentiate(a.x.data(), kTooLarge, 0, nullptr, 0, nullptr, 0, a.out.data(), 1); },
     -20046},
    {"Differentiate nFinal too large",
     [](Arrays& a) {
         // Here n = 5 is valid and only the final count is out of range, so five outputs are
         // cleared. In the row above n itself is out of range, and nothing may be written.
         return Differentiate(a.x.data(), 5, 0, nullptr, 0, a.boundary.data(), -kTooLarge - 1, a.out.data(), 1);
     },
     -20046, Cleared::Out, 5},
    {"Differentiate n = 0 before dt",
     [](Arrays& a) { return Differentiate(a.x.data(), 0, 0, nullptr, 0, nullptr, 0, a.out.data(), 0); }, -20003},
    {"Differentiate boundary values missing",
     [](Arrays& a) { return Differentiate(a.x.data(), 5, 0, nullptr, 1, nullptr, 0, a.out.data(), 1); }, -20003},
    {"Differentiate dt = 0 before the method",
     [](Arrays& a) { return Differentiate(a.x.data(), 5, 9, nullptr, 0, nullptr, 0, a.out.data(), 0); }, -20016,
     Cleared::Out, 5},
    {"Differentiate dt = 0 in place",
     [](Arrays& a) { return Differentiate(a.x.data(), 5, 0, nullptr, 0, nullptr, 0, nullptr, 0); }, -20016},
    {"Differentiate method 4 before the count",
     [](Arrays& a) { return Differentiate(a.x.data(), 1, 4, nullptr, 0, nullptr, 0, a.out.data(), 1); }, -20061,
     Cleared::Out, 1},
    {"Differentiate method -1 in place",
     [](Arrays& a) { return Differentiate(a.x.data(), 5, -1, nullptr, 0, nullptr, 0, nullptr, 1); }, -20061,
     Cleared::Input, 5},
    {"Differentiate four-point on four",
     [](Arrays& a) { return Differentiate(a.x.data(), 4, 1, nullptr, 0, nullptr, 0, a.out.data(), 1); }, -20008,
     Cleared::Out, 4},
    {"Differentiate forward on one in place",
     [](Arrays& a) { return Differentiate(a.x.data(), 1, 2, nullptr, 0, nullptr, 0, nullptr, 1); }, -20008,
     Cleared::Input, 1},
};

// Uses EXPECT checks throughout, so one failing row does not hide the rows after it.
TEST(CalculusArguments, StatusesAndOutputs) {
    for (const BadCall& bad : kBadCalls) {
        SCOPED_TRACE(bad.what);
        // Made anew for each row, so values cleared by one call cannot reach the next and the
        // table order does not matter.
        Arrays a;
        const Arrays before;
        EXPECT_EQ(bad.call(a), bad.status);
        for (size_t i = 0; i < a.x.size(); ++i) {
            // Elements from count onwards must keep their old values, which catches a clear that
            // runs too far: with count 5, out[0] to out[4] must be 0 and out[5] to out[7] still 7.
            const bool inCleared = static_cast<int>(i) < bad.count;
            EXPECT_EQ(a.out[i], bad.cleared == Cleared::Out && inCleared ? 0.0 : before.out[i]) << i;
            // The input is checked on each row too, so a call given a separate output array fails
            // here if it alters x.
            EXPECT_EQ(a.x[i], bad.cleared == Cleared::Input && inCleared ? 0.0 : before.x[i]) << i;
        }
        EXPECT_EQ(a.scalar, kSentinel);
    }
}

// NaN is neither equal to zero nor below it, so it differs from the refused intervals in the
// table. Only the status is checked, not the values written.
TEST(CalculusArguments, NaNSampleIntervalIsNotRefused) {
    std::vector<double> x = {1, 2, 3}, out(3);
    EXPECT_EQ(Integrate(x.data(), 3, 0, out.data(), NAN), 0);
    EXPECT_EQ(Differentiate(x.data(), 3, 0, nullptr, 0, nullptr, 0, out.data(), NAN), 0);
}

}  // namespace
