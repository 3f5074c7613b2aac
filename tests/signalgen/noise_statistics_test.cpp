// Statistical sanity of each generator on 10^6 samples: mean, variance and
// the Kolmogorov-Smirnov distance to the target distribution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "ko_zeb.h"

namespace {

// Each test fills its buffer on a thread of its own, so the per-thread generator starts afresh,
// and joins that thread before reading the samples. Fixed positive seeds make every run see the
// same sequence, so the statistical bounds give the same verdict each time.
constexpr int64_t kSamples = 1000000;

struct Moments {
    double mean;
    double variance;
};

Moments MomentsOf(const std::vector<double>& x) {
    long double sum = 0, squares = 0;
    for (double v : x) sum += v;
    // The mean must be complete before the second pass. Both divisions use n, not n - 1, and need
    // a non-empty sample.
    const long double mean = sum / x.size();
    for (double v : x) squares += (v - mean) * (v - mean);
    return {static_cast<double>(mean), static_cast<double>(squares / x.size())};
}

// sup |F_n - F| over the sorted sample.
double KolmogorovSmirnov(std::vector<double> x, const std::function<double(double)>& cdf) {
    // x is a copy, so sorting leaves the caller's order alone.
    std::sort(x.begin(), x.end());
    const double n = static_cast<double>(x.size());
    double d = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double f = cdf(x[i]);
        // The empirical distribution jumps from i/n to (i+1)/n at x[i], so the gap is measured on
        // both sides. A single sample with cdf 0.5 gives 0.5.
        d = std::max({d, (i + 1) / n - f, f - i / n});
    }
    return d;
}

// The 1% critical value of the KS distance for n samples.
const double kKsBound = 1.63 / std::sqrt(static_cast<double>(kSamples));

TEST(NoiseStatistics, UniformOnZeroToOne) {
    std::vector<double> x(kSamples);
    std::thread([&] { ASSERT_EQ(UniformNoise(kSamples, 12345, x.data()), 0); }).join();
    for (double v : x) ASSERT_TRUE(v >= 0.0 && v < 1.0);
    const Moments m = MomentsOf(x);
    // Five standard errors of the mean, about 0.00144.
    EXPECT_NEAR(m.mean, 0.5, 5 * std::sqrt(1.0 / 12 / kSamples));
    EXPECT_NEAR(m.variance, 1.0 / 12, 0.002);
    EXPECT_LT(KolmogorovSmirnov(x, [](double v) { return v; }), kKsBound);
}

TEST(NoiseStatistics, WhiteOnMinusAToA) {
    const double a = 3.0;
    std::vector<double> x(kSamples);
    std::thread([&] { ASSERT_EQ(WhiteNoise(kSamples, 777, x.data(), a), 0); }).join();
    for (double v : x) ASSERT_TRUE(v >= -a && v < a);
    const Moments m = MomentsOf(x);
    // Uniform on [-a, a) has variance a * a / 3 = 3, so five standard errors come to about 0.0087.
    EXPECT_NEAR(m.mean, 0.0, 5 * a * std::sqrt(1.0 / 3 / kSamples));
    EXPECT_NEAR(m.variance, a * a / 3, 0.02);
    EXPECT_LT(KolmogorovSmirnov(x, [a](double v) { return (v + a) / (2 * a); }), kKsBound);
}

TEST(NoiseStatistics, GaussWithSigma) {
    const double sigma = 2.0;
    std::vector<double> x(kSamples);
    std::thread([&] { ASSERT_EQ(GaussNoise(kSamples, 4242, x.data(), sigma), 0); }).join();
    const Moments m = MomentsOf(x);
    EXPECT_NEAR(m.mean, 0.0, 5 * sigma / std::sqrt(static_cast<double>(kSamples)));
    EXPECT_NEAR(m.variance, sigma * sigma, 0.03);
    // The normal distribution function written with erfc; v = 0 gives 0.5.
    const auto normalCdf = [sigma](double v) { return 0.5 * std::erfc(-v / (sigma * std::sqrt(2.0))); };
    EXPECT_LT(KolmogorovSmirnov(x, normalCdf), kKsBound);
}

}  // namespace
