// The transition measurement: one rising or falling transition of a
// two-level waveform, its crossing times, duration and slew rate, and the
// overshoot and undershoot in windows before and after it.
#pragma once

#include <array>
#include <cstdint>

#include "ko_zeb.h"
#include "measurement/edges.h"
#include "measurement/reference_levels.h"

namespace kozeb {

// The results of one measurement, in the order of the export's outputs.
struct TransitionResult {
    double lowState, highState;
    double slewRate, duration;
    double firstCrossingTime, secondCrossingTime;
    double refLow, refMid, refHigh;
    double preUndershoot, preOvershoot, postUndershoot, postOvershoot;                  // percent
    double preUndershootLevel, preOvershootLevel, postUndershootLevel, postOvershootLevel;
    double preUndershootTime, preOvershootTime, postUndershootTime, postOvershootTime;

    std::array<double, 21> InOutputOrder() const {
        return {lowState,           highState,         slewRate,           duration,
                firstCrossingTime,  secondCrossingTime, refLow,            refMid,
                refHigh,            preUndershoot,     preOvershoot,       postUndershoot,
                postOvershoot,      preUndershootLevel, preOvershootLevel, postUndershootLevel,
                postOvershootLevel, preUndershootTime, preOvershootTime,   postUndershootTime,
                postOvershootTime};
    }
};

// The levels a window is measured against: the two state levels with the
// bounds of the histogram bin around each (a level beyond a bound is a
// shoot), and the amplitude the percentages refer to.
struct ShootLevels {
    double lowState, highState, amplitude;
    double highUpper, highLower, lowUpper, lowLower;
};

// One overshoot or undershoot: percent of the amplitude, the extreme level
// and its sample index; all three 0 when the window stays within the bin.
struct Shoot {
    double percent = 0.0;
    double level = 0.0;
    double index = 0.0;
};

// The windows before and after edges[transition], a transition of the given
// polarity (1 rising, 0 falling), bounded by its neighbours in the list.
// -20312 when a window is empty.
errnum OverUnderShoot_PreTran(const floatnum* y, const nEdge* edges, sizenum transition, intnum polarity,
                              const ShootLevels& levels, Shoot* undershoot, Shoot* overshoot);
errnum OverUnderShoot_PostTran(const floatnum* y, const nEdge* edges, sizenum edgeCount, sizenum transition,
                               intnum polarity, const ShootLevels& levels, sizenum wfmSize, Shoot* undershoot,
                               Shoot* overshoot);

// The measurement of transition k (counted from 1) of the polarity. refs
// come in as given (absolute, or percent when refUnits != 0) and go out
// converted. hist: histSize work counters. Returns 0 or 20021 with *result
// filled, or an error (the caller clears its outputs).
errnum TransitionAnalysis(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                          intnum refUnits, double t0, double dt, sizenum k, intnum polarity, ReferenceLevels* refs,
                          TransitionResult* result);

}  // namespace kozeb
