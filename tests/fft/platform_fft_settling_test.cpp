// The platform FFT exports while the library replaces a length's first plan
// by a timed one after a few calls: every call, before, during and after the
// replacement, and from many threads at once, matches the long-double DFT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "dft_reference.h"
#include "fft_api.h"
#include "fixtures.h"

namespace kozeb_test {
namespace {

using LongCx = std::complex<long double>;

// A real and a complex signal of one length, their long-double spectra, and
// the bounds of a transform's error on them.
template <class Real>
struct Case {
    using Cx = std::complex<Real>;

    explicit Case(int64_t length) : n(length), x(length), z(length), realSpectrum(length), spectrum(length) {
        std::vector<LongCx> xl(n), zl(n);
        for (int64_t t = 0; t < n; ++t) {
            x[t] = static_cast<Real>(SignalRe(t));
            z[t] = {static_cast<Real>(SignalRe(t)), static_cast<Real>(SignalIm(t))};
            xl[t] = static_cast<long double>(x[t]);
            zl[t] = {static_cast<long double>(z[t].real()), static_cast<long double>(z[t].imag())};
        }
        const auto xs = DirectDft(xl, -1), zs = DirectDft(zl, -1);
        for (int64_t k = 0; k < n; ++k) {
            realSpectrum[k] = {static_cast<Real>(xs[k].real()), static_cast<Real>(xs[k].imag())};
            spectrum[k] = {static_cast<Real>(zs[k].real()), static_cast<Real>(zs[k].imag())};
        }
        // An FFT's error grows like eps * log2(n) * ||input||; the inverse
        // transforms are scaled by 1/n, and their inputs are rounded spectra.
        const double growth = 8 * FftApi<Real>::kEps * (std::log2(static_cast<double>(n)) + 1);
        forwardBound = growth * static_cast<double>(Norm2(z));
        inverseBound = growth * static_cast<double>(Norm2(spectrum)) / static_cast<double>(n) +
                       FftApi<Real>::kEps * static_cast<double>(Norm2(z));
    }

    template <class A, class B>
    static double Worst(const std::vector<A>& got, const std::vector<B>& want) {
        double worst = 0;
        for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, double(std::abs(got[i] - want[i])));
        return worst;
    }

    // Runs every export once on this length; true when all match.
    bool AllExportsMatch() const {
        using Api = FftApi<Real>;
        std::vector<Cx> out(n), inPlace = z;
        std::vector<Real> back(n);
        bool ok = Api::RealForward(x.data(), n, out.data()) == 0 && Worst(out, realSpectrum) <= forwardBound;
        ok = ok && Api::RealInverse(realSpectrum.data(), n, back.data()) == 0 && Worst(back, x) <= inverseBound;
        ok = ok && Api::ComplexForward(const_cast<Cx*>(z.data()), n, out.data()) == 0 &&
             Worst(out, spectrum) <= forwardBound;
        ok = ok && Api::ComplexForward(inPlace.data(), n, nullptr) == 0 && Worst(inPlace, spectrum) <= forwardBound;
        ok = ok && Api::ComplexInverse(inPlace.data(), n, inPlace.data()) == 0 && Worst(inPlace, z) <= inverseBound;
        ok = ok && Api::ComplexInverse(const_cast<Cx*>(spectrum.data()), n, out.data()) == 0 &&
             Worst(out, z) <= inverseBound;
        return ok;
    }

    int64_t n;
    std::vector<Real> x;
    std::vector<Cx> z, realSpectrum, spectrum;
    double forwardBound = 0, inverseBound = 0;
};

template <class Real>
class PlatformFftSettling : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(PlatformFftSettling, Precisions);

TYPED_TEST(PlatformFftSettling, EveryCallMatchesTheDirectDft) {
    // powers of two, a mixed radix, a prime and an even length; inverse
    // real inputs that fit a call's stack and one that does not
    for (int64_t n : {2, 64, 360, 97, 1000, 2048}) {
        const Case<TypeParam> c(n);
        for (int call = 1; call <= 7; ++call) ASSERT_TRUE(c.AllExportsMatch()) << "n=" << n << " call " << call;
    }
}

TYPED_TEST(PlatformFftSettling, ConcurrentCallsWhileTheirPlansSettle) {
    const std::vector<Case<TypeParam>> cases = {Case<TypeParam>(256), Case<TypeParam>(1000)};
    constexpr int kWorkers = 6, kChurners = 2;
    std::vector<int> failures(kWorkers + kChurners, 0);
    std::vector<std::thread> threads;
    for (int id = 0; id < kWorkers; ++id) {
        threads.emplace_back([&, id] {
            for (int round = 0; round < 12; ++round) {
                if (!cases[static_cast<size_t>(id + round) % cases.size()].AllExportsMatch()) ++failures[id];
            }
        });
    }
    // Meanwhile more lengths than the library keeps plans for: the settled
    // plans of the workers are evicted and planned again under them.
    for (int id = kWorkers; id < kWorkers + kChurners; ++id) {
        threads.emplace_back([&, id] {
            for (int64_t n = 2 + (id - kWorkers); n < 160; n += kChurners) {
                std::vector<std::complex<TypeParam>> z(n, {1, 0}), out(n);
                if (FftApi<TypeParam>::ComplexForward(z.data(), n, out.data()) != 0 ||
                    std::abs(out[0] - std::complex<TypeParam>(TypeParam(n), 0)) > TypeParam(n) * 1e-5) {
                    ++failures[id];
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    for (size_t id = 0; id < failures.size(); ++id) EXPECT_EQ(failures[id], 0) << "thread " << id;
}

}  // namespace
}  // namespace kozeb_test
