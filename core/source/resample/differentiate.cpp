#include "resample/differentiate.h"

#include <algorithm>
#include <cstdint>

#include "common/status.h"

namespace kozeb {
namespace {

// The samples x[i-2 .. i+2] around the current index.
using Neighbourhood = double[5];

double Central(const Neighbourhood& w, double factor) { return (w[3] - w[1]) * factor; }
double FourPoint(const Neighbourhood& w, double factor) {
    return (w[0] - 8.0 * w[1] + 8.0 * w[3] - w[4]) * factor;
}
double Forward(const Neighbourhood& w, double factor) { return (w[3] - w[2]) * factor; }
double Backward(const Neighbourhood& w, double factor) { return (w[2] - w[1]) * factor; }

// A difference method: its formula, the factor it multiplies by, and how many
// samples it reaches before and after the current one.
struct MethodShape {
    double (*formula)(const Neighbourhood& w, double factor);
    double (*factor)(double dt);
    int before;
    int after;
};

constexpr MethodShape kMethods[] = {
    {Central, [](double dt) { return 0.5 / dt; }, 1, 1},
    {FourPoint, [](double dt) { return 1.0 / (12.0 * dt); }, 2, 2},
    {Forward, [](double dt) { return 1.0 / dt; }, 0, 1},
    {Backward, [](double dt) { return 1.0 / dt; }, 1, 0},
};
constexpr intnum kMethodCount = sizeof(kMethods) / sizeof(kMethods[0]);

// Boundary values that count towards a method's needs: at most `reach`, and a
// negative count lowers the total. A side the method never reaches counts for
// nothing, whatever its count.
int64_t Counted(sizenum given, int reach) { return reach == 0 ? 0 : std::min<int64_t>(given, reach); }

// One end of the signal: the outputs written there by one-sided formulas
// (nearest the end first), how many indices they take, and the two samples
// beyond the formula's range that the worker reads there.
struct EndPlan {
    int outputs = 0;
    double values[2] = {0.0, 0.0};
    double beyond[2] = {0.0, 0.0};
};

// The start of the signal, read through x[k] (k = 0, 1, 2). `beyond` holds
// x[start-2], x[start-1] for the formula's first index `start` = outputs.
EndPlan PlanStart(const double* x, int reach, const double* init, sizenum nInit, double dt) {
    EndPlan plan;
    if (reach == 0) return plan;
    if (nInit >= reach) {
        plan.beyond[0] = reach == 2 ? init[0] : 0.0;
        plan.beyond[1] = init[reach - 1];
    } else if (nInit == 1) {  // only the four-point formula reaches two back
        plan.outputs = 1;
        plan.values[0] = (x[1] - init[0]) / (2.0 * dt);
        plan.beyond[0] = init[0];
        plan.beyond[1] = x[0];
    } else {
        plan.outputs = reach;
        plan.values[0] = (x[1] - x[0]) / dt;
        if (reach == 2) plan.values[1] = (x[2] - x[0]) / (2.0 * dt);
        plan.beyond[0] = reach == 2 ? x[0] : 0.0;
        plan.beyond[1] = x[reach - 1];
    }
    return plan;
}

// The end of the signal, read through last[-k] = x[n-1-k]. `beyond` holds
// x[end+1], x[end+2] for the formula's last index end = n-1-outputs.
EndPlan PlanEnd(const double* last, int reach, const double* final, sizenum nFinal, double dt) {
    EndPlan plan;
    if (reach == 0) return plan;
    if (nFinal >= reach) {
        plan.beyond[0] = final[0];
        plan.beyond[1] = reach == 2 ? final[1] : 0.0;
    } else if (nFinal == 1) {
        plan.outputs = 1;
        plan.values[0] = (final[0] - last[-1]) / (2.0 * dt);
        plan.beyond[0] = last[0];
        plan.beyond[1] = final[0];
    } else {
        plan.outputs = reach;
        plan.values[0] = (last[0] - last[-1]) / dt;
        if (reach == 2) plan.values[1] = (last[0] - last[-2]) / (2.0 * dt);
        plan.beyond[0] = last[1 - reach];
        plan.beyond[1] = reach == 2 ? last[0] : 0.0;
    }
    return plan;
}

}  // namespace

void DifferentiateSamples(const double* x, sizenum m, const double before[2], const double after[2],
                          intnum method, double* out, double dt) {
    const MethodShape& shape = kMethods[method];
    const double factor = shape.factor(dt);
    // x[j] for j in -2 .. m+2, the two values past after[1] never used.
    auto sample = [&](int64_t j) {
        if (j < 0) return before[j + 2];
        if (j < m) return x[j];
        return j - m < 2 ? after[j - m] : 0.0;
    };
    Neighbourhood w = {sample(-2), sample(-1), sample(0), sample(1), sample(2)};
    // x[i+3] is read before out[i] is written; earlier samples come from w,
    // so out may be x.
    const sizenum direct = m > 3 ? m - 3 : 0;
    sizenum i = 0;
    for (; i < direct; ++i) {
        const double ahead = x[i + 3];
        out[i] = shape.formula(w, factor);
        w[0] = w[1], w[1] = w[2], w[2] = w[3], w[3] = w[4], w[4] = ahead;
    }
    for (; i < m; ++i) {
        const double ahead = sample(int64_t{i} + 3);
        out[i] = shape.formula(w, factor);
        w[0] = w[1], w[1] = w[2], w[2] = w[3], w[3] = w[4], w[4] = ahead;
    }
}

errnum DifferentiateSignal(double* x, sizenum n, intnum method, const double* init, sizenum nInit,
                           const double* final, sizenum nFinal, double* out, double dt) {
    if (n <= 0 || x == nullptr || (nInit >= 1 && init == nullptr) || (nFinal >= 1 && final == nullptr))
        return kSamplesNotPositive;
    auto clear = [n](double* y) {
        if (y != nullptr)
            for (sizenum i = 0; i < n; ++i) y[i] = 0.0;
    };
    if (dt <= 0.0) {
        clear(out);
        return kDtNotPositive;
    }
    double* const result = out != nullptr ? out : x;
    if (method < 0 || method >= kMethodCount) {
        clear(result);
        return kInvalidSelection;
    }
    const MethodShape& shape = kMethods[method];
    if (n + Counted(nInit, shape.before) + Counted(nFinal, shape.after) < 1 + shape.before + shape.after) {
        clear(result);
        return kTooFewSamples;
    }
    // Everything read from the ends is taken aside before anything is written.
    const EndPlan start = PlanStart(x, shape.before, init, nInit, dt);
    const EndPlan end = PlanEnd(x + (n - 1), shape.after, final, nFinal, dt);
    for (int k = 0; k < start.outputs; ++k) result[k] = start.values[k];
    for (int k = 0; k < end.outputs; ++k) result[n - 1 - k] = end.values[k];
    const sizenum first = start.outputs;
    const sizenum count = n - start.outputs - end.outputs;
    DifferentiateSamples(x + first, count, start.beyond, end.beyond, method, result + first, dt);
    return kSuccess;
}

}  // namespace kozeb
