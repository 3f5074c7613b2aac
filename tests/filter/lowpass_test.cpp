// Bw_LPF and Elp_LPF through the library's interface: scipy's sosfilt of the
// same designs, the in-place forms, and a single sample.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filter_fixtures.h"
#include "ko_zeb.h"

using namespace filter_test;

// Runs each Butterworth and elliptic fixture through the matching routine and compares the output
// with the stored reference; rows of other kinds are skipped.
TEST(LowpassFilters, MatchScipySosfilt) {
    int checked = 0;
    for (const auto& c : kozeb_test::LoadFixtureCases("filters.txt")) {
        const auto f = NameFields(c.kind);
        if (f[0] != "butter" && f[0] != "ellip") continue;
        SCOPED_TRACE(c.kind);
        // The output starts at 7.0, not zero, so samples the filter fails to write show up as
        // deviation.
        std::vector<double> x = TestSignal(c.n), y(c.n, 7.0);
        const int order = static_cast<int>(Number(f[1]));
        // The field order differs by kind: fs and fc are fields 2 and 3 for butter, but 4 and 5
        // for ellip, where 2 and 3 hold ripple and attenuation.
        const errnum status = f[0] == "butter"
                                  ? Bw_LPF(x.data(), c.n, order, y.data(), Number(f[2]), Number(f[3]))
                                  : Elp_LPF(x.data(), c.n, order, y.data(), Number(f[4]), Number(f[5]),
                                            Number(f[2]), Number(f[3]));
        ASSERT_EQ(status, 0);
        EXPECT_LT(RelativeDeviation(c, y), 1e-11);
        ++checked;
    }
    // Without this count, a fixture file lacking these rows would pass with nothing compared.
    EXPECT_EQ(checked, 14);
}

TEST(LowpassFilters, InPlaceFormsAgree) {
    const std::vector<double> signal = TestSignal(3001);
    for (int kind = 0; kind < 2; ++kind) {
        auto run = [kind](double* x, double* y) {
            return kind == 0 ? Bw_LPF(x, 3001, 13, y, 1000, 120) : Elp_LPF(x, 3001, 11, y, 1000, 120, 0.5, 50);
        };
        std::vector<double> x = signal, y(3001);
        ASSERT_EQ(run(x.data(), y.data()), 0);
        EXPECT_EQ(x, signal) << "a separate output leaves the input alone";
        std::vector<double> same = signal, none = signal;
        ASSERT_EQ(run(same.data(), same.data()), 0);
        // A null output makes the filter write its result over the input array.
        ASSERT_EQ(run(none.data(), nullptr), 0);
        // Exact equality: aliasing must not change even the last bit.
        EXPECT_EQ(same, y);
        EXPECT_EQ(none, y);
    }
}

TEST(LowpassFilters, OneSampleTakesTheLeadingCoefficients) {
    double x = 3.0, y = 0.0;
    ASSERT_EQ(Bw_LPF(&x, 1, 1, &y, 1000, 100), 0);
    // With fc/fs = 0.1, t = tan(0.1 pi) = 0.3249, so the expected output is 0.3249 / 1.3249 * 3 =
    // 0.7357.
    const double t = std::tan(100 * 3.141592653589793 / 1000);
    EXPECT_EQ(y, t / (t + 1.0) * 3.0);
    // order 2: g = T^2/d with d = 1 + T^2 - 2T cos(3 pi/4)
    ASSERT_EQ(Bw_LPF(&x, 1, 2, &y, 1000, 100), 0);
    // Since cos(3 pi/4) is negative, the last term of d becomes +sqrt(2) T, giving about 0.2024.
    EXPECT_NEAR(y, 3.0 * t * t / (1 + t * t + std::sqrt(2.0) * t), 1e-15);
    // fc = fs/2 passes everything through order 1 (b = T/(T+1) ~ 1)
    ASSERT_EQ(Bw_LPF(&x, 1, 1, &y, 1000, 500), 0);
    EXPECT_NEAR(y, 3.0, 1e-15);
}
