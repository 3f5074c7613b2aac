// The resampler's filter design, table and tap geometry against independent
// references, and every allocation of a call failing in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures.h"
#include "resample/resampler_filter.h"
#include "resample/resampler_memory.h"
#include "resample/resampler_taps.h"
#include "resampler_helpers.h"

namespace kozeb_test {
namespace {

using kozeb::ResampleFilterDesign;
using kozeb::TapGeometry;

// The worked designs: filter lengths, oversampling and Kaiser parameters.
TEST(ResamplerDesign, WorkedExamples) {
    struct Case {
        intnum adapt;
        double attenuation, cutoff;
        int32_t tapCount, oversampling;
        double beta, fc;
    };
    const Case cases[] = {
        {0, 0, 0, 85885, 1000, 0.1102 * (122.4 - 8.7), 0.5},
        {0, -3, 0.6, 85885, 1000, 0.1102 * (122.4 - 8.7), 0.5},
        {1, 0, 0, 171769, 1000, 0.1102 * (122.4 - 8.7), 0.4768},
        {0, 48, 0.45, 3657, 128, 4.418919, 0.5},
        {0, 30, 0.45, 3657, 128, 4.418919, 0.5},
        {0, NAN, 0.45, 3657, 128, 4.418919, 0.5},
        {0, 84, 0.3, -1, 128, 0.1102 * (1.02 * 84 - 8.7), 0.5},
        {0, 100, 0.3, -1, 317, 0.1102 * (102 - 8.7), 0.5},
    };
    for (const Case& c : cases) {
        const ResampleFilterDesign d = kozeb::DesignResampleFilter(c.adapt, c.attenuation, c.cutoff);
        ASSERT_TRUE(d.valid);
        if (c.tapCount > 0) {
            EXPECT_EQ(d.tapCount, c.tapCount) << c.attenuation;
        }
        EXPECT_EQ(d.tapCount % 2, 1);
        EXPECT_EQ(d.oversampling, c.oversampling) << c.attenuation;
        EXPECT_NEAR(d.beta, c.beta, 1e-6) << c.attenuation;
        EXPECT_NEAR(d.cutoff, c.fc, 1e-15) << c.attenuation;
    }
    EXPECT_NEAR(kozeb::DesignResampleFilter(0, 0, 0).beta, 12.52974, 5e-6);
    EXPECT_FALSE(kozeb::DesignResampleFilter(0, 0, NAN).valid);
    EXPECT_FALSE(kozeb::DesignResampleFilter(0, 380, 0).valid);       // L beyond 32 bits
    EXPECT_FALSE(kozeb::DesignResampleFilter(0, 300, 0).valid);       // N beyond 32 bits
    EXPECT_FALSE(kozeb::DesignResampleFilter(1, INFINITY, 0).valid);
}

// The windowed sinc against scipy.signal.firwin with the Kaiser window.
TEST(ResamplerDesign, TableMatchesFirwin) {
    const std::vector<FixtureCase> cases = LoadFixtureCases("resampler.txt");
    ASSERT_EQ(cases.size(), 4u);
    for (const FixtureCase& fc : cases) {
        double attenuation = 0, cutoff = 0;
        int adapt = 0;
        ASSERT_EQ(std::sscanf(fc.kind.c_str(), "table/%lf/%lf/%d", &attenuation, &cutoff, &adapt), 3);
        ResampleState* state = CreateResampleState(1, 0, adapt, attenuation, cutoff);
        ASSERT_NE(state, nullptr);
        ASSERT_EQ(state->tapCount, fc.n) << fc.kind;
        const double peak = state->taps[(fc.n - 1) / 2];
        double worst = 0;
        for (size_t i = 0; i < fc.positions.size(); ++i) {
            worst = std::max(worst, std::abs(state->taps[fc.positions[i]] - fc.values[i].real()));
        }
        EXPECT_LT(worst, 1e-13 * peak) << fc.kind;
        EXPECT_EQ(state->taps[0], state->taps[fc.n - 1]);
        DestroyResampleState(state, nullptr, nullptr);
    }
}

// Tap geometry of the defaults at whole and fractional positions: the
// fraction where the first tap moves one sample later is 0.942.
TEST(ResamplerDesign, TapGeometry) {
    struct Case {
        double ratio, fraction;
        int32_t left, right;
        double step;
    };
    const Case cases[] = {
        {1, 0, 43, 42, 1000},  {0.5, 0.5, 43, 43, 1000}, {NAN, 0.942, 43, 43, 1000}, {1, 0.9425, 42, 43, 1000},
        {2, 0, 86, 85, 500},   {1000, 0.25, 42942, 42942, 1}, {1e9, 0.75, 42942, 42942, 1},
    };
    for (const Case& c : cases) {
        const TapGeometry g = kozeb::ResampleTapGeometry(85885, 1000, c.ratio, c.fraction);
        EXPECT_EQ(g.leftTaps, c.left) << c.ratio << " " << c.fraction;
        EXPECT_EQ(g.rightTaps, c.right) << c.ratio << " " << c.fraction;
        EXPECT_EQ(g.step, c.step);
        // the first tap's position: centre + step (first sample - time)
        const double expected = 42942 + c.step * (-(c.left - 1) - c.fraction);
        EXPECT_NEAR(g.firstPosition, expected, 1e-9);
        EXPECT_GE(g.firstPosition, -1e-9);
        EXPECT_LT(g.firstPosition, c.step);
    }
}

// A first position that rounds below 0 reads entry 0, never the one before
// (AddressSanitizer reports a read before the table).
TEST(ResamplerDesign, FirstPositionBelowZeroReadsTheFirstEntry) {
    ResampleState* state = CreateResampleState(1, 0, 1, 0, 0);
    ASSERT_NE(state, nullptr);
    TapGeometry g = kozeb::ResampleTapGeometry(state->tapCount, 1000, 3.7, 0.0);
    g.firstPosition = -1.455e-11;
    std::vector<double> taps(g.leftTaps + g.rightTaps);
    kozeb::ResampleFillTaps(*state, g, taps.data());
    EXPECT_EQ(taps[0], state->taps[0]);
    g.step = 1000;  // the phase layout as well
    g.leftTaps = 43;
    g.rightTaps = 43;
    kozeb::ResampleFillTaps(*state, g, taps.data());
    EXPECT_EQ(taps[0], state->taps[0]);
    DestroyResampleState(state, nullptr, nullptr);
}

// Positions beyond 2^31 and 2^32: a stream moved far along gives the values of
// the same samples at its start, and its output times exactly.
TEST(ResamplerStreamPosition, PositionsBeyond32Bits) {
    const StreamInput in = {{std::vector<double>(600)}, {}};
    StreamInput input = in;
    for (size_t k = 0; k < 600; ++k) input.samples[0][k] = std::cos(0.01 * k * k);
    for (double t = 50.25; t < 700; t += 0.75) input.times.push_back(t);
    ResamplerStream near({1, 1, 0, 0, 0}), far({1, 1, 0, 0, 0});
    const int64_t offset = (int64_t{1} << 32) + (int64_t{1} << 31) + 12345;
    far.state()->consumed = offset;  // as if that many samples had gone before
    StreamInput shifted = input;
    for (double& t : shifted.times) t += static_cast<double>(offset);
    Feed(near, input, {0, 300, 600}, {0, 200, input.times.size()});
    Feed(far, shifted, {0, 300, 600}, {0, 200, input.times.size()});
    ASSERT_GT(near.times.size(), 600u);
    EXPECT_TRUE(SameBits(near.values[0], far.values[0]));
    ASSERT_EQ(far.times.size(), near.times.size());
    for (size_t i = 0; i < far.times.size(); ++i) EXPECT_EQ(far.times[i], near.times[i] + offset);
    EXPECT_GT(far.state()->consumed, offset + 500);
}

// A snapshot of everything a failed call must leave as it was.
struct Snapshot {
    int32_t restart, filterDelay;
    double lastTime, referenceGap;
    int64_t consumed;
    std::vector<double> tail, pending;

    static Snapshot Of(const ResampleState& st) {
        Snapshot snap{st.restart, st.filterDelay, st.lastTime, st.referenceGap, st.consumed, {}, {}};
        snap.tail.assign(st.tail, st.tail + st.tailLength * st.channelCount);
        snap.pending.assign(st.pendingTimes, st.pendingTimes + st.pendingCount);
        return snap;
    }
    bool operator==(const Snapshot& o) const {
        return restart == o.restart && filterDelay == o.filterDelay && SameBits({lastTime}, {o.lastTime}) &&
               referenceGap == o.referenceGap && consumed == o.consumed && SameBits(tail, o.tail) &&
               SameBits(pending, o.pending);
    }
};

// Creation failing at each of its allocations yields no state and leaves
// nothing allocated (LeakSanitizer checks the latter).
TEST(ResamplerMemory, FailedCreationLeavesNothing) {
    int failures = 0;
    for (int64_t successes = 0;; ++successes) {
        kozeb::resample::FailAllocationsAfter(successes);
        ResampleState* state = CreateResampleState(2, 0, 1, 48, 0.45);
        kozeb::resample::StopFailingAllocations();
        if (state) {
            DestroyResampleState(state, nullptr, nullptr);
            break;
        }
        ++failures;
        ASSERT_LT(successes, 10);
    }
    EXPECT_EQ(failures, 3);  // the state, its table, the table by phase
}

// Every allocation of every call fails in turn: the call returns -20001 with
// count 0, the state and the caller's arrays are as they were, and the call
// repeated as a caller would (with the arrays and count it got back) gives
// what a stream that never failed gives.
TEST(ResamplerMemory, EveryFailedAllocationLeavesTheStreamAsItWas) {
    const ResamplerConfig configs[] = {{1, 0, 0, 0, 0}, {2, 1, 0, 48, 0.45}, {3, 0, 1, 48, 0.4}};
    for (const ResamplerConfig& config : configs) {
        const size_t channels = static_cast<size_t>(config.channels);
        StreamInput in;
        in.samples.resize(channels);
        for (size_t c = 0; c < channels; ++c) {
            for (size_t k = 0; k < 1200; ++k) in.samples[c].push_back(std::sin(0.1 * k + c));
        }
        for (double t = 0.5; t < 1300; t += 1.7) in.times.push_back(t);
        // calls: samples with times, samples only, times only, nothing, then
        // counts that repeat (arrays reused) and change (arrays replaced)
        const std::vector<size_t> sampleCuts = {0, 100, 400, 400, 400, 500, 600, 700, 1000, 1200};
        const std::vector<size_t> timeCuts = {0, 100, 100, 300, 300, 359, 418, 500, 600, in.times.size()};
        ResamplerStream reference(config);
        Feed(reference, in, sampleCuts, timeCuts);

        ResampleState* state = CreateResampleState(config.channels, config.keepEarlyTimes, config.adaptToSpacing,
                                                   config.attenuation, config.cutoff);
        ASSERT_NE(state, nullptr);
        double* x = nullptr;
        double* v = nullptr;
        int64_t count = 0;
        std::vector<double> times;
        std::vector<std::vector<double>> values(channels);
        int failures = 0;
        for (size_t k = 0; k + 1 < sampleCuts.size(); ++k) {
            const std::vector<double> y = ChannelMajor(in, sampleCuts[k], sampleCuts[k + 1]);
            const int64_t n = static_cast<int64_t>(sampleCuts[k + 1] - sampleCuts[k]);
            const int64_t m = static_cast<int64_t>(timeCuts[k + 1] - timeCuts[k]);
            const double* t = in.times.data() + timeCuts[k];
            for (int64_t successes = 0;; ++successes) {
                const Snapshot before = Snapshot::Of(*state);
                double* const oldX = x;
                double* const oldV = v;
                kozeb::resample::FailAllocationsAfter(successes);
                const errnum status = ResampleVariable(y.data(), n, t, m, &x, &v, &count, state);
                kozeb::resample::StopFailingAllocations();
                if (status == 0) break;
                ++failures;
                ASSERT_EQ(status, -20001);
                EXPECT_EQ(count, 0);
                EXPECT_EQ(x, oldX);
                EXPECT_EQ(v, oldV);
                EXPECT_TRUE(Snapshot::Of(*state) == before) << "call " << k << ", after " << successes;
                ASSERT_LT(successes, 10);
            }
            times.insert(times.end(), x, x + count);
            for (size_t c = 0; c < channels; ++c) values[c].insert(values[c].end(), v + c * count, v + (c + 1) * count);
        }
        EXPECT_GT(failures, 20);
        EXPECT_TRUE(SameBits(times, reference.times));
        for (size_t c = 0; c < channels; ++c) EXPECT_TRUE(SameBits(values[c], reference.values[c]));
        DestroyResampleState(state, x, v);
    }
}

}  // namespace
}  // namespace kozeb_test
