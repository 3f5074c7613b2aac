// Results stored into a caller's pair of lists of fixed capacity: every
// result is counted, the first `capacity` are stored, and when there are more
// the search still runs to the end so that the count tells the caller how
// much room all of them need (-20170).
#pragma once

#include <cstdint>

#include "common/status.h"
#include "ko_zeb.h"

namespace kozeb {

template <class First, class Second>
class ResultSink {
public:
    // The lists need room for capacity entries; they may be absent when
    // capacity <= 0, since nothing is then stored.
    ResultSink(First* first, Second* second, int32_t capacity)
        : first_(first), second_(second), capacity_(capacity) {}

    void Add(First a, Second b) {
        if (count_ < capacity_) {
            first_[count_] = a;
            second_[count_] = b;
        }
        ++count_;
    }

    // All results, stored or not.
    int32_t Count() const { return count_; }
    // 0 when every result was stored, -20170 when the lists were too short.
    errnum Status() const { return count_ > capacity_ ? kListTooShort : kSuccess; }

private:
    First* first_;
    Second* second_;
    int32_t capacity_;
    int32_t count_ = 0;  // results come from at most one per sample, so this fits
};

}  // namespace kozeb
