// Butterworth and elliptic low-pass filters designed per call by the bilinear
// transform with the cut-off prewarped, run in place over the record as a
// cascade of sections from rest. No memory is allocated.
#pragma once

#include "filter/lowpass_sections.h"
#include "ko_zeb.h"

namespace kozeb {

// Receives the sections of a design in running order: the first-order
// section (odd orders) before the second-order ones. SecondOrder returns
// false when no further section can change the result, and the design stops.
template <class Section>
class LowpassSink {
public:
    virtual void FirstOrder(const FirstOrderSection& section) = 0;
    virtual bool SecondOrder(const Section& section) = 0;

protected:
    ~LowpassSink() = default;
};

// The designs for t = tan(pi*fc/fs); the elliptic one for the ripple factor
// eps = sqrt(10^(rippleDB/10) - 1) and the stopband power ratio
// 10^(attenuationDB/10).
void DesignButterworth(intnum order, double t, LowpassSink<ButterworthSection>* sink);
void DesignElliptic(intnum order, double t, double eps, double stopRatio, LowpassSink<EllipticSection>* sink);

// y NULL or equal to x: x is filtered in place; otherwise x is copied to y
// and y is filtered. Nothing is written before the arguments pass.
errnum ButterworthLowpassFilter(floatnum* x, sizenum n, intnum order, floatnum* y, double fs, double fc);
errnum EllipticLowpassFilter(floatnum* x, sizenum n, intnum order, floatnum* y, double fs, double fc,
                             double rippleDB, double attenuationDB);

}  // namespace kozeb
