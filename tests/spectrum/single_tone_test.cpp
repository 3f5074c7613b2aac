// SingleToneInfo on synthetic tones of known frequency, amplitude and phase:
// on and between bins, near DC and near half the sample rate, with and
// without a search range, and under noise against the Cramer-Rao bound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "ko_zeb.h"

namespace {

struct Tone {
    errnum status = 1;
    double frequency = -1, amplitude = -1, phase = -1;
};

Tone Analyse(const std::vector<double>& x, const ToneSearchRange* range = nullptr, double dt = 1.0) {
    Tone r;
    r.status = SingleToneInfo(x.data(), static_cast<int64_t>(x.size()), range, &r.frequency, &r.amplitude,
                              &r.phase, dt);
    return r;
}

// A sin(2 pi nu t + phase degrees), nu in cycles per sample.
std::vector<double> Sine(size_t n, double A, double nu, double degrees) {
    std::vector<double> x(n);
    for (size_t t = 0; t < n; ++t) {
        x[t] = A * std::sin(2 * M_PI * nu * static_cast<double>(t) + degrees * M_PI / 180);
    }
    return x;
}

double PhaseError(double got, double expected) { return std::fabs(std::remainder(got - expected, 360.0)); }

TEST(SingleToneInfo, KnownTonesOfThePartsExamples) {
    auto r = Analyse(Sine(256, 3, 0.1, 0));
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.frequency, 0.1, 1e-6);
    EXPECT_NEAR(r.amplitude, 3, 3e-6);
    EXPECT_NEAR(r.phase, 0, 1e-6);
    r = Analyse(Sine(256, 3, 0.1, 90));
    EXPECT_NEAR(r.phase, 90, 1e-6);

    r = Analyse(Sine(256, 1, 10.37 / 256, 33));
    EXPECT_NEAR(r.frequency, 10.37 / 256, 1e-4);
    EXPECT_NEAR(r.amplitude, 1, 1e-4);
    EXPECT_NEAR(r.phase, 33, 1e-4);

    // a constant is a tone at 0 read as a sine of phase 90 (270 when negative)
    for (double c : {1.5, 2 * std::sin(0.7), -2.3}) {
        r = Analyse(std::vector<double>(256, c));
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.frequency, 0, 1e-6) << c;
        EXPECT_NEAR(r.amplitude, std::fabs(c), 1e-6 * std::fabs(c)) << c;
        EXPECT_NEAR(r.phase, c > 0 ? 90 : 270, 0.01) << c;
    }

    r = Analyse(std::vector<double>(256, 0.0));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::isnan(r.frequency) && std::isnan(r.amplitude) && std::isnan(r.phase));
}

TEST(SingleToneInfo, SearchRangeSelectsTheTone) {
    auto x = Sine(256, 1, 0.1, 0);
    const auto weaker = Sine(256, 0.3, 0.3, 0.5 * 180 / M_PI);
    for (size_t t = 0; t < x.size(); ++t) x[t] += weaker[t];
    struct Case {
        ToneSearchRange range;
        double frequency, amplitude, phase;
    };
    const Case cases[] = {
        {{0.3, 5}, 0.3, 0.3, 28.6479},
        {{0.3, -5}, 0.3, 0.3, 28.6479},  // the width's sign is ignored
        {{0.3, 0}, 0.1, 1, 0},           // no width: the whole band
        {{0.8, 5}, 0.1, 1, 0},           // a band above half the sample rate
        {{-0.3, 5}, 0.1, 1, 0},          // a band below 0
        {{NAN, 5}, 0.1, 1, 0},           // a NaN anywhere: the whole band
        {{0.3, NAN}, 0.1, 1, 0},
    };
    for (const auto& c : cases) {
        const auto r = Analyse(x, &c.range);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.frequency, c.frequency, 1e-6) << c.range.approxFrequency << " " << c.range.searchWidthPercent;
        EXPECT_NEAR(r.amplitude, c.amplitude, 1e-3) << c.range.approxFrequency << " " << c.range.searchWidthPercent;
        EXPECT_LT(PhaseError(r.phase, c.phase), 0.01) << c.range.approxFrequency << " " << c.range.searchWidthPercent;
    }
    // the band is in units of dt: 300 Hz at dt = 1 ms
    const ToneSearchRange hz{300, 5};
    const auto r = Analyse(x, &hz, 1e-3);
    EXPECT_NEAR(r.frequency, 300, 1e-3);
    EXPECT_NEAR(r.amplitude, 0.3, 1e-3);
}

// Tones over the whole band of several lengths, at steps that land on, between
// and next to bins, DC and half the sample rate included: each recovered to the
// precision that the Newton stop allows (a step of 1e-7 of the frequency).
TEST(SingleToneInfo, TonesAcrossTheWholeBand) {
    for (size_t n : {5u, 6u, 8u, 17u, 64u, 255u, 256u, 1000u}) {
        const double top = static_cast<double>(n) / 2;
        for (double bin = 0.1; bin < top - 0.05; bin += 0.23) {
            const double nu = bin / static_cast<double>(n);
            const double phase = std::fmod(bin * 37.1, 340.0) - 170;
            const auto r = Analyse(Sine(n, 2, nu, phase));
            ASSERT_EQ(r.status, 0);
            EXPECT_NEAR(r.frequency, nu, 2e-7 * nu + 1e-12) << "n " << n << " bin " << bin;
            EXPECT_NEAR(r.amplitude, 2, 2e-5) << "n " << n << " bin " << bin;
            EXPECT_LT(PhaseError(r.phase, phase), 0.02) << "n " << n << " bin " << bin;
        }
    }
}

// Tones whose peak is the last bin below half the sample rate, or that bin
// itself: their three fitted bins meet their own mirror images.
TEST(SingleToneInfo, TonesNextToHalfTheSampleRate) {
    const ToneSearchRange upperBand{0.49, 5};
    for (size_t n : {256u, 255u, 101u}) {
        const double top = static_cast<double>(n) / 2;
        for (double below : {1.6, 1.3, 1.0, 0.7, 0.45, 0.2, 0.05}) {
            const double nu = (top - below) / static_cast<double>(n);
            for (const ToneSearchRange* range : {static_cast<const ToneSearchRange*>(nullptr), &upperBand}) {
                const auto r = Analyse(Sine(n, 2, nu, 40), range);
                EXPECT_NEAR(r.frequency, nu, 1e-7) << "n " << n << " " << below << " bins below";
                EXPECT_NEAR(r.amplitude, 2, 1e-6) << "n " << n << " " << below << " bins below";
                EXPECT_LT(PhaseError(r.phase, 40), 1e-3) << "n " << n << " " << below << " bins below";
            }
        }
    }
    // at exactly half the sample rate only A sin(phase) is seen: a constant
    // of alternating sign, reported as the sine of phase 90 there
    std::vector<double> alternating(256);
    for (size_t t = 0; t < alternating.size(); ++t) alternating[t] = t % 2 ? -1.5 : 1.5;
    const ToneSearchRange nyquist{0.5, 1};
    const auto r = Analyse(alternating, &nyquist);
    EXPECT_NEAR(r.frequency, 0.5, 1e-6);
    EXPECT_NEAR(r.amplitude, 1.5, 1e-6);
    EXPECT_LT(PhaseError(r.phase, 90), 0.01);
}

// Gaussian noise of known deviation from a fixed generator.
std::vector<double> Noise(size_t n, double sigma, std::mt19937_64& engine) {
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> v(n);
    for (size_t i = 0; i < n; i += 2) {
        const double r = sigma * std::sqrt(-2 * std::log(1 - uniform(engine)));
        const double a = 2 * M_PI * uniform(engine);
        v[i] = r * std::cos(a);
        if (i + 1 < n) v[i + 1] = r * std::sin(a);
    }
    return v;
}

// The root-mean-square frequency error against the Cramer-Rao bound of a
// single tone in white noise, var >= 12 sigma^2 / ((2 pi)^2 A^2 n (n^2 - 1)),
// at two noise levels: the three-bin fit is not an efficient estimator, but
// its error is unbiased and scales with the noise, so the ratio stays put.
TEST(SingleToneInfo, FrequencyErrorUnderNoiseAgainstTheCramerRaoBound) {
    const size_t n = 256;
    const int trials = 400;
    const double A = 1;
    for (double bin : {20.0, 20.37, 63.5}) {
        double ratios[2];
        for (int level = 0; level < 2; ++level) {
            const double sigma = level == 0 ? 0.1 : 0.001;
            std::mt19937_64 engine(20261217);
            const double nu = bin / n;
            double squares = 0, bias = 0, amplitudeBias = 0;
            for (int trial = 0; trial < trials; ++trial) {
                const double phase = 360.0 * trial / trials;
                auto x = Sine(n, A, nu, phase);
                const auto noise = Noise(n, sigma, engine);
                for (size_t t = 0; t < n; ++t) x[t] += noise[t];
                const auto r = Analyse(x);
                ASSERT_EQ(r.status, 0);
                squares += (r.frequency - nu) * (r.frequency - nu);
                bias += r.frequency - nu;
                amplitudeBias += r.amplitude - A;
            }
            const double bound = std::sqrt(12 * sigma * sigma / (4 * M_PI * M_PI * A * A * n * (double(n) * n - 1)));
            const double rms = std::sqrt(squares / trials);
            ratios[level] = rms / bound;
            std::cout << "[ CRB      ] bin " << bin << ", sigma " << sigma
                      << ": rms frequency error / Cramer-Rao bound = " << ratios[level]
                      << ", mean error / rms = " << bias / trials / rms << "\n";
            EXPECT_LT(std::fabs(bias / trials), 0.2 * rms) << bin << " " << sigma;
            EXPECT_LT(std::fabs(amplitudeBias / trials), 0.1 * sigma) << bin << " " << sigma;
        }
        RecordProperty("crb_ratio_bin_" + std::to_string(static_cast<int>(bin * 100)), std::to_string(ratios[0]));
        EXPECT_GT(ratios[0], 1.0) << bin;
        EXPECT_LT(ratios[0], 5.0) << bin;
        EXPECT_NEAR(ratios[1], ratios[0], 0.15 * ratios[0]) << bin;
    }
}

TEST(SingleToneInfo, ExtremeSampleIntervals) {
    auto x = Sine(256, 1, 10.0 / 256, 20);
    const auto weaker = Sine(256, 0.2, 40.0 / 256, 0);
    for (size_t t = 0; t < x.size(); ++t) x[t] += weaker[t];
    const double tiny = std::numeric_limits<double>::denorm_min();
    const ToneSearchRange band{40.0 / 256 / 1e-300, 5};
    // 1/dt is infinite: the band is the whole one, and the stronger tone wins
    for (const ToneSearchRange* range : {static_cast<const ToneSearchRange*>(nullptr), &band}) {
        const auto r = Analyse(x, range, tiny);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.frequency, std::numeric_limits<double>::infinity());
        EXPECT_NEAR(r.amplitude, 1, 1e-3);
        EXPECT_LT(PhaseError(r.phase, 20), 0.1);
    }
    // n dt overflows: a bin width of 0
    const ToneSearchRange wide{0, 50};
    auto r = Analyse(x, &wide, 1e307);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.amplitude, 1, 1e-3);
    // a NaN dt: the range is ignored, the frequency is NaN
    r = Analyse(x, &band, NAN);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(std::isnan(r.frequency));
    EXPECT_NEAR(r.amplitude, 1, 1e-3);
    EXPECT_LT(PhaseError(r.phase, 20), 0.1);
}

// Calls from several threads share the plans of their lengths.
TEST(SingleToneInfo, ConcurrentCallsAgreeWithSerialOnes) {
    const size_t lengths[] = {256, 1000, 257, 4096};
    std::vector<std::vector<double>> records;
    std::vector<Tone> serial;
    for (size_t n : lengths) {
        records.push_back(Sine(n, 1.25, 0.173, -35));
        serial.push_back(Analyse(records.back()));
    }
    std::vector<std::thread> threads;
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const size_t which = static_cast<size_t>(t + i) % records.size();
                const auto r = Analyse(records[which]);
                if (r.status != 0 || r.frequency != serial[which].frequency ||
                    r.amplitude != serial[which].amplitude || r.phase != serial[which].phase) {
                    ++mismatches[t];
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

}  // namespace
