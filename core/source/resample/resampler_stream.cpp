#include "resample/resampler_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/memory.h"
#include "common/status.h"
#include "resample/resampler_filter.h"
#include "resample/resampler_memory.h"
#include "resample/resampler_taps.h"

namespace kozeb {

namespace {

using resample::AllocResampleArray;

// The times of one call, relative to the first held sample (the pending ones
// first), with the setup and spacing reference they lead to. Nothing here is
// in the state yet.
struct CallTimes {
    double* times;
    size_t total;
    int32_t filterDelay;
    int32_t restart;
    double referenceGap;
    double lastTime;
};

// What the samples allow: the answered prefix of the times, and how many
// samples of each channel no later output needs.
struct CallPlan {
    size_t produced;
    size_t shift;
    double lastTime;      // after the last answered output, relative to this call's block
    int32_t tapCapacity;  // 0 when no answered output reads a sample
};

double FilterCentre(const ResampleState& state) { return (state.tapCount - 1) / 2; }

// An output below this relative time has every tap before the first sample:
// its value is 0 whatever the samples.
double SilentBelow(const ResampleState& state) { return -(FilterCentre(state) + 2); }

// The spacing an output at x takes its filter width from: the distance to the
// previous output with the spacing-adapted filter, else 1.
double Spacing(const ResampleState& state, double x, double lastTime) {
    return state.adaptToSpacing ? x - lastTime : 1.0;
}

TapGeometry Geometry(const ResampleState& state, double ratio, double fraction) {
    return ResampleTapGeometry(state.tapCount, static_cast<int32_t>(state.oversampling), ratio, fraction);
}

CallTimes GatherTimes(const ResampleState& state, const double* t, sizenum m, double* work) {
    const size_t pending = state.pendingCount;
    CallTimes call{work, 0, state.filterDelay, state.restart, state.referenceGap, state.lastTime};
    if (pending > 0) std::memcpy(call.times, state.pendingTimes, pending * sizeof(double));

    // The first call with times fixes how far the filter reaches back at its
    // widest spacing; times nearer to position 0 than that are not answered.
    if (!state.keepEarlyTimes && call.filterDelay == 0 && pending + m > 0) {
        double spacing = 1;
        if (state.adaptToSpacing) {
            for (sizenum i = 1; i < m; ++i) spacing = std::max(spacing, t[i] - t[i - 1]);
        }
        call.filterDelay = Geometry(state, spacing, 0).leftTaps - 1;
        call.referenceGap = spacing;
        call.restart = 1;
    }
    // Only new times are tested against the delay, by stream position: a
    // pending time was kept once and stays kept.
    const double consumed = static_cast<double>(state.consumed);
    size_t kept = pending;
    for (sizenum i = 0; i < m; ++i) {
        if (!state.keepEarlyTimes && t[i] < call.filterDelay) continue;
        call.times[kept++] = t[i] - consumed;
    }
    call.total = kept;
    if (call.restart && kept > 0) {
        call.lastTime = call.times[0] - call.referenceGap;
        call.restart = 0;
    }
    return call;
}

CallPlan PlanCall(const ResampleState& state, const CallTimes& call, size_t blockLength) {
    const double length = static_cast<double>(blockLength);
    const double silentBelow = SilentBelow(state);
    const double beyondReach = length + FilterCentre(state) + 2;
    CallPlan plan{0, 0, call.lastTime, 0};
    bool haveFirst = false;
    double firstNeeded = 0;  // first sample of the first unanswered output, else of the last answered
    for (size_t i = 0; i < call.total; ++i) {
        const double x = call.times[i];
        if (std::isnan(x)) {
            ++plan.produced;
            continue;
        }
        const double ratio = Spacing(state, x, plan.lastTime);
        if (x < silentBelow) {
            ++plan.produced;
            plan.lastTime = x;
            continue;
        }
        haveFirst = true;
        if (!(x < beyondReach)) {
            firstNeeded = std::numeric_limits<double>::infinity();
            break;
        }
        const double base = std::floor(x);
        const TapGeometry g = Geometry(state, ratio, x - base);
        firstNeeded = base - g.leftTaps + 1;
        if (base + g.rightTaps >= length) break;
        ++plan.produced;
        plan.lastTime = x;
        plan.tapCapacity = std::max(plan.tapCapacity, g.leftTaps + g.rightTaps);
    }
    double keepFrom = haveFirst ? firstNeeded : 0;
    if (state.adaptToSpacing && std::isfinite(keepFrom)) {
        // A later output with a wider spacing reaches further back, at most
        // the filter's half length before the last output. (Behind a time
        // that is never reached nothing is answered again: no sample is kept.)
        const double reach = std::isfinite(plan.lastTime) ? std::floor(plan.lastTime) - FilterCentre(state) : 0;
        keepFrom = std::min(keepFrom, reach);
    }
    if (keepFrom >= length) {
        plan.shift = blockLength;
    } else if (keepFrom > 0) {
        plan.shift = static_cast<size_t>(keepFrom);
    }
    return plan;
}

// dest[0 .. count) = (old followed by fresh)[from .. from + count); dest may be old.
void CopyStreamRange(const double* old, size_t oldLength, const double* fresh, size_t from, size_t count,
                     double* dest) {
    const size_t fromOld = from < oldLength ? std::min(count, oldLength - from) : 0;
    if (fromOld > 0) std::memmove(dest, old + from, fromOld * sizeof(double));
    if (count > fromOld) {
        std::memcpy(dest + fromOld, fresh + (from + fromOld - oldLength), (count - fromOld) * sizeof(double));
    }
}

// The values of the answered outputs, channel-major into values, with the
// spacings PlanCall found. samples(c) is channel c's block.
template <class Samples>
void ComputeOutputs(const ResampleState& state, const CallTimes& call, const CallPlan& plan, Samples samples,
                    double* taps, double* padded, double* values) {
    const double silentBelow = SilentBelow(state);
    const size_t produced = plan.produced;
    double lastTime = call.lastTime;
    for (size_t i = 0; i < produced; ++i) {
        const double x = call.times[i];
        if (std::isnan(x) || x < silentBelow) {
            for (int32_t c = 0; c < state.channelCount; ++c) values[c * produced + i] = std::isnan(x) ? x : 0.0;
            if (!std::isnan(x)) lastTime = x;
            continue;
        }
        const double ratio = Spacing(state, x, lastTime);
        lastTime = x;
        const double base = std::floor(x);
        const TapGeometry g = Geometry(state, ratio, x - base);
        const int32_t count = g.leftTaps + g.rightTaps;
        const int64_t first = static_cast<int64_t>(base) - g.leftTaps + 1;
        // The samples of channel c under the taps; those before the start of
        // the stream count as 0.
        auto under = [&](int32_t c) {
            const double* block = samples(c);
            if (first >= 0) return block + first;
            for (int32_t k = 0; k < count; ++k) padded[k] = first + k >= 0 ? block[first + k] : 0.0;
            return static_cast<const double*>(padded);
        };
        if (state.channelCount == 1) {
            values[i] = ResampleOneOutput(state, g, under(0), taps);
            continue;
        }
        ResampleFillTaps(state, g, taps);  // once for all channels
        for (int32_t c = 0; c < state.channelCount; ++c) {
            values[c * produced + i] = ResampleDotTaps(taps, under(c), count, g.step);
        }
    }
}

template <class T>
bool Allocate(Buffer<T>* owner, int64_t count) {
    owner->reset(AllocResampleArray<T>(count));
    return owner->get() != nullptr;
}

bool Product(size_t a, size_t b, int64_t* product) {
    return a <= INT64_MAX && b <= INT64_MAX &&
           CheckedProduct64(static_cast<int64_t>(a), static_cast<int64_t>(b), product);
}

}  // namespace

errnum ResampleStream(ResampleState* state, const double* y, sizenum n, const double* t, sizenum m,
                      double** xOut, double** yOut, int64_t arraysSize, int64_t* count) {
    const size_t channels = static_cast<size_t>(state->channelCount);
    const size_t oldTail = state->tailLength;
    const size_t blockLength = oldTail + static_cast<size_t>(n);
    const size_t timeCount = state->pendingCount + static_cast<size_t>(m);

    Buffer<double> work;
    if (!Allocate(&work, static_cast<int64_t>(timeCount))) return kNoMemory;
    const CallTimes call = GatherTimes(*state, t, m, work.get());
    const CallPlan plan = PlanCall(*state, call, blockLength);
    const size_t produced = plan.produced;
    const size_t newTail = blockLength - plan.shift;
    const size_t unanswered = call.total - produced;

    // Everything the call needs, before anything changes.
    Buffer<double> block, taps, held, pending, times, values;
    int64_t blockCount = 0, heldCount = 0, valueCount = 0;
    const bool copyBlock = plan.tapCapacity > 0 && oldTail > 0;
    const bool reuseTimes = static_cast<int64_t>(produced) == arraysSize && (produced == 0 || *xOut);
    const bool reuseValues = static_cast<int64_t>(produced) == arraysSize && (produced == 0 || *yOut);
    const bool newHeld = newTail > 0 && newTail != oldTail;
    if (!Product(channels, blockLength, &blockCount) || !Product(channels, newTail, &heldCount) ||
        !Product(channels, produced, &valueCount)) {
        return kNoMemory;
    }
    if ((copyBlock && !Allocate(&block, blockCount)) ||
        (plan.tapCapacity > 0 && !Allocate(&taps, 2 * int64_t{plan.tapCapacity})) ||
        (newHeld && !Allocate(&held, heldCount)) ||
        (unanswered > 0 && !Allocate(&pending, static_cast<int64_t>(unanswered))) ||
        (!reuseTimes && !Allocate(&times, static_cast<int64_t>(produced))) ||
        (!reuseValues && !Allocate(&values, valueCount))) {
        return kNoMemory;
    }

    // The block of each channel: its held samples, then its new ones.
    if (copyBlock) {
        for (size_t c = 0; c < channels; ++c) {
            CopyStreamRange(state->tail + c * oldTail, oldTail, y + c * n, 0, blockLength,
                            block.get() + c * blockLength);
        }
    }
    const double* blockBase = copyBlock ? block.get() : y;
    const size_t stride = copyBlock ? blockLength : static_cast<size_t>(n);
    auto samples = [blockBase, stride](int32_t c) { return blockBase ? blockBase + c * stride : blockBase; };
    double* outTimes = reuseTimes ? *xOut : times.get();
    double* outValues = reuseValues ? *yOut : values.get();
    if (produced > 0) {
        ComputeOutputs(*state, call, plan, samples, taps.get(), taps.get() + plan.tapCapacity, outValues);
    }
    const double consumed = static_cast<double>(state->consumed);
    for (size_t i = 0; i < produced; ++i) outTimes[i] = call.times[i] + consumed;

    // Commit.
    if (!reuseTimes || !reuseValues) {
        double* oldTimes = *xOut;
        double* oldValues = *yOut;
        if (!reuseTimes) {
            FreeBuffer(oldTimes);
            *xOut = times.release();
        }
        if (!reuseValues) {
            if (oldValues != oldTimes || reuseTimes) FreeBuffer(oldValues);
            *yOut = values.release();
        }
    }
    double* heldBuffer = newHeld ? held.release() : (newTail > 0 ? state->tail : nullptr);
    for (size_t c = 0; c < channels && newTail > 0; ++c) {
        CopyStreamRange(state->tail + c * oldTail, oldTail, y + c * n, plan.shift, newTail,
                        heldBuffer + c * newTail);
    }
    if (heldBuffer != state->tail) FreeBuffer(state->tail);
    state->tail = heldBuffer;
    state->tailLength = newTail;

    const double shift = static_cast<double>(plan.shift);
    for (size_t i = 0; i < unanswered; ++i) pending[i] = call.times[produced + i] - shift;
    FreeBuffer(state->pendingTimes);
    state->pendingTimes = pending.release();
    state->pendingCount = unanswered;

    state->lastTime = plan.lastTime - shift;
    state->consumed += static_cast<int64_t>(plan.shift);
    state->filterDelay = call.filterDelay;
    state->restart = call.restart;
    state->referenceGap = call.referenceGap;
    *count = static_cast<int64_t>(produced);
    return kSuccess;
}

}  // namespace kozeb
