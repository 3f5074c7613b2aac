// Elliptic integrals and Jacobi functions through arithmetic-geometric means.
#include "filter/elliptic_functions.h"

#include <cfloat>
#include <cmath>

#include "filter/filter_constants.h"

namespace kozeb {

namespace {

// Every mean iteration stops after this many steps.
constexpr int kMeanSteps = 25;
// Relative gap of the two means at which an iteration has converged.
constexpr double kMeanGap = 1e-15;

}  // namespace

double EllipticK(double kc) {
    double a = 1.0, b = kc, mean = 1.0;
    for (int step = 0; step < kMeanSteps; ++step) {
        mean = (a + b) / 2.0;
        const double geometric = std::sqrt(a * b);
        if ((mean - geometric) / mean < kMeanGap) break;
        a = mean;
        b = geometric;
    }
    return kPi / mean * 0.5;
}

double EllipticF(double t, double kc) {
    double m = 1.0, y = 1.0 / t, next = 1.0;
    int64_t halfTurns = 0;
    for (int step = 0; step < kMeanSteps; ++step) {
        const double e = m * kc;
        const double g = std::sqrt(e);
        next = m + kc;
        y = y - e / y;
        if (y == 0.0) y = 1e-15 * g;
        // m + kc - 2*sqrt(m*kc) is the squared gap of the square roots of the
        // means, so it reaches rounding level one step after the means agree
        // to half precision; the integral is then exact to rounding.
        if (std::fabs(next - 2.0 * g) < kMeanGap * next) {
            if (y < 0.0) ++halfTurns;
            break;
        }
        halfTurns = 2 * halfTurns + (y < 0.0 ? 1 : 0);
        kc = 2.0 * g;
        m = next;
    }
    return (std::atan(next / y) + static_cast<double>(halfTurns) * kPi) / next;
}

void JacobiSnCnDn(double* sn, double* cn, double* dn, double u, double kc) {
    double a[kMeanSteps + 1], b[kMeanSteps];
    a[0] = 1.0;
    b[0] = kc;
    int last = 0;
    for (;;) {
        a[last + 1] = (a[last] + b[last]) / 2.0;
        const double geometric = std::sqrt(a[last] * b[last]);
        if ((a[last + 1] - geometric) / a[last + 1] < kMeanGap || last + 1 == kMeanSteps) break;
        ++last;
        b[last] = geometric;
    }
    double c = a[last + 1] / std::tan(u * a[last + 1]);
    double d = 1.0;
    for (int j = last; j >= 0; --j) {
        const double r = c * c / a[j + 1];
        c = c * d;
        d = (b[j] + r) / (a[j] + r);
    }
    *sn = 1.0 / std::sqrt(1.0 + c * c);
    *cn = c * *sn;
    *dn = d;
}

void JacobiSnCnDnAt(double* sn, double* cn, double* dn, double u, double kc) {
    if (u == 0.0) {
        *sn = 0.0;
        *cn = 1.0;
        *dn = 1.0;
        return;
    }
    JacobiSnCnDn(sn, cn, dn, u, kc);
}

double ModulusFromNome(double a) {
    const double q = std::exp(a * -kPi);
    double theta = 1.0, s = 1.0, d = 1.0, e = q;
    for (int step = 0; step < kMeanSteps; ++step) {
        theta = theta + 2.0 * d * e;
        d = d * (e * e);
        e = e * q;
        s = s + d;
        if (d < 1e-15) break;
    }
    const double k = 4.0 * std::sqrt(q) * (s * s) / (theta * theta);
    return k < 1.0 ? k : 0.99999999999999;
}

void ModulusPairFromNome(double* k, double* kc, double a) {
    // Below this nome exponent k is within 0.015 of 1, and sqrt(1 - k^2) would
    // start losing digits to rounding as k nears 1.
    constexpr double kComplementBelow = 0.5;
    if (a >= kComplementBelow) {
        *k = ModulusFromNome(a);
        *kc = std::sqrt(1.0 - *k * *k);
        return;
    }
    *kc = std::fmax(ModulusFromNome(1.0 / a), DBL_MIN);
    *k = std::sqrt((1.0 - *kc) * (1.0 + *kc));
}

}  // namespace kozeb
