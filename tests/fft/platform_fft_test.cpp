// The eight platform FFT exports: reference spectra from scipy in long double,
// the known small cases, placement rules, round trips and many threads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "fft_api.h"
#include "fixtures.h"

namespace kozeb_test {
namespace {

// An empty fixture that carries nothing but the scalar type: every TYPED_TEST of this suite is
// instantiated once for double and once for float, and takes its entry points and its epsilon from
// FftApi of that type.
template <class Real>
class PlatformFft : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(PlatformFft, Precisions);

// Results of different array alignments may come from different kernels and
// differ in the last bits: compare within a few ulps of the spectrum's scale.
template <class Cx>
bool Close(const std::vector<Cx>& a, const std::vector<Cx>& b) {
    // Checked first because the loop indexes b by the size of a.
    if (a.size() != b.size()) return false;
    // Starting the scale at 1 keeps the tolerance above zero when b is all zeros, and makes it 64
    // epsilon at least.
    double scale = 1, worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        scale = std::max(scale, double(std::abs(b[i])));
        worst = std::max(worst, double(std::abs(a[i] - b[i])));
    }
    // One absolute tolerance serves the whole array, so a tiny bin may be off by an amount set by
    // the largest one. With a largest magnitude of 10 in double it is 64 * 2.2e-16 * 10, about
    // 1.4e-13.
    return worst <= 64 * std::numeric_limits<typename Cx::value_type>::epsilon() * scale;
}

template <class Real>
std::vector<Real> RealSignal(int64_t n) {
    std::vector<Real> x(static_cast<size_t>(n));
    for (int64_t t = 0; t < n; ++t) x[t] = static_cast<Real>(SignalRe(t));
    return x;
}

// The real parts are the values RealSignal gives for the same n, rounded in the same way.
template <class Real>
std::vector<std::complex<Real>> ComplexSignal(int64_t n) {
    std::vector<std::complex<Real>> x(static_cast<size_t>(n));
    for (int64_t t = 0; t < n; ++t) x[t] = {static_cast<Real>(SignalRe(t)), static_cast<Real>(SignalIm(t))};
    return x;
}

// Runs the case's routine on the formula input; the output as complex values.
template <class Real>
std::vector<std::complex<double>> RunCase(const FixtureCase& c, double* inputNorm) {
    using Api = FftApi<Real>;
    const int64_t n = c.n;
    // Kept in double for both precisions, since widening a float is exact and the reference values
    // can then be compared without further rounding.
    std::vector<std::complex<double>> result(static_cast<size_t>(n));
    // The norm is taken from the untouched signal, so the overwrites made for real_inverse further
    // down do not inflate the error bound.
    auto z = ComplexSignal<Real>(n);
    *inputNorm = static_cast<double>(Norm2(z));
    // A kind that matches no branch leaves this value in place and fails the status check below.
    errnum status = -1;
    if (c.kind == "real_forward") {
        // The real signal lacks the imaginary parts of z, so its own norm replaces the one stored
        // above.
        auto x = RealSignal<Real>(n);
        *inputNorm = static_cast<double>(Norm2(std::vector<std::complex<Real>>(x.begin(), x.end())));
        std::vector<std::complex<Real>> out(n);
        status = Api::RealForward(x.data(), n, out.data());
        for (int64_t k = 0; k < n; ++k) result[k] = out[k];
    } else if (c.kind == "complex_forward" || c.kind == "complex_inverse") {
        std::vector<std::complex<Real>> out(n);
        status = c.kind == "complex_forward" ? Api::ComplexForward(z.data(), n, out.data())
                                             : Api::ComplexInverse(z.data(), n, out.data());
        for (int64_t k = 0; k < n; ++k) result[k] = out[k];
    } else if (c.kind == "real_inverse") {
        // A real signal has a real bin 0 and, for even n, a real bin n/2. The imaginary parts are
        // dropped so that the input is a valid half spectrum. For n = 8 bins 0 and 4 become real
        // and 5 to 7 are filled below; for n = 7 only bin 0 becomes real and 4 to 6 are filled.
        z[0] = z[0].real();
        if (n % 2 == 0) z[n / 2] = z[n / 2].real();
        // Values this large would push the output far past the bound if the transform used them.
        for (int64_t k = n / 2 + 1; k < n; ++k) z[k] = {Real(1e6), Real(-1e6)};  // never read
        std::vector<Real> out(n);
        status = Api::RealInverse(z.data(), n, out.data());
        for (int64_t k = 0; k < n; ++k) result[k] = out[k];
    }
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(status, 0) << c.kind << " n=" << n;
    return result;
}

TYPED_TEST(PlatformFft, MatchesLongDoubleReference) {
    using Api = FftApi<TypeParam>;
    const std::string precision = std::is_same_v<TypeParam, float> ? "single" : "double";
    int checked = 0;
    for (const auto& c : LoadFixtureCases("platform_fft.txt")) {
        if (c.precision != precision) continue;
        double norm = 0;
        const auto result = RunCase<TypeParam>(c, &norm);
        // Error of an FFT grows like eps * log2(n) * ||x||; an inverse is scaled by 1/n.
        double bound = 4 * Api::kEps * (std::log2(static_cast<double>(c.n)) + 1) * norm;
        // For n = 1024 the bound is 4 * 11 eps * norm, and an inverse divides that by 1024. At n =
        // 1 the logarithm is 0, and the added 1 keeps the bound above zero.
        if (c.kind == "complex_inverse" || c.kind == "real_inverse") bound /= static_cast<double>(c.n);
        for (size_t i = 0; i < c.positions.size(); ++i) {
            // A case lists the positions it has values for, so the output is looked up by position
            // and not by i.
            const auto got = result[static_cast<size_t>(c.positions[i])];
            ASSERT_LE(std::abs(got - c.values[i]), bound)
                << c.kind << " " << precision << " n=" << c.n << " position " << c.positions[i];
        }
        ++checked;
    }
    // Without this count, a fixture file with no cases of this precision would pass with nothing
    // compared.
    EXPECT_EQ(checked, 40);
}

TYPED_TEST(PlatformFft, SmallKnownSpectra) {
    using Api = FftApi<TypeParam>;
    using Cx = std::complex<TypeParam>;
    const TypeParam x[4] = {1, 2, 3, 4};
    // Row n - 1 is the spectrum of the first n values of x. For n = 3, bin 1 is 1 + 2w + 3w^2 with
    // w = -0.5 - 0.866i, which gives -1.5 + 0.866i.
    const std::vector<std::vector<Cx>> expected = {
        {{1, 0}}, {{3, 0}, {-1, 0}}, {{6, 0}, {-1.5, 0.8660254037844386}, {-1.5, -0.8660254037844386}},
        {{10, 0}, {-2, 2}, {-2, 0}, {-2, -2}}};
    for (int64_t n = 1; n <= 4; ++n) {
        std::vector<Cx> out(n);
        ASSERT_EQ(Api::RealForward(x, n, out.data()), 0);
        for (int64_t k = 0; k < n; ++k) EXPECT_LE(std::abs(out[k] - expected[n - 1][k]), 8 * Api::kEps) << n;
        // the upper half is the exact conjugate of the lower half
        for (int64_t k = 1; k < n; ++k) EXPECT_EQ(out[n - k], std::conj(out[k]));
    }
    // With n = 1 the only bin is the DC bin; its imaginary part, 7, must not reach the output.
    Cx one = {5, 7};
    TypeParam back = 0;
    ASSERT_EQ(Api::RealInverse(&one, 1, &back), 0);
    EXPECT_EQ(back, 5);
}

TYPED_TEST(PlatformFft, ComplexInPlaceWhenOutputMissingOrSame) {
    using Api = FftApi<TypeParam>;
    const int64_t n = 12;
    auto reference = ComplexSignal<TypeParam>(n);
    std::vector<std::complex<TypeParam>> separate(n);
    ASSERT_EQ(Api::ComplexForward(reference.data(), n, separate.data()), 0);
    EXPECT_EQ(reference, ComplexSignal<TypeParam>(n)) << "out of place leaves the input alone";
    for (bool sameArray : {false, true}) {
        // Built anew for each placement, because the previous pass overwrote its array.
        auto x = ComplexSignal<TypeParam>(n);
        ASSERT_EQ(Api::ComplexForward(x.data(), n, sameArray ? x.data() : nullptr), 0);
        EXPECT_TRUE(Close(x, separate));
        // Works on the spectrum the forward call just left in x, so the comparison with reference
        // below checks an in-place round trip.
        ASSERT_EQ(Api::ComplexInverse(x.data(), n, sameArray ? x.data() : nullptr), 0);
        for (int64_t t = 0; t < n; ++t) EXPECT_LE(std::abs(x[t] - reference[t]), 8 * Api::kEps);
    }
}

TYPED_TEST(PlatformFft, RoundTripsAndInputPreserved) {
    using Api = FftApi<TypeParam>;
    // Covers powers of two, the primes 7 and 65537, and 1000 = 2^3 * 5^3.
    for (int64_t n : {2, 7, 64, 1000, 4096, 65537}) {
        const auto x = RealSignal<TypeParam>(n);
        std::vector<std::complex<TypeParam>> spectrum(n);
        ASSERT_EQ(Api::RealForward(x.data(), n, spectrum.data()), 0);
        const auto spectrumCopy = spectrum;
        std::vector<TypeParam> back(n);
        ASSERT_EQ(Api::RealInverse(spectrum.data(), n, back.data()), 0);
        EXPECT_EQ(spectrum, spectrumCopy) << "the real inverse leaves its input unchanged, n=" << n;
        double worst = 0;
        for (int64_t t = 0; t < n; ++t) worst = std::max(worst, double(std::abs(back[t] - x[t])));
        // The bound is absolute, with no factor for the signal's norm. It grows only with log2(n):
        // at 65537 it is about 4 * 16 = 64 eps.
        EXPECT_LE(worst, 4 * Api::kEps * std::log2(double(n) + 1)) << n;

        auto z = ComplexSignal<TypeParam>(n);
        std::vector<std::complex<TypeParam>> zs(n), zb(n);
        ASSERT_EQ(Api::ComplexForward(z.data(), n, zs.data()), 0);
        ASSERT_EQ(Api::ComplexInverse(zs.data(), n, zb.data()), 0);
        // Reset so that the error of the real round trip does not count against the complex one.
        worst = 0;
        for (int64_t t = 0; t < n; ++t) worst = std::max(worst, double(std::abs(zb[t] - z[t])));
        EXPECT_LE(worst, 4 * Api::kEps * std::log2(double(n) + 1)) << n;
    }
}

TYPED_TEST(PlatformFft, MisalignedArraysGiveTheSameResult) {
    using Api = FftApi<TypeParam>;
    const int64_t n = 256;
    // One spare element lets the input start at index 1, which is 8 bytes past the start of the
    // allocation for double and 4 for float. The shifted output starts one complex value in.
    std::vector<TypeParam> storage(n + 1);
    const auto x = RealSignal<TypeParam>(n);
    std::copy(x.begin(), x.end(), storage.begin() + 1);
    std::vector<std::complex<TypeParam>> aligned(n), shifted(n + 1);
    ASSERT_EQ(Api::RealForward(x.data(), n, aligned.data()), 0);
    ASSERT_EQ(Api::RealForward(storage.data() + 1, n, shifted.data() + 1), 0);
    // Drops the unused leading element; otherwise the sizes would differ and Close would return
    // false.
    shifted.erase(shifted.begin());
    EXPECT_TRUE(Close(aligned, shifted));
}

TYPED_TEST(PlatformFft, ManyThreadsOfMixedLengths) {
    using Api = FftApi<TypeParam>;
    const std::vector<int64_t> lengths = {1, 2, 17, 64, 97, 1000, 1024, 4096, 65537};
    // each thread's results must equal those of one thread alone
    std::vector<std::vector<std::complex<TypeParam>>> expected;
    // Filled before any thread starts and only read afterwards, so the threads share it without a
    // lock.
    for (int64_t n : lengths) {
        auto z = ComplexSignal<TypeParam>(n);
        std::vector<std::complex<TypeParam>> out(n);
        ASSERT_EQ(Api::ComplexForward(z.data(), n, out.data()), 0);
        expected.push_back(out);
    }
    // Each thread writes only its own slot, so no atomic or mutex is needed.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (int id = 0; id < 8; ++id) {
        threads.emplace_back([&, id] {
            for (int round = 0; round < 30; ++round) {
                // The thread id shifts the starting point, so threads in the same round work on
                // different lengths. In 30 rounds over 9 lengths each thread meets every length at
                // least three times.
                const size_t i = static_cast<size_t>(id + round) % lengths.size();
                const int64_t n = lengths[i];
                auto z = ComplexSignal<TypeParam>(n);
                std::vector<std::complex<TypeParam>> out(n), inPlace = z, halfBack(n);
                std::vector<TypeParam> real(n);
                for (int64_t t = 0; t < n; ++t) real[t] = z[t].real();
                // The checks are chained, so after the first failure the remaining calls of the
                // round are skipped and the round counts once.
                bool ok = Api::ComplexForward(z.data(), n, out.data()) == 0 && Close(out, expected[i]);
                ok = ok && Api::ComplexForward(inPlace.data(), n, nullptr) == 0 && Close(inPlace, expected[i]);
                // The real pair is checked by status alone here, under the load of the other
                // threads.
                ok = ok && Api::RealForward(real.data(), n, halfBack.data()) == 0;
                ok = ok && Api::RealInverse(halfBack.data(), n, real.data()) == 0;
                // Overwrites out, so it has to come after the comparison with expected.
                ok = ok && Api::ComplexInverse(out.data(), n, nullptr) == 0;
                if (!ok) ++mismatches[id];
            }
        });
    }
    // The threads hold references to locals of this test, and the counts may be read only once
    // every thread has ended.
    for (auto& t : threads) t.join();
    for (int id = 0; id < 8; ++id) EXPECT_EQ(mismatches[id], 0) << "thread " << id;
}

}  // namespace
}  // namespace kozeb_test
