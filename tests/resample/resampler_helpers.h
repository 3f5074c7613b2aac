// Test helpers for the resampler: a stream owner that collects every output,
// and the signals and cuts the tests feed it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "ko_zeb.h"

namespace kozeb_test {

// The configuration of a state.
struct ResamplerConfig {
    int64_t channels = 1;
    intnum keepEarlyTimes = 0;
    intnum adaptToSpacing = 0;
    double attenuation = 0;
    double cutoff = 0;
};

// One state with the arrays it hands out; outputs of all calls are appended
// to times and values (values per channel).
class ResamplerStream {
public:
    explicit ResamplerStream(const ResamplerConfig& config)
        : values(static_cast<size_t>(config.channels)),
          state_(CreateResampleState(config.channels, config.keepEarlyTimes, config.adaptToSpacing,
                                     config.attenuation, config.cutoff)),
          channels_(config.channels) {}
    ~ResamplerStream() { DestroyResampleState(state_, x_, y_); }
    ResamplerStream(const ResamplerStream&) = delete;
    ResamplerStream& operator=(const ResamplerStream&) = delete;

    ResampleState* state() const { return state_; }
    int64_t lastCount() const { return count_; }
    double* const* xArray() const { return &x_; }
    double* const* yArray() const { return &y_; }

    // y holds n samples per channel, channel-major.
    errnum Call(const double* y, int64_t n, const double* t, int64_t m) {
        const errnum status = ResampleVariable(y, n, t, m, &x_, &y_, &count_, state_);
        if (status == 0) {
            for (int64_t i = 0; i < count_; ++i) times.push_back(x_[i]);
            for (int64_t c = 0; c < channels_; ++c) {
                for (int64_t i = 0; i < count_; ++i) values[c].push_back(y_[c * count_ + i]);
            }
        }
        return status;
    }

    std::vector<double> times;
    std::vector<std::vector<double>> values;

private:
    ResampleState* state_;
    int64_t channels_;
    double* x_ = nullptr;
    double* y_ = nullptr;
    int64_t count_ = 0;
};

// A stream's input: samples per channel and the requested times.
struct StreamInput {
    std::vector<std::vector<double>> samples;  // [channel][position]
    std::vector<double> times;
};

// Channel c of the call that carries samples [from, to) of every channel.
inline std::vector<double> ChannelMajor(const StreamInput& in, size_t from, size_t to) {
    std::vector<double> out;
    for (const auto& channel : in.samples) out.insert(out.end(), channel.begin() + from, channel.begin() + to);
    return out;
}

// Feeds the stream in calls: call k carries samples [sampleCuts[k], sampleCuts[k+1])
// and times [timeCuts[k], timeCuts[k+1]); both cut lists start at 0 and end at the size.
inline void Feed(ResamplerStream& stream, const StreamInput& in, const std::vector<size_t>& sampleCuts,
                 const std::vector<size_t>& timeCuts) {
    for (size_t k = 0; k + 1 < sampleCuts.size(); ++k) {
        const std::vector<double> y = ChannelMajor(in, sampleCuts[k], sampleCuts[k + 1]);
        const int64_t n = static_cast<int64_t>(sampleCuts[k + 1] - sampleCuts[k]);
        const int64_t m = static_cast<int64_t>(timeCuts[k + 1] - timeCuts[k]);
        const errnum status = stream.Call(y.data(), n, in.times.data() + timeCuts[k], m);
        if (status != 0) throw status;
    }
}

// calls + 1 cut points from 0 to size, ascending, random.
inline std::vector<size_t> RandomCuts(size_t size, size_t calls, std::mt19937_64& rng) {
    std::vector<size_t> cuts = {0, size};
    std::uniform_int_distribution<size_t> pick(0, size);
    for (size_t k = 1; k < calls; ++k) cuts.push_back(pick(rng));
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// Bitwise equality of two sequences of doubles (NaN equal to the same NaN).
inline bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace kozeb_test
