// The Butterworth and elliptic low-pass designs: argument checks, the
// prewarped sections, and their passes over the record.
#include "filter/lowpass_filters.h"

#include <cmath>
#include <cstring>

#include "common/status.h"
#include "filter/elliptic_functions.h"
#include "filter/filter_constants.h"
#include "filter/lowpass_sections.h"

namespace kozeb {

namespace {

// The checks both designs share, written so that a NaN fails them: a NaN or
// infinite sampling frequency or a NaN cut-off fails as a frequency out of
// order.
errnum CheckCommon(sizenum n, intnum order, double fs, double fc) {
    if (n < 1) return kSamplesNotPositive;
    if (order < 1) return kOrderNotPositive;
    if (!(fc > 0.0)) return kBandEdgesInvalid;
    if (!(fs > 0.0) || !std::isfinite(fs)) return kBandEdgesInvalid;
    return kSuccess;
}

// The record to filter in place: y, holding a copy of x, or x itself.
double* PlaceRecord(floatnum* x, sizenum n, floatnum* y) {
    if (y == nullptr || y == x) return x;
    std::memmove(y, x, static_cast<size_t>(n) * sizeof(double));
    return y;
}

// The tangent of the prewarped cut-off: fc*pi first, then divided by fs.
double PrewarpedCutoff(double fs, double fc) { return std::tan(fc * kPi / fs); }

// True when the record is a run of +0 followed by a run of NaN (either may be
// empty). Every section of both designs has positive input gains (b, g, b0),
// so from rest it maps +0 samples to +0, and a NaN input makes its own output
// and, through the feedback, every later one NaN: once the record has this
// shape no later section can change it.
bool Settled(const double* record, sizenum n) {
    sizenum i = 0;
    while (i < n && record[i] == 0.0 && !std::signbit(record[i])) ++i;
    while (i < n && std::isnan(record[i])) ++i;
    return i == n;
}

// Collects sections and runs them over the record kSectionsPerPass at a time,
// the first-order section (if any) leading the first pass. Very high orders
// drive a short record to +0 (and NaN after a NaN sample) long before their
// last section; from then on the remaining sections are neither designed nor
// run.
template <class Section>
class PassBuilder final : public LowpassSink<Section> {
public:
    PassBuilder(double* record, sizenum n) : record_(record), n_(n) {}
    void FirstOrder(const FirstOrderSection& first) override {
        first_ = first;
        hasFirst_ = true;
    }
    bool SecondOrder(const Section& section) override {
        sections_[count_++] = section;
        if (count_ == kSectionsPerPass) Flush();
        return !settled_;
    }
    void Flush() {
        if (count_ == 0 && !hasFirst_) return;
        RunLowpassPass(record_, n_, hasFirst_ ? &first_ : nullptr, sections_, count_);
        hasFirst_ = false;
        count_ = 0;
        // Orders of practical use never pay for the test.
        if (++passes_ >= kPassesBeforeSettleTest) settled_ = Settled(record_, n_);
    }

private:
    static constexpr int64_t kPassesBeforeSettleTest = 16;
    double* record_;
    sizenum n_;
    FirstOrderSection first_;
    bool hasFirst_ = false;
    Section sections_[kSectionsPerPass];
    int count_ = 0;
    int64_t passes_ = 0;
    bool settled_ = false;
};

}  // namespace

void DesignButterworth(intnum order, double t, LowpassSink<ButterworthSection>* sink) {
    if (order % 2 != 0) sink->FirstOrder({t / (t + 1.0), (1.0 - t) / (t + 1.0)});
    const double step = kPi / order;
    const double t2 = t * t;
    for (intnum k = 0; k < order / 2; ++k) {
        const double theta = (kPi + step) * 0.5 + k * step;
        const double c = std::cos(theta) * 2.0 * t;
        const double d = (1.0 + t2) - c;
        if (!sink->SecondOrder({t2 / d, (2.0 - 2.0 * t2) / d, -(c + (1.0 + t2)) / d})) return;
    }
}

errnum ButterworthLowpassFilter(floatnum* x, sizenum n, intnum order, floatnum* y, double fs, double fc) {
    const errnum status = CheckCommon(n, order, fs, fc);
    if (status != kSuccess) return status;
    if (fc > 0.5 * fs) return kCutoffOutOfRange;
    PassBuilder<ButterworthSection> passes(PlaceRecord(x, n, y), n);
    DesignButterworth(order, PrewarpedCutoff(fs, fc), &passes);
    passes.Flush();
    return kSuccess;
}

void DesignElliptic(intnum order, double t, double eps, double stopRatio, LowpassSink<EllipticSection>* sink) {
    const double k1 = eps / std::sqrt(stopRatio - 1.0);
    const double k1c = std::sqrt(1.0 - k1 * k1);
    const double bigK1 = EllipticK(k1c);
    const double bigK1c = EllipticK(k1);
    double k = 0.0, kc = 0.0;
    ModulusPairFromNome(&k, &kc, bigK1c / bigK1 / order);
    const double bigK = EllipticK(kc);
    const double u0 = EllipticF(1.0 / eps, k1) * (bigK / order) / bigK1;
    double s0 = 0.0, c0 = 0.0, d0 = 0.0;
    JacobiSnCnDnAt(&s0, &c0, &d0, u0, k);

    double gain = 1.0;
    int64_t j = 1;
    if (order % 2 != 0) {
        const double sigma = s0 * c0 / (1.0 - s0 * s0);
        const double st = sigma * t;
        sink->FirstOrder({st / (st + 1.0), (1.0 - st) / (1.0 + st)});
        j = 2;
    } else {
        gain = 1.0 / std::sqrt(1.0 + eps * eps);
    }
    for (; j < order; j += 2) {
        double s = 0.0, c = 0.0, d = 0.0;
        JacobiSnCnDnAt(&s, &c, &d, static_cast<double>(j) * (bigK / order), kc);
        const double w = 1.0 / (k * s);
        const double z = w * w * t * t;
        const double den = 1.0 - d * d * s0 * s0;
        const double sigma = c * d * s0 * c0 / den;
        const double omega = s * d0 / den;
        const double p = (sigma * sigma + omega * omega) * t * t;
        const double q = 1.0 + 2.0 * sigma * t + p;
        const double h = gain * p / z;
        const double b0 = (1.0 + z) * h / q;
        gain = 1.0;
        if (!sink->SecondOrder({b0, -2.0 * h * (1.0 - z) / q, 2.0 * (1.0 - p) / q, -(1.0 - 2.0 * sigma * t + p) / q}))
            return;
    }
}

errnum EllipticLowpassFilter(floatnum* x, sizenum n, intnum order, floatnum* y, double fs, double fc,
                             double rippleDB, double attenuationDB) {
    errnum status = CheckCommon(n, order, fs, fc);
    if (status != kSuccess) return status;
    // NaN limits fail their own checks. A ripple too small to leave a ripple
    // factor above rounding, and an attenuation whose power ratio is not a
    // finite double, leave no design with a passband and a stopband.
    const double eps = std::sqrt(std::pow(10.0, 0.1 * rippleDB) - 1.0);
    const double stopRatio = std::pow(10.0, 0.1 * attenuationDB);
    if (!(rippleDB > 0.0) || eps == 0.0) return kRippleNotPositive;
    if (!(attenuationDB > 0.0) || std::isinf(stopRatio)) return kAttenuationNotPositive;
    if (!(rippleDB < attenuationDB)) return kAttenuationNotAboveRipple;
    if (fc > 0.5 * fs) return kCutoffOutOfRange;

    PassBuilder<EllipticSection> passes(PlaceRecord(x, n, y), n);
    DesignElliptic(order, PrewarpedCutoff(fs, fc), eps, stopRatio, &passes);
    passes.Flush();
    return kSuccess;
}

}  // namespace kozeb
