// Window values of every type, periodic and symmetric, against the reference
// values of tests/fixtures/windows.txt (scipy.signal.windows, closed forms,
// and a long-double Dolph-Chebyshev evaluation), in the four element types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "fixtures.h"
#include "window_api.h"

namespace kozeb_test {
namespace {

struct WindowCase {
    intnum type = 0;
    std::string form;
    double param = 0;
};

WindowCase ParseKind(const std::string& kind) {
    WindowCase c;
    char form[32] = {0};
    EXPECT_EQ(std::sscanf(kind.c_str(), "%d/%31[a-z-]/%lf", &c.type, form, &c.param), 3) << kind;
    c.form = form;
    return c;
}

// Error bounds. Double: the recurrences of the cosine sums and of the
// angle-addition windows gain a few roundings per thousand samples; scipy's
// own Dolph-Chebyshev window is some 1e-12 from the exact one at n = 1000.
// Single: float rounding of
// the values, growing with the length of the recurrences.
template <class R>
double Tolerance(const WindowCase& c, int64_t n);

template <>
double Tolerance<double>(const WindowCase& c, int64_t n) {
    if (c.form == "symmetric-exact") return n > 10000 ? 3e-11 : 1e-12;
    if (c.type == 61) return 3e-11;  // scipy's own error at n = 1000
    return 2e-15 * (1.0 + static_cast<double>(n) / 100.0);
}

template <>
double Tolerance<float>(const WindowCase& c, int64_t n) {
    if (c.type == 61) return 3e-7;  // double values rounded once to float
    const double bound = 6e-7 * (1.0 + static_cast<double>(n) / 100.0);
    // The Kaiser window magnifies the float rounding of its argument by beta.
    return c.type == 60 ? bound + 1e-7 * c.param : bound;
}

template <class Api>
class WindowFixture : public ::testing::Test {};
TYPED_TEST_SUITE(WindowFixture, WindowApis);

TYPED_TEST(WindowFixture, MatchesReferenceValues) {
    using R = typename TypeParam::Real;
    const bool report = std::getenv("KOZEB_WINDOW_REPORT") != nullptr;
    std::map<std::string, double> worstByKind;
    for (const auto& ref : LoadFixtureCases("windows.txt")) {
        const WindowCase c = ParseKind(ref.kind);
        errnum status = -1;
        const auto w = AllWinValues<TypeParam>(ref.n, c.type, 0, c.form != "periodic", c.param, &status);
        ASSERT_EQ(status, 0) << ref.kind << " n=" << ref.n;
        double worst = 0;
        for (size_t k = 0; k < ref.positions.size(); ++k) {
            const double want = ref.values[k].real();
            const double err = std::fabs(w[ref.positions[k]] - want) / std::max(1.0, std::fabs(want));
            if (!(err <= worst)) worst = err;
        }
        EXPECT_LE(worst, Tolerance<R>(c, ref.n)) << ref.kind << " n=" << ref.n;
        if (report) {
            std::printf("%-28s n=%-6lld max error %.3g\n", ref.kind.c_str(), static_cast<long long>(ref.n), worst);
        }
    }
}

}  // namespace
}  // namespace kozeb_test
