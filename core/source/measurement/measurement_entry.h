// The scaffold of the measurement exports: output groups that are cleared
// together when a call fails, the histogram work array of the state-level
// search, and the lists sized from a transition, edge or pulse number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/memory.h"
#include "common/status.h"
#include "ko_zeb.h"

namespace kozeb {

// The floatnum outputs of one export.
template <size_t N>
class OutputGroup {
public:
    explicit OutputGroup(const std::array<floatnum*, N>& outputs) : outputs_(outputs) {}

    bool AnyMissing() const {
        for (floatnum* p : outputs_) {
            if (!p) return true;
        }
        return false;
    }
    // Writes value through every output that is given.
    void Fill(double value) const {
        for (floatnum* p : outputs_) {
            if (p) *p = value;
        }
    }
    floatnum& operator[](size_t i) const { return *outputs_[i]; }

private:
    std::array<floatnum*, N> outputs_;
};

template <class... Outputs>
OutputGroup<sizeof...(Outputs)> MakeOutputGroup(Outputs*... outputs) {
    return OutputGroup<sizeof...(Outputs)>({outputs...});
}

// Runs the measurement (no C++ exception escapes); on a negative status every
// given output of the group is set to clearValue.
template <size_t N, class Measure>
errnum MeasureClearingOnError(const OutputGroup<N>& outputs, double clearValue, Measure&& measure) noexcept {
    const errnum status = NoThrow(measure);
    if (status < 0) outputs.Fill(clearValue);
    return status;
}

// The histogram work array of the state-level search: -20317 for a size
// <= 0, allocationFailure (-20001 for most measurements) when it cannot be
// had. The counters are left as the allocator gives them; the histogram
// search overwrites all of them.
inline errnum MakeLevelHistogram(sizenum histSize, Buffer<int32_t>* hist, errnum allocationFailure = kNoMemory) {
    if (histSize <= 0) return kHistogramSizeNotPositive;
    return MakeBuffer(hist, histSize) == kSuccess ? kSuccess : allocationFailure;
}

// The body of an export that searches state levels: measure(hist) with a
// level histogram of histSize bins, every given output of the group cleared
// on a negative status.
template <size_t N, class Measure>
errnum MeasureWithLevelHistogram(const OutputGroup<N>& outputs, sizenum histSize, Measure&& measure) noexcept {
    return MeasureClearingOnError(outputs, 0.0, [&]() -> errnum {
        Buffer<int32_t> hist;
        const errnum made = MakeLevelHistogram(histSize, &hist);
        if (made != kSuccess) return made;
        return measure(hist.get());
    });
}

// 2k + 1 in 64 bits: the room a search needs to see k transitions (or pulses)
// of one kind and the ones around them. k fits 32 bits after the range test.
constexpr int64_t RoomAroundTransition(int64_t k) { return 2 * k + 1; }

// The edge detector and the level-crossing search record at most one entry
// per pair of neighbouring samples, so a list never needs more room than
// that: a caller's large edge or pulse number on a short waveform costs no
// memory it could never use (and gives "not enough edges" rather than an
// allocation failure that depends on the system). At least 1.
constexpr int64_t CapToSamplePairs(int64_t room, sizenum n) {
    const int64_t pairs = n > 1 ? static_cast<int64_t>(n) - 1 : 1;
    return room < pairs ? room : pairs;
}

// A per-call list of records (edges, crossings, transitions) whose length
// derives from a caller's number: -20311 when it cannot be allocated.
template <class Record>
errnum MakeMeasurementList(int64_t capacity, Buffer<Record>* list) {
    return MakeBuffer(list, capacity) == kSuccess ? kSuccess : kNoSpace;
}

}  // namespace kozeb
