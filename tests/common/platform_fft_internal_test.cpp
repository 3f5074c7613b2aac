// The platform FFT layer's descriptor contract.
#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include <fftw3.h>

#include "common/platform_fft.h"
#include "common/platform_fft_plans.h"

namespace kozeb::platform {
namespace {

using Cx = std::complex<double>;

// Walks descriptors through create, set, commit and compute, and checks that a step taken out of
// order returns a status instead of a result. Owned frees the descriptor when a test ends, even
// after a failed ASSERT; its handle may be null by then, because creation failed or the test
// already freed it. Later tests cover plan reuse over many lengths and the alignment classes.
struct Owned {
    FftDescriptor* d = nullptr;
    ~Owned() { FftFreeDescriptor(&d); }
};

TEST(PlatformFftLayer, DescriptorLifecycleAndSettings) {
    Owned o;
    EXPECT_EQ(FftCreateDescriptor(&o.d, FftPrecision::Double, FftDomain::Complex, 0), kFftBadArgument);
    EXPECT_EQ(o.d, nullptr);
    EXPECT_EQ(FftCreateDescriptor(&o.d, FftPrecision::Double, FftDomain::Complex, int64_t{1} << 31), kFftBadArgument);
    ASSERT_EQ(FftCreateDescriptor(&o.d, FftPrecision::Double, FftDomain::Complex, 4), kFftOk);
    std::vector<Cx> x = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    EXPECT_EQ(FftComputeForward(o.d, x.data()), kFftNotCommitted);
    EXPECT_EQ(FftSetComplexConjugateEvenStorage(o.d), kFftBadArgument) << "complex domain has no such storage";
    ASSERT_EQ(FftCommit(o.d), kFftOk);  // in place by default
    std::vector<Cx> out(4);
    EXPECT_EQ(FftComputeForward(o.d, x.data(), out.data()), kFftBadArgument) << "placement is in place";
    ASSERT_EQ(FftComputeForward(o.d, x.data()), kFftOk);
    // Bin 0 is the sum 1+2+3+4; bin 1 is 1-2i-3+4i = -2+2i.
    EXPECT_EQ(x[0], Cx(10, 0));
    EXPECT_EQ(x[1], Cx(-2, 2));
    // a setting after the commit needs a new commit
    ASSERT_EQ(FftSetBackwardScale(o.d, 0.25), kFftOk);
    // The refused call must leave x alone, since the next backward transform starts from the same
    // spectrum. Its scale 0.25 is 1/4, without which x[3] would come back as 16.
    EXPECT_EQ(FftComputeBackward(o.d, x.data()), kFftNotCommitted);
    ASSERT_EQ(FftCommit(o.d), kFftOk);
    ASSERT_EQ(FftComputeBackward(o.d, x.data()), kFftOk);
    EXPECT_EQ(x[3], Cx(4, 0));
    FftFreeDescriptor(&o.d);
    EXPECT_EQ(o.d, nullptr);
}

TEST(PlatformFftLayer, RealDomainNeedsComplexStorageOutOfPlace) {
    Owned o;
    ASSERT_EQ(FftCreateDescriptor(&o.d, FftPrecision::Single, FftDomain::Real, 6), kFftOk);
    EXPECT_EQ(FftCommit(o.d), kFftBadArgument);
    ASSERT_EQ(FftSetComplexConjugateEvenStorage(o.d), kFftOk);
    EXPECT_EQ(FftCommit(o.d), kFftBadArgument) << "still in place";
    ASSERT_EQ(FftSetPlacement(o.d, FftPlacement::NotInPlace), kFftOk);
    ASSERT_EQ(FftSetBackwardScale(o.d, 1.0 / 6), kFftOk);
    ASSERT_EQ(FftCommit(o.d), kFftOk);
    // A real signal of length 6 needs only 6/2+1 = 4 bins. With 6 in bin 0 and scale 1/6, every
    // output sample is 1.
    const std::vector<std::complex<float>> half = {{6, 0}, {0, 0}, {0, 0}, {0, 0}};
    // FFTW's complex-to-real transforms may overwrite their input by default, so the copy shows
    // whether the const spectrum survives.
    const auto halfCopy = half;
    std::vector<float> out(6);
    ASSERT_EQ(FftComputeBackward(o.d, half.data(), out.data()), kFftOk);
    for (float v : out) EXPECT_NEAR(v, 1.0f, 1e-6f);
    EXPECT_EQ(half, halfCopy) << "the backward real transform keeps its input";
}

TEST(PlatformFftLayer, ManyLengthsOutliveThePlanCache) {
    // far more lengths than the cache keeps: every result stays right
    for (int round = 0; round < 2; ++round) {
        // 198 lengths per round; the second round asks again for lengths the cache may have
        // dropped since.
        for (int64_t n = 2; n < 200; ++n) {
            Owned o;
            ASSERT_EQ(FftCreateDescriptor(&o.d, FftPrecision::Double, FftDomain::Complex, n), kFftOk);
            ASSERT_EQ(FftSetPlacement(o.d, FftPlacement::NotInPlace), kFftOk);
            ASSERT_EQ(FftCommit(o.d), kFftOk);
            std::vector<Cx> x(n, Cx(0, 0)), out(n);
            x[1] = 1;  // e^(-2 pi i k / n)
            ASSERT_EQ(FftComputeForward(o.d, x.data(), out.data()), kFftOk);
            // Bin 3 wraps for short lengths: n = 2 reads bin 1, and the formula still agrees
            // because e^(-3 pi i) = -1.
            const Cx expected = std::polar(1.0, -2 * M_PI * 3 / double(n));
            ASSERT_LE(std::abs(out[3 % n] - expected), 1e-15) << n;
        }
    }
}

TEST(PlatformFftLayer, AlignmentClassesAreTheEngines) {
    alignas(64) static float singles[64];
    alignas(64) static double doubles[32];
    // From a 64-byte boundary the floats step by 4 bytes and the doubles by 8. FFTW can run a plan
    // on new arrays only if their alignment matches the planned ones, so both functions must agree
    // at each offset.
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(EngineAlignment(singles + k, true), fftwf_alignment_of(singles + k)) << k;
        EXPECT_EQ(EngineAlignment(doubles + k, false), fftw_alignment_of(doubles + k)) << k;
    }
}

}  // namespace
}  // namespace kozeb::platform
