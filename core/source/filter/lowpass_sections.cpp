// One pass of up to kSectionsPerPass low-pass sections over a record. The
// sections are instantiated per count so that their coefficients and
// histories live in registers; each sample goes through every section before
// the next sample is read.
#include "filter/lowpass_sections.h"

#include "filter/filter_constants.h"

namespace kozeb {

namespace {

// history[s] holds the last two inputs of section s, which are the last two
// outputs of section s - 1; history[0] the last two samples of the record.
template <int Count, bool WithFirst, class Section>
void RunFused(double* y, sizenum n, FirstOrderSection first, const Section* given) {
    constexpr int kStages = Count + (WithFirst ? 1 : 0);
    Section sections[Count > 0 ? Count : 1];
    for (int s = 0; s < Count; ++s) sections[s] = given[s];
    double history[kStages + 1][2] = {};
    for (sizenum i = 0; i < n; ++i) {
        double v = y[i];
        int stage = 0;
        if (WithFirst) {
            const double out = first.Step(v, history[0][0], history[1][0]);
            history[0][0] = v;
            v = out;
            stage = 1;
        }
#pragma GCC unroll 8
        for (int s = 0; s < Count; ++s) {
            double* in = history[stage + s];
            const double* out = history[stage + s + 1];
            const double next = sections[s].Step(v, in[0], in[1], out[0], out[1]);
            in[1] = in[0];
            in[0] = v;
            v = next;
        }
        history[kStages][1] = history[kStages][0];
        history[kStages][0] = v;
        y[i] = v;
    }
}

template <class Section, bool WithFirst>
void RunCount(double* y, sizenum n, FirstOrderSection first, const Section* sections, int count) {
    static_assert(kSectionsPerPass == 4, "one instantiation per section count");
    switch (count) {
        case 0: RunFused<0, WithFirst>(y, n, first, sections); break;
        case 1: RunFused<1, WithFirst>(y, n, first, sections); break;
        case 2: RunFused<2, WithFirst>(y, n, first, sections); break;
        case 3: RunFused<3, WithFirst>(y, n, first, sections); break;
        default: RunFused<4, WithFirst>(y, n, first, sections); break;
    }
}

template <class Section>
void RunPass(double* y, sizenum n, const FirstOrderSection* first, const Section* sections, int count) {
    if (first != nullptr) {
        RunCount<Section, true>(y, n, *first, sections, count);
    } else {
        RunCount<Section, false>(y, n, FirstOrderSection{}, sections, count);
    }
}

}  // namespace

void RunLowpassPass(double* y, sizenum n, const FirstOrderSection* first, const ButterworthSection* sections,
                    int count) {
    RunPass(y, n, first, sections, count);
}

void RunLowpassPass(double* y, sizenum n, const FirstOrderSection* first, const EllipticSection* sections,
                    int count) {
    RunPass(y, n, first, sections, count);
}

}  // namespace kozeb
