// Reference levels of the waveform measurements: given in the units of the
// samples (absolute) or in percent of the amplitude above the low state level.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// The two arithmetic forms in which the measurements turn a percentage r into
// a level; they can differ in the last bit, so each measurement keeps its own.
enum class PercentArithmetic {
    kDivideBy100,     // r * amplitude / 100 + low
    kTimesHundredth,  // r * amplitude * 0.01 + low
};

inline double PercentToAbsolute(double r, double low, double amplitude, PercentArithmetic form) {
    return form == PercentArithmetic::kDivideBy100 ? r * amplitude / 100.0 + low : r * amplitude * 0.01 + low;
}

// Low, middle and high reference levels, converted in place.
struct ReferenceLevels {
    double low = 0.0;
    double middle = 0.0;
    double high = 0.0;

    void ConvertFromPercent(double lowState, double amplitude, PercentArithmetic form) {
        low = PercentToAbsolute(low, lowState, amplitude, form);
        middle = PercentToAbsolute(middle, lowState, amplitude, form);
        high = PercentToAbsolute(high, lowState, amplitude, form);
    }

    // low <= middle <= high; equal levels pass, and so does a NaN level (the
    // test only refuses an order it can see to be wrong).
    bool Ordered() const { return !(low > middle || middle > high); }
};

}  // namespace kozeb
