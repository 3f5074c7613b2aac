// Crossing searches: mid-level crossings with hysteresis and every crossing
// of one threshold, with the lists they grow.
#include "measurement/crossings.h"

#include <cstdint>
#include <cstdlib>

#include "common/status.h"

namespace kozeb {

errnum GrowBuffers(floatnum** a, floatnum** b, sizenum* capacity) {
    // Keeps the sum on the next line within 32 bits.
    if (*capacity > INT32_MAX - kListGrowth) return kNoMemory;
    const size_t bytes = static_cast<size_t>(*capacity + kListGrowth) * sizeof(floatnum);
    void* grownA = std::realloc(*a, bytes);
    // On failure realloc leaves the old block valid, so *a must not be overwritten before this
    // test. If b fails later, a is merely longer than *capacity says, and both pointers can still
    // be used and freed.
    if (!grownA) return kNoMemory;
    *a = static_cast<floatnum*>(grownA);
    if (b) {
        void* grownB = std::realloc(*b, bytes);
        if (!grownB) return kNoMemory;
        *b = static_cast<floatnum*>(grownB);
    }
    *capacity += kListGrowth;
    return kSuccess;
}

errnum AppendValue(floatnum** a, floatnum** b, sizenum* count, sizenum* capacity, floatnum valueA,
                   floatnum valueB) {
    // A failed growth returns before anything is stored or counted, so the entries already present
    // stay intact.
    if (*count >= *capacity) {
        const errnum grown = GrowBuffers(a, b, capacity);
        if (grown != kSuccess) return grown;
    }
    (*a)[*count] = valueA;
    if (b) (*b)[*count] = valueB;
    ++*count;
    return kSuccess;
}

namespace {

// kUndetermined stands only before the first sample, so that sample alone cannot count as a change
// of side.
enum class Side { kUndetermined, kBelow, kOn, kAbove };

inline Side SideOf(double v, double level) {
    if (v < level) return Side::kBelow;
    if (v == level) return Side::kOn;
    return Side::kAbove;  // NaN included
}

}  // namespace

// Compares the side of each sample with that of the one before. A touch that returns to the same
// side is recorded too: 0, 2, 0 against level 2 gives position 1.
errnum FindThresholdCrossings(const floatnum* y, sizenum n, ThresholdCrossingList* list, floatnum level) {
    std::free(list->positions);
    list->positions = nullptr;
    list->count = list->capacity = 0;
    Side previous = Side::kUndetermined;
    for (sizenum i = 0; i < n; ++i) {
        const Side side = SideOf(y[i], level);
        bool record = false;
        double position = 0.0;
        if (side == Side::kOn) {
            // A run on the level is normally recorded when it is left. At the last sample nothing
            // follows, so it is recorded here.
            record = i == n - 1;
            position = i;
        } else if (previous == Side::kOn) {
            record = true;
            position = i - 1;
        } else if (previous != Side::kUndetermined && previous != side) {
            record = true;
            // The two samples lie strictly on opposite sides, so the divisor is not zero. Going
            // from 1 to 5 through level 2 adds (2 - 1) / 4 = 0.25 to i - 1.
            position = (i - 1) + (level - y[i - 1]) / (y[i] - y[i - 1]);
        }
        previous = side;
        if (record && AppendValue(&list->positions, nullptr, &list->count, &list->capacity, position, 0.0) != kSuccess) {
            std::free(list->positions);
            list->positions = nullptr;
            list->count = list->capacity = 0;
            return kNoMemory;
        }
    }
    return kSuccess;
}

namespace {

// These values are stored in LevelCrossing::state, so callers see them as the direction of the
// crossing.
constexpr int32_t kHighState = 0;
constexpr int32_t kLowState = 1;
constexpr int32_t kUndeterminedState = 2;

// Makes room for one more record in a list that grows; false when it cannot.
bool RoomForOneMore(LevelCrossing** list, sizenum count, int64_t* allocated) {
    if (count < *allocated) return true;
    const int64_t grown = *allocated + kListGrowth;
    void* block = std::realloc(*list, static_cast<size_t>(grown) * sizeof(LevelCrossing));
    if (!block) return false;
    *list = static_cast<LevelCrossing*>(block);
    *allocated = grown;
    return true;
}

}  // namespace

// Entering a state arms the search, and the next pair of samples that meets the level is recorded
// and disarms it. Noise that recrosses the level without reaching the opposite threshold therefore
// adds nothing.
errnum FindLevelCrossings(const floatnum* y, sizenum n, LevelCrossing** list, sizenum capacity, sizenum* count,
                          intnum fromStart, floatnum offset, floatnum level, floatnum halfWidth) {
    *count = 0;
    if (n < 2 || capacity < 0) return kSuccess;
    const bool grows = capacity == 0;
    int64_t allocated = grows ? 0 : capacity;
    const double upper = level + halfWidth;
    const double lower = level - halfWidth;
    int32_t state = kUndeterminedState;
    // With fromStart the search is armed at once, so a crossing can be taken before either
    // threshold has been reached.
    bool armed = fromStart != 0;
    for (sizenum i = 0; i + 1 < n; ++i) {
        const double here = y[i], next = y[i + 1];
        bool examine = armed;
        // Entering a state needs the level itself passed too, so that with
        // no hysteresis a sample on the level enters neither state.
        if (state != kHighState && here >= upper && here > level) {
            state = kHighState;
            examine = true;
        } else if (here <= lower && here < level && state != kLowState) {
            state = kLowState;
            examine = true;
        }
        if (!examine) continue;
        // The product is positive while both samples are on the same side. The negated form also
        // catches NaN, so such a pair is passed over and the search stays armed. With level 0 and
        // half width 1, samples -2, -0.5, 0.5 arm at index 0 and record position 1.5.
        if (!((next - level) * (here - level) <= 0.0)) {
            armed = true;
            continue;
        }
        if (fromStart != 0) {
            if (here == next) {  // a flat run on the level: take the pair that leaves it
                armed = true;
                continue;
            }
            // No threshold has been reached yet, so the slope of the pair supplies the state.
            // Later entries into the opposite state then alternate with it.
            if (state == kUndeterminedState) state = next > here ? kLowState : kHighState;
        }
        if (grows && !RoomForOneMore(list, *count, &allocated)) {
            std::free(*list);
            *list = nullptr;
            *count = 0;
            return kNoMemory;
        }
        (*list)[*count] = LevelCrossing{CrossingPosition(y, i, level, offset), state, i + 1};
        ++*count;
        armed = false;
        // A fixed list ends the search when full, before another record could be written past its
        // end.
        if (!grows && *count == capacity) break;
    }
    return kSuccess;
}

}  // namespace kozeb
