// The direct-form-II cascade. Up to kSectionsPerPass sections run together in
// one pass over the record, their coefficients and state in registers; each
// sample goes through the sections of a pass in order, so the result is that
// of running the sections one after another on every sample.
#include "filter/iir_cascade.h"

#include <cmath>

#include "common/status.h"
#include "filter/filter_constants.h"

namespace kozeb {

namespace {

inline double Flushed(double v) { return std::fabs(v) <= kFlushBelow ? 0.0 : v; }

// Count sections of order P (their coefficients a, b and state from the first
// of them on) over n samples from source into target, which may be source;
// the outputs of the last pass are flushed.
//
// The newest state value is kept as computed and flushed where it is used:
// the products a1*w1 and b1*w1 are taken of the raw value and replaced by
// a1*(+0) and b1*(+0) when it is at most DBL_MIN, which is exactly a1 and b1
// times the flushed value. The products then start as soon as the value is
// known instead of after its flush, which shortens each section's recursion.
template <int P, int Count>
void RunSections(const double* source, double* target, sizenum n, const double* a, const double* b,
                 double* state, bool lastPass) {
    static_assert(P >= 2, "sections of order 2 or 4");
    double ca[Count][P], cb[Count][P + 1], w[Count][P], caZero[Count], cbZero[Count];
    for (int s = 0; s < Count; ++s) {
        for (int j = 0; j < P; ++j) {
            ca[s][j] = a[s * P + j];
            w[s][j] = state[s * P + j];
        }
        for (int j = 0; j <= P; ++j) cb[s][j] = b[s * (P + 1) + j];
        caZero[s] = ca[s][0] * 0.0;
        cbZero[s] = cb[s][1] * 0.0;
    }
    for (sizenum t = 0; t < n; ++t) {
        double v = source[t];
#pragma GCC unroll 8
        for (int s = 0; s < Count; ++s) {
            const bool newestFlushed = std::fabs(w[s][0]) <= kFlushBelow;
            const double a1w1 = newestFlushed ? caZero[s] : ca[s][0] * w[s][0];
            const double b1w1 = newestFlushed ? cbZero[s] : cb[s][1] * w[s][0];
            double u = v - a1w1;
#pragma GCC unroll 4
            for (int j = 1; j < P; ++j) u = u - ca[s][j] * w[s][j];
            double out = cb[s][0] * u + b1w1;
#pragma GCC unroll 4
            for (int j = 1; j < P; ++j) out = out + cb[s][j + 1] * w[s][j];
#pragma GCC unroll 4
            for (int j = P - 1; j > 1; --j) w[s][j] = w[s][j - 1];
            w[s][1] = Flushed(w[s][0]);
            w[s][0] = u;
            v = out;
        }
        target[t] = lastPass ? Flushed(v) : v;
    }
    for (int s = 0; s < Count; ++s) {
        for (int j = 0; j < P; ++j) state[s * P + j] = Flushed(w[s][j]);
    }
}

template <int P>
void RunPass(const double* source, double* target, sizenum n, const double* a, const double* b, double* state,
             int count, bool lastPass) {
    static_assert(kSectionsPerPass == 4, "one instantiation per section count");
    switch (count) {
        case 1: RunSections<P, 1>(source, target, n, a, b, state, lastPass); break;
        case 2: RunSections<P, 2>(source, target, n, a, b, state, lastPass); break;
        case 3: RunSections<P, 3>(source, target, n, a, b, state, lastPass); break;
        default: RunSections<P, 4>(source, target, n, a, b, state, lastPass); break;
    }
}

template <int P>
void RunCascade(const double* x, sizenum n, const IIRCascade& filter, int64_t sections, double* y) {
    const double* source = x;
    for (int64_t first = 0; first < sections; first += kSectionsPerPass) {
        const int64_t left = sections - first;
        const int count = left < kSectionsPerPass ? static_cast<int>(left) : kSectionsPerPass;
        RunPass<P>(source, y, n, filter.a + first * P, filter.b + first * (P + 1), filter.state + first * P, count,
                   left <= kSectionsPerPass);
        source = y;
    }
}

}  // namespace

errnum IIRCascadeFilter(const floatnum* x, sizenum n, IIRCascade* filter, floatnum* y) {
    const int64_t sections = (static_cast<int64_t>(filter->order) + 1) / 2;
    if (filter->order < 1) return kBadFilterRecord;
    const int64_t p = filter->na / sections;
    if ((p != 2 && p != 4) || filter->na != sections * p || filter->nb != sections * (p + 1) ||
        filter->nState != sections * p) {
        return kBadFilterRecord;
    }
    if (filter->reset != 0) {
        for (int32_t i = 0; i < filter->nState; ++i) filter->state[i] = 0.0;
        filter->reset = 0;
    }
    if (n <= 0) return kSamplesNotPositive;
    if (p == 2) {
        RunCascade<2>(x, n, *filter, sections, y);
    } else {
        RunCascade<4>(x, n, *filter, sections, y);
    }
    return kSuccess;
}

}  // namespace kozeb
