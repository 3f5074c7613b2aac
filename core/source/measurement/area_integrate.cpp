#include "measurement/area_integrate.h"

#include <cmath>
#include <cstdint>

#include "common/status.h"
#include "measurement/area_sums.h"
#include "resample/integrate.h"

namespace kozeb {
namespace {

// One composite Newton-Cotes rule: steps of `width` intervals, each step the
// weighted sum of its width + 1 samples, the sum of the steps times
// factor(h).
struct ClosedRule {
    int width;
    double weights[5];
    double (*factor)(double h);
};

constexpr ClosedRule kSimpsonSteps = {2, {1, 4, 1}, [](double h) { return h / 3.0; }};
constexpr ClosedRule kSimpson38Steps = {3, {3, 9, 9, 3}, [](double h) { return h * 0.125; }};
constexpr ClosedRule kBooleSteps = {4, {14, 64, 24, 64, 14}, [](double h) { return h / 45.0; }};

// The weighted sums of `steps` consecutive steps of `rule` from x[0] on.
template <int Width>
double StepSum(const ClosedRule& rule, const floatnum* x, int64_t steps) {
    return PairwiseSum(0, steps, [&](int64_t step) {
        const floatnum* s = x + step * Width;
        double sum = rule.weights[0] * s[0];
        for (int j = 1; j <= Width; ++j) sum += rule.weights[j] * s[j];
        return sum;
    });
}

// Simpson, Simpson 3/8 or Boole over m intervals: the m mod width intervals
// at the start by the rule's opening formula, the rest in whole steps.
template <int Width>
double NewtonCotes(const ClosedRule& rule, intnum code, const floatnum* x, int64_t m, double h) {
    const int64_t opening = m % Width;
    double head = 0.0;
    if (opening > 0) {
        double starts[Width] = {};
        IntegrateStartValues(x, starts, code, h);
        head = starts[opening];
    }
    return head + StepSum<Width>(rule, x + opening, (m - opening) / Width) * rule.factor(h);
}

// Samples the rule needs: 2 for the rectangles, otherwise code + 2, which an
// unknown code has to meet before it is refused.
int64_t SamplesNeeded(intnum rule) {
    if (rule == kLeftRectangle || rule == kRightRectangle) return 2;
    return static_cast<int64_t>(rule) + 2;
}

double SumOfRun(const floatnum* x, int64_t count) {
    return PairwiseSum(0, count, [x](int64_t i) { return x[i]; });
}

}  // namespace

errnum IntegrateRule(const floatnum* x, sizenum k, intnum rule, floatnum* out, floatnum dt) {
    *out = 0.0;
    if (k < SamplesNeeded(rule)) return kTooFewSamples;
    const double h = std::fabs(dt);
    const int64_t m = static_cast<int64_t>(k) - 1;
    switch (rule) {
        case kTrapezoid:
            *out = h * ((x[0] + x[m]) * 0.5 + SumOfRun(x + 1, m - 1));
            return kSuccess;
        case kSimpson:
            *out = NewtonCotes<2>(kSimpsonSteps, rule, x, m, h);
            return kSuccess;
        case kSimpson38:
            *out = NewtonCotes<3>(kSimpson38Steps, rule, x, m, h);
            return kSuccess;
        case kBoole:
            *out = NewtonCotes<4>(kBooleSteps, rule, x, m, h);
            return kSuccess;
        case kLeftRectangle:
            *out = h * SumOfRun(x, m);
            return kSuccess;
        case kRightRectangle:
            *out = h * SumOfRun(x + 1, m);
            return kSuccess;
        default:
            return kInvalidSelection;
    }
}

errnum AreaBetweenCrossings(const floatnum* y, intnum rule, floatnum* area, floatnum dt, floatnum level,
                            floatnum start, floatnum end) {
    const int64_t first = static_cast<int64_t>(std::ceil(start));
    const int64_t last = static_cast<int64_t>(std::floor(end));
    const double head = start == static_cast<double>(first) ? 0.0 : (first - start) * (y[first] + level) * dt * 0.5;
    const double tail = end == static_cast<double>(last) ? 0.0 : (level + y[last]) * (end - last) * dt * 0.5;
    const int64_t whole = last - first + 1;
    *area = 0.0;
    if (whole <= 1) {
        *area = head + tail;
        return kSuccess;
    }
    if (whole == 2) {
        rule = kTrapezoid;
    } else if (whole == 3 && rule > kTrapezoid) {
        rule = kSimpson;
    } else if (whole == 4 && rule > kSimpson38) {
        rule = kSimpson38;
    }
    double inner = 0.0;
    const errnum status = IntegrateRule(y + first, static_cast<sizenum>(whole), rule, &inner, dt);
    if (status < 0) return status;
    *area = head + inner + tail;
    return kSuccess;
}

}  // namespace kozeb
