#include "resample/integrate.h"

#include <cstdint>

#include "common/status.h"

namespace kozeb {
namespace {

// One integration rule: out[i] = out[i - width] + factor * the sum of the
// samples x[i - width + k], k over the rule's terms, weighted by `weights`.
struct RuleShape {
    int width;
    double weights[5];
    double (*stepFactor)(double dt);
    void (*run)(const RuleShape& rule, const double* first, const double* x, sizenum n, double* out,
                double factor);
};

// A start value: dt * (weights . x[0 .. terms-1]) / denominator.
struct StartValue {
    int terms;
    double weights[5];
    double denominator;
};

// Start values out[1 .. width-1] of the rules 1 to 3, by rule.
constexpr int kMaxStartValues = 3;
constexpr StartValue kStartValues[][kMaxStartValues] = {
    /* Simpson */ {{3, {5, 8, -1}, 12}},
    /* Simpson 3/8 */ {{4, {9, 19, -5, 1}, 24}, {3, {1, 4, 1}, 3}},
    /* Boole */
    {{5, {251, 646, -264, 106, -19}, 720}, {5, {29, 124, 24, 4, -1}, 90}, {5, {27, 102, 72, 42, -3}, 80}},
};

// The recurrence over i = width .. n-1, ascending, starting from the samples
// taken aside in `first`. The samples of the current step are held so that
// out may be x: x[i] is read before out[i] is written, and earlier samples
// come from `held`, never from x.
// Terms First .. Last of the step are summed.
template <int Width, int First, int Last>
void RunRecurrence(const RuleShape& rule, const double* first, const double* x, sizenum n, double* out,
                   double factor) {
    double held[Width + 1];
    for (int k = 0; k < Width; ++k) held[k] = first[k];
    for (sizenum i = Width; i < n; ++i) {
        held[Width] = x[i];
        double sum = held[First] * rule.weights[First];
        for (int k = First + 1; k <= Last; ++k) sum += held[k] * rule.weights[k];
        out[i] = out[i - Width] + factor * sum;
        for (int k = 0; k < Width; ++k) held[k] = held[k + 1];
    }
}

constexpr RuleShape kRules[] = {
    {1, {1, 1}, [](double dt) { return dt * 0.5; }, RunRecurrence<1, 0, 1>},
    {2, {1, 4, 1}, [](double dt) { return dt / 3.0; }, RunRecurrence<2, 0, 2>},
    {3, {1, 3, 3, 1}, [](double dt) { return (3.0 * dt) * 0.125; }, RunRecurrence<3, 0, 3>},
    {4, {7, 32, 12, 32, 7}, [](double dt) { return (4.0 * dt) / 90.0; }, RunRecurrence<4, 0, 4>},
    {1, {1}, [](double dt) { return dt; }, RunRecurrence<1, 0, 0>},
    {1, {0, 1}, [](double dt) { return dt; }, RunRecurrence<1, 1, 1>},
};
constexpr intnum kRuleCount = sizeof(kRules) / sizeof(kRules[0]);

// Samples a rule needs: 2 for the rectangles, otherwise code + 2, which an
// unknown code also has to meet before it is refused (a negative one meets it).
int64_t SamplesNeeded(intnum rule) {
    if (rule == kLeftRectangle || rule == kRightRectangle) return 2;
    return static_cast<int64_t>(rule) + 2;
}

}  // namespace

void IntegrateStartValues(const double* first, double* out, intnum rule, double dt) {
    const int width = kRules[rule].width;
    for (int j = 1; j < width; ++j) {
        const StartValue& start = kStartValues[rule - 1][j - 1];
        double sum = start.weights[0] * first[0];
        for (int k = 1; k < start.terms; ++k) sum += start.weights[k] * first[k];
        out[j] = sum * dt / start.denominator;
    }
}

errnum IntegrateRunning(double* x, sizenum n, double* out, intnum rule, double dt) {
    errnum status = kSuccess;
    if (dt <= 0.0) {
        status = kDtNotPositive;
    } else if (n <= 0 || x == nullptr) {
        return kSamplesNotPositive;
    } else if (n < SamplesNeeded(rule)) {
        status = kTooFewSamples;
    } else if (rule < 0 || rule >= kRuleCount) {
        status = kInvalidSelection;
    }
    if (status != kSuccess) {
        if (out != nullptr)
            for (sizenum i = 0; i < n; ++i) out[i] = 0.0;
        return status;
    }
    if (out == nullptr) out = x;
    const RuleShape& shape = kRules[rule];
    double first[5];
    for (int k = 0; k <= shape.width; ++k) first[k] = x[k];
    out[0] = 0.0;
    if (shape.width > 1) IntegrateStartValues(first, out, rule, dt);
    shape.run(shape, first, x, n, out, shape.stepFactor(dt));
    return kSuccess;
}

}  // namespace kozeb
