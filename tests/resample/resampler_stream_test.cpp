// The resampler as a host uses it: the worked stream examples, values against
// closed forms, exact output times, channels, and the same stream cut into
// calls of every size.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "resampler_helpers.h"

namespace kozeb_test {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

std::vector<double> Ramp(size_t from, size_t to, double scale) {
    std::vector<double> v;
    for (size_t k = from; k < to; ++k) v.push_back(std::sin(0.05 * k) * scale + 0.001 * k);
    return v;
}

std::vector<double> Positions(double from, double to, double step = 1) {
    std::vector<double> v;
    for (double t = from; t < to; t += step) v.push_back(t);
    return v;
}

// Defaults, one channel: the filter reaches 42 samples back (43 left and 42
// right taps at whole positions), so the first 42 times are dropped and each
// call answers up to 42 samples before its last one.
TEST(ResamplerStream, DefaultStreamAnswersWhatItsSamplesCover) {
    ResamplerStream s({});
    ASSERT_NE(s.state(), nullptr);
    const std::vector<double> y1 = Ramp(0, 100, 1), t1 = Positions(0, 100);
    ASSERT_EQ(s.Call(y1.data(), 100, t1.data(), 100), 0);
    ASSERT_EQ(s.lastCount(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(s.times[i], 42 + i);
        EXPECT_NEAR(s.values[0][i], y1[42 + i], 1e-12);  // whole times give the samples back
    }
    const std::vector<double> y2 = Ramp(100, 200, 1), t2 = Positions(100, 200);
    ASSERT_EQ(s.Call(y2.data(), 100, t2.data(), 100), 0);
    ASSERT_EQ(s.lastCount(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(s.times[16 + i], 58 + i);
        const double expected = 58 + i < 100 ? y1[58 + i] : y2[58 + i - 100];
        EXPECT_NEAR(s.values[0][16 + i], expected, 1e-12);
    }
}

// Keeping early times: the first call answers 0 ... 57, samples before
// position 0 counting as 0, which at whole times leaves the samples.
TEST(ResamplerStream, KeptEarlyTimesUseZerosBeforeTheStream) {
    ResamplerConfig config;
    config.keepEarlyTimes = 1;
    ResamplerStream s(config);
    const std::vector<double> y = Ramp(0, 100, 1), t = Positions(0, 100);
    ASSERT_EQ(s.Call(y.data(), 100, t.data(), 100), 0);
    ASSERT_EQ(s.lastCount(), 58);
    for (int i = 0; i < 58; ++i) {
        EXPECT_EQ(s.times[i], i);
        EXPECT_NEAR(s.values[0][i], y[i], 1e-12);
    }
}

// A sine well inside the passband, at fractional times spaced 147/160 (and
// at random times), against the closed form; a constant comes out unchanged.
TEST(ResamplerStream, PassbandSineAndConstantAtFractionalTimes) {
    struct Case {
        double frequency;  // cycles per input sample; 0: a constant 1
        double tolerance;
    };
    for (const Case c : {Case{0.0, 1e-6}, Case{0.1, 1e-6}, Case{0.25, 1e-6}, Case{0.4, 3e-6}}) {
        ResamplerStream s({});
        const size_t n = 4000;
        std::vector<double> y(n), t;
        for (size_t k = 0; k < n; ++k) y[k] = c.frequency == 0 ? 1.0 : std::sin(kTwoPi * c.frequency * k + 0.3);
        for (double x = 50.123; x < n; x += 147.0 / 160.0) t.push_back(x);
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> gap(0.01, 2.0);
        for (double x = t.back() + 1; x < n + 100; x += gap(rng)) t.push_back(x);
        ASSERT_EQ(s.Call(y.data(), n, t.data(), t.size()), 0);
        ASSERT_GT(s.times.size(), 3000u);
        double worst = 0;
        for (size_t i = 0; i < s.times.size(); ++i) {
            const double x = s.times[i];
            const double expected = c.frequency == 0 ? 1.0 : std::sin(kTwoPi * c.frequency * x + 0.3);
            worst = std::max(worst, std::abs(s.values[0][i] - expected));
        }
        EXPECT_LT(worst, c.tolerance) << "frequency " << c.frequency;
    }
}

// A test stream: channels of different signals and times at irregular
// fractional spacings, some far ahead of the samples.
StreamInput MakeInput(size_t channels, size_t samples, double meanSpacing, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    StreamInput in;
    in.samples.resize(channels);
    for (size_t c = 0; c < channels; ++c) {
        for (size_t k = 0; k < samples; ++k) in.samples[c].push_back(std::sin(0.07 * (c + 1) * k) + 0.3 * u(rng));
    }
    std::uniform_real_distribution<double> gap(0.05 * meanSpacing, 1.95 * meanSpacing);
    for (double t = 3.3; t < samples + 200; t += gap(rng)) in.times.push_back(t);
    return in;
}

// Every channel sees the same times and geometry: a stream of three channels
// gives each channel exactly what a stream of that channel alone gives, and
// the output times are exactly the requested ones.
TEST(ResamplerStream, ChannelsEqualSeparateStreamsAndTimesAreExact) {
    for (const intnum adapt : {0, 1}) {
        const StreamInput in = MakeInput(3, 3000, adapt ? 2.5 : 0.9, 11);
        ResamplerConfig config;
        config.channels = 3;
        config.adaptToSpacing = adapt;
        ResamplerStream joint(config);
        const std::vector<size_t> sampleCuts = {0, 700, 1500, 1501, 3000};
        const std::vector<size_t> timeCuts = {0, 100, 500, 900, in.times.size()};
        Feed(joint, in, sampleCuts, timeCuts);
        ASSERT_GT(joint.times.size(), 500u);
        for (size_t c = 0; c < 3; ++c) {
            StreamInput single{{in.samples[c]}, in.times};
            config.channels = 1;
            ResamplerStream alone(config);
            Feed(alone, single, sampleCuts, timeCuts);
            EXPECT_TRUE(SameBits(joint.values[c], alone.values[0])) << "channel " << c << " adapt " << adapt;
            EXPECT_TRUE(SameBits(joint.times, alone.times));
        }
        // the answered times are a run of the requested ones, bit for bit
        auto first = std::find(in.times.begin(), in.times.end(), joint.times.front());
        ASSERT_NE(first, in.times.end());
        EXPECT_TRUE(SameBits(joint.times, std::vector<double>(first, first + joint.times.size())));
    }
}

// The same stream cut into calls of any sizes (calls without samples or
// without times among them) gives the same outputs, bit for bit, as one call.
TEST(ResamplerStream, AnyCutGivesTheSameOutputs) {
    struct Config {
        const char* what;
        ResamplerConfig config;
        double spacing;
    };
    const Config configs[] = {
        {"defaults, upsampling", {1, 0, 0, 0, 0}, 147.0 / 160.0},
        {"defaults, times past 0.942", {1, 0, 0, 0, 0}, 1.0},
        {"early times kept", {2, 1, 0, 0, 0}, 0.6},
        {"48 dB", {1, 0, 0, 48, 0.45}, 1.3},
        {"spacing-adapted, early times kept", {1, 1, 1, 0, 0}, 3.1},
        {"spacing-adapted, 100 dB", {2, 1, 1, 100, 0.3}, 7.0},
    };
    std::mt19937_64 rng(2024);
    for (const Config& cfg : configs) {
        StreamInput in = MakeInput(static_cast<size_t>(cfg.config.channels), 2000, cfg.spacing, 5);
        if (cfg.spacing == 1.0) {  // fractions above the 0.942 that shifts the first tap by one sample
            in.times.clear();
            for (int k = 0; k < 2150; ++k) in.times.push_back(k + 0.95 + 0.04 * std::sin(k));
        }
        ResamplerStream whole(cfg.config);
        Feed(whole, in, {0, 2000}, {0, in.times.size()});
        ASSERT_GT(whole.times.size(), 100u) << cfg.what;
        const size_t times = in.times.size();
        std::vector<std::pair<std::vector<size_t>, std::vector<size_t>>> cuts = {
            {{0, 1000, 2000}, {0, times / 2, times}},
            {{0, 0, 2000}, {0, times, times}},            // times first, samples after
            {{0, 2000, 2000}, {0, 0, times}},             // samples first, times after
            {{0, 1, 2, 3, 2000}, {0, 1, 2, 3, times}},    // tiny first calls
            {{0, 50, 100, 2000}, {0, times, times, times}},  // every time asked before its samples
        };
        std::vector<size_t> one = {0}, oneTimes = {0};
        for (size_t k = 1; k <= 2000; k += 37) {  // many small calls
            one.push_back(k);
            oneTimes.push_back(std::min(times, k * times / 2000));
        }
        one.push_back(2000);
        oneTimes.push_back(times);
        cuts.emplace_back(one, oneTimes);
        for (int r = 0; r < 20; ++r) {
            const size_t calls = 2 + rng() % 40;
            cuts.emplace_back(RandomCuts(2000, calls, rng), RandomCuts(times, calls, rng));
        }
        for (size_t k = 0; k < cuts.size(); ++k) {
            ResamplerStream cut(cfg.config);
            Feed(cut, in, cuts[k].first, cuts[k].second);
            EXPECT_TRUE(SameBits(cut.times, whole.times)) << cfg.what << ", cut " << k;
            for (size_t c = 0; c < whole.values.size(); ++c) {
                EXPECT_TRUE(SameBits(cut.values[c], whole.values[c])) << cfg.what << ", cut " << k;
            }
        }
    }
}

// With the spacing-adapted filter and early times dropped, the first call
// with times fixes the filter delay from its widest spacing: every later cut
// gives the same outputs.
TEST(ResamplerStream, AdaptedStreamIsCutFreeAfterItsFirstCall) {
    const StreamInput in = MakeInput(1, 3000, 4.0, 9);
    const ResamplerConfig config{1, 0, 1, 0, 0};
    const size_t times = in.times.size();
    ResamplerStream whole(config);
    Feed(whole, in, {0, 300, 3000}, {0, 20, times});
    ASSERT_GT(whole.times.size(), 300u);
    std::mt19937_64 rng(3);
    for (int r = 0; r < 10; ++r) {
        std::vector<size_t> samples = RandomCuts(2700, 12, rng), timeCuts = RandomCuts(times - 20, 12, rng);
        for (auto& k : samples) k += 300;
        for (auto& k : timeCuts) k += 20;
        samples.insert(samples.begin(), 0);
        timeCuts.insert(timeCuts.begin(), 0);
        ResamplerStream cut(config);
        Feed(cut, in, samples, timeCuts);
        EXPECT_TRUE(SameBits(cut.times, whole.times)) << r;
        EXPECT_TRUE(SameBits(cut.values[0], whole.values[0])) << r;
    }
}

// Times that wait for later samples are answered by a later call, whatever
// their fraction: in calls of 10 samples, every time from the filter delay
// (42) to the last one whose right taps (42 below a fraction of 0.058, else
// 43) fall on the samples is answered once, in order.
TEST(ResamplerStream, DeferredTimesAreAnsweredLater) {
    for (const double fraction : {0.0, 0.5, 0.95, 0.999}) {
        ResamplerStream s({});
        const std::vector<double> y = Ramp(0, 1000, 1);
        std::vector<double> t;
        for (int k = 0; k < 1000; ++k) t.push_back(k + fraction);
        for (int from = 0; from < 1000; from += 10) ASSERT_EQ(s.Call(y.data() + from, 10, t.data() + from, 10), 0);
        const int lastCovered = fraction < 0.058 ? 999 - 42 : 999 - 43;
        ASSERT_EQ(s.times.size(), static_cast<size_t>(lastCovered - 42 + 1)) << fraction;
        for (size_t i = 0; i < s.times.size(); ++i) EXPECT_EQ(s.times[i], 42 + i + fraction);
    }
}

// States are independent: streams on several threads at once give what one
// stream gives alone.
TEST(ResamplerStream, StatesOnSeveralThreads) {
    const StreamInput in = MakeInput(2, 3000, 1.1, 4);
    const ResamplerConfig config{2, 0, 1, 0, 0};
    ResamplerStream alone(config);
    Feed(alone, in, {0, 1000, 3000}, {0, 500, in.times.size()});
    std::vector<std::unique_ptr<ResamplerStream>> streams;
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k) {
        streams.push_back(std::make_unique<ResamplerStream>(config));
        threads.emplace_back([&in, s = streams.back().get()] { Feed(*s, in, {0, 1000, 3000}, {0, 500, in.times.size()}); });
    }
    for (auto& th : threads) th.join();
    for (const auto& s : streams) {
        EXPECT_TRUE(SameBits(s->times, alone.times));
        EXPECT_TRUE(SameBits(s->values[1], alone.values[1]));
    }
}

// Times asked for long before their samples arrive: the samples given so far
// are dropped, but every later sample keeps its position in the stream.
TEST(ResamplerStream, TimesFarAheadOfTheSamples) {
    for (const intnum adapt : {0, 1}) {
        const ResamplerConfig config{1, 0, adapt, 48, 0.45};
        StreamInput in = MakeInput(1, 3000, 1.0, 8);
        in.times.clear();
        for (double t = 1500.25; t < 2900; t += 0.8) in.times.push_back(t);
        ResamplerStream whole(config), cut(config);
        Feed(whole, in, {0, 3000}, {0, in.times.size()});
        Feed(cut, in, {0, 100, 1000, 1200, 3000}, {0, in.times.size(), in.times.size(), in.times.size(),
                                                   in.times.size()});
        ASSERT_GT(whole.times.size(), 1000u);
        EXPECT_TRUE(SameBits(cut.times, whole.times)) << adapt;
        EXPECT_TRUE(SameBits(cut.values[0], whole.values[0])) << adapt;
    }
}

// A first call with samples only does not fix the spacing reference: the
// times of the next call are answered.
TEST(ResamplerStream, SamplesOnlyFirstCallKeepsLaterTimes) {
    ResamplerStream s({1, 0, 1, 0, 0});
    const std::vector<double> y = Ramp(0, 6000, 1);
    ASSERT_EQ(s.Call(y.data(), 5000, nullptr, 0), 0);
    EXPECT_EQ(s.lastCount(), 0);
    const std::vector<double> t = Positions(5000, 5900);
    ASSERT_EQ(s.Call(y.data() + 5000, 1000, t.data(), t.size()), 0);
    ASSERT_GT(s.lastCount(), 800);
    EXPECT_EQ(s.times.front(), 5000);
    EXPECT_NEAR(s.values[0].front(), y[5000], 1e-6);  // this filter's zeros are not at whole samples
}

// A reset starts positions at 0 again: the second stream gives what a new
// state gives.
TEST(ResamplerStream, ResetStartsANewStream) {
    for (const intnum keep : {0, 1}) {
        const ResamplerConfig config{1, keep, 0, 0, 0};
        const StreamInput a = MakeInput(1, 500, 0.8, 1), b = MakeInput(1, 800, 1.2, 2);
        ResamplerStream used(config), fresh(config);
        Feed(used, a, {0, 200, 500}, {0, 100, a.times.size() - 50});
        const size_t before = used.times.size();
        ResetResampleState(used.state());
        Feed(used, b, {0, 800}, {0, b.times.size()});
        Feed(fresh, b, {0, 800}, {0, b.times.size()});
        EXPECT_TRUE(SameBits(std::vector<double>(used.times.begin() + before, used.times.end()), fresh.times));
        EXPECT_TRUE(SameBits(std::vector<double>(used.values[0].begin() + before, used.values[0].end()),
                             fresh.values[0]));
    }
}

// Calls that answer nothing hand back empty arrays in place of the old ones;
// a call without samples answers pending times from the held samples.
TEST(ResamplerStream, CallsWithoutTimesOrWithoutSamples) {
    ResamplerStream s({});
    const std::vector<double> y = Ramp(0, 300, 1), t = Positions(50, 250);
    ASSERT_EQ(s.Call(y.data(), 150, t.data(), t.size()), 0);
    const int64_t first = s.lastCount();
    ASSERT_GT(first, 0);
    ASSERT_EQ(s.Call(y.data() + 150, 10, nullptr, 0), 0);  // pending times answered by the new samples
    EXPECT_EQ(s.lastCount(), 10);
    ASSERT_EQ(s.Call(nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(s.lastCount(), 0);
    EXPECT_NE(*s.xArray(), nullptr);
    EXPECT_NE(*s.yArray(), nullptr);
    ASSERT_EQ(s.Call(y.data() + 160, 140, nullptr, 0), 0);
    ASSERT_EQ(s.Call(nullptr, 0, nullptr, 0), 0);  // the held samples answer nothing more
    EXPECT_EQ(s.lastCount(), 0);
    EXPECT_EQ(s.times.size(), t.size());  // 300 samples cover every filter up to time 257
    for (size_t i = 0; i < s.times.size(); ++i) EXPECT_NEAR(s.values[0][i], y[50 + i], 1e-12);
}

}  // namespace
}  // namespace kozeb_test
