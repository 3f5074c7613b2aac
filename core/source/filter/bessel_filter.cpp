// The common driver of the four Bessel exports: sizes of the cascade, its
// design, and one run of the record through it.
#include "filter/bessel_filter.h"

#include "common/memory.h"
#include "common/status.h"

namespace kozeb {

errnum BesselFilter(const floatnum* x, int64_t n, intnum order, FilterType type, floatnum* y, double fs, double f1,
                    double f2) {
    if (!CountsFit(n)) return kOverflow;
    if (x == nullptr || y == nullptr) return kMissingArray;
    if (order <= 0) return kOrderNotPositive;
    const bool band = type == kBandPass || type == kBandStop;
    if (band && order % 2 != 0) return kOddBandOrder;
    // Sizes in 64 bits: near order 2^31 they no longer fit the record.
    const int64_t prototypeOrder = band ? order / 2 : order;
    const int64_t sections = (prototypeOrder + 1) / 2;
    const int64_t na = (band ? 4 : 2) * sections, nb = (band ? 6 : 3) * sections;
    if (!FitsSizenum(na) || !FitsSizenum(nb)) return kOverflow;
    // Orders that cannot be designed are refused before their arrays exist.
    const errnum designable = CheckBesselDesign(type, static_cast<sizenum>(prototypeOrder), fs, f1, f2);
    if (designable != kSuccess) return designable;

    IIRCascade filter;
    filter.type = type;
    filter.order = static_cast<int32_t>(prototypeOrder);
    filter.na = static_cast<int32_t>(na);
    filter.nb = static_cast<int32_t>(nb);
    Buffer<double> a, b, state;
    if (MakeBuffer(&a, na) != kSuccess || MakeBuffer(&b, nb) != kSuccess) return kNoMemory;
    for (int64_t i = 0; i < na; ++i) a[i] = 0.0;
    for (int64_t i = 0; i < nb; ++i) b[i] = 0.0;
    filter.a = a.get();
    filter.b = b.get();

    const errnum status = DesignBesselIIR(&filter, fs, f1, f2);
    if (status != kSuccess) return status;

    filter.reset = 1;
    filter.order = filter.na;
    filter.nState = filter.na;
    if (MakeBuffer(&state, filter.nState) != kSuccess) return kNoMemory;
    filter.state = state.get();
    return IIRCascadeFilter(x, static_cast<sizenum>(n), &filter, y);
}

}  // namespace kozeb
