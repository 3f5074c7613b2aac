#include "linalg/cx_poly_roots.h"

#include <cmath>
#include <cstdint>

#include "common/memory.h"
#include "common/status.h"
#include "linalg/poly_arith.h"

namespace kozeb {
namespace {

// Complex values of the iteration; every division is Smith's.
struct Cx {
    double re;
    double im;
};

Cx operator+(Cx u, Cx v) { return {u.re + v.re, u.im + v.im}; }
Cx operator-(Cx u, Cx v) { return {u.re - v.re, u.im - v.im}; }
Cx operator*(Cx u, Cx v) { return {u.re * v.re - u.im * v.im, u.re * v.im + u.im * v.re}; }
Cx operator*(double t, Cx u) { return {t * u.re, t * u.im}; }

Cx operator/(Cx u, Cx v) {
    if (std::fabs(v.re) >= std::fabs(v.im)) {
        const double r = v.im / v.re;
        const double e = (r * r + 1.0) * v.re;
        return {(u.re + r * u.im) / e, (u.im - r * u.re) / e};
    }
    const double r = v.re / v.im;
    const double e = (r * r + 1.0) * v.im;
    return {(r * u.re + u.im) / e, (r * u.im - u.re) / e};
}

double Abs(Cx u) { return std::hypot(u.re, u.im); }
double Norm(Cx u) { return u.re * u.re + u.im * u.im; }
bool IsZero(Cx u) { return u.re == 0.0 && u.im == 0.0; }
bool HasNaN(Cx u) { return std::isnan(u.re) || std::isnan(u.im); }

// The turn applied to a failed step: a smaller step in a new direction.
constexpr Cx kStepTurn = {-0.4, -0.3};

// Bound on the points the search for one root may visit; the iteration
// converges in a few dozen steps, so reaching it means that it cannot
// (infinite coefficients).
constexpr int64_t kMaxPointsPerRoot = 100000;

// A polynomial of degree d with ascending coefficients a[0 .. d].
class Polynomial {
public:
    Polynomial(const Cx* a, int64_t d) : a_(a), d_(d) {}

    Cx Value(Cx z) const {
        Cx sum = a_[d_];
        for (int64_t k = d_ - 1; k >= 0; --k) sum = sum * z + a_[k];
        return sum;
    }
    Cx Derivative(Cx z) const {
        Cx sum = static_cast<double>(d_) * a_[d_];
        for (int64_t k = d_ - 1; k >= 1; --k) sum = sum * z + static_cast<double>(k) * a_[k];
        return sum;
    }

private:
    const Cx* a_;
    int64_t d_;
};

// The search for one root of p (degree >= 3) by a damped Newton iteration
// with trial steps (stage one) and, once the full step is the best one,
// plain Newton steps while they keep reducing |p| (stage two).
class RootSearch {
public:
    RootSearch(const Cx* a, int64_t d, intnum maxIter) : p_(a, d), a_(a), d_(d), maxIter_(maxIter) {}

    errnum Find(Cx* root) {
        Start();
        if (IsResidualConverged(f_)) return Found(z_, root);
        Phase phase = Phase::kNewtonStep;
        for (;;) {
            if (++points_ > kMaxPointsPerRoot) return kIterationLimit;
            if (phase == Phase::kNewtonStep) {
                const Cx derivative = p_.Derivative(z_);
                if (HasNaN(derivative)) return kNoFeasibleSolution;
                NewtonStep(derivative);
            }
            // Trial steps from z along s.
            Cx q{};
            bool isRoot = false;
            const double factor = TrialLoop(&q, &isRoot);
            if (isRoot) return Found(q, root);
            if (factor == 0.0) return kIterationLimit;
            if (IsResidualConverged(f_) || Abs(z_ - zp_) < 1e-10 * Abs(z_)) return Found(z_, root);
            if (factor != 1.0) {
                phase = Phase::kNewtonStep;
                continue;
            }
            const Outcome outcome = StageTwo(&q);
            if (outcome == Outcome::kRoot) return Found(q, root);
            if (outcome == Outcome::kFailure) return failure_;
            phase = outcome == Outcome::kNewNewtonStep ? Phase::kNewtonStep : Phase::kTrialSteps;
        }
    }

private:
    enum class Phase { kNewtonStep, kTrialSteps };
    enum class Outcome { kRoot, kNewNewtonStep, kTrialSteps, kFailure };

    void Start() {
        const Cx a0 = a_[0];
        f0_ = Abs(a0);
        Cx w = IsZero(a_[1]) ? Cx{1.0, 0.0} : Cx{0.0, 0.0} - a0 / a_[1];
        double radius = 1.0;
        for (int64_t k = d_; k >= 1; --k) {
            if (IsZero(a_[k])) continue;
            radius = std::fmin(radius, std::pow(Norm(a0 / a_[k]), 0.5 / static_cast<double>(k)));
        }
        const double wAbs = Abs(w);
        z_ = Cx{w.re / wAbs, w.im / wAbs};
        z_ = (radius / 2.0) * z_;
        zp_ = Cx{0.0, 0.0};
        m_ = w;
        fp_ = f0_;
        P_ = p_.Value(z_);
        f_ = Abs(P_);
        eps_ = 16.0 * static_cast<double>(d_ - 1) * f0_ * 1e-10;
    }

    // A residual that is exactly zero, or that stopped changing at the
    // rounding level of the polynomial.
    bool IsResidualConverged(double f) const { return f == 0.0 || (f == fp_ && f <= eps_); }
    bool IsTrialRoot(double ft) const { return ft == 0.0 || (ft == f_ && ft <= eps_); }

    errnum Found(Cx q, Cx* root) const {
        *root = q;
        return kSuccess;
    }

    void NewtonStep(Cx derivative) {
        if (IsZero(derivative)) {
            s_ = m_ * kStepTurn;
            return;
        }
        s_ = Cx{0.0, 0.0} - P_ / derivative;
        const double limit = 3.0 * Abs(z_ - zp_);
        const double length = Abs(s_);
        if (length > limit) s_ = (limit / length) * (s_ * Cx{0.8, 0.6});
    }

    // Moves to q with residual value fq.
    void TakePoint(Cx q, double fq) {
        zp_ = z_;
        z_ = q;
        m_ = s_;
        P_ = p_.Value(q);
        fp_ = f_;
        f_ = fq;
    }

    double Residual(Cx z) const { return Abs(p_.Value(z)); }

    // Returns the factor of the step taken (0 when more than maxIter trials
    // failed); *isRoot with *root when a trial point is a root.
    double TrialLoop(Cx* root, bool* isRoot) {
        int64_t failures = 0;
        double factor = 0.0;
        while (failures <= maxIter_ && factor == 0.0) {
            const Cx z1 = z_ + s_;
            const double f1 = Residual(z1);
            if (IsTrialRoot(f1)) return RootAt(z1, root, isRoot);
            if (f1 < f_) {
                // Longer multiples of the step while they keep improving.
                Cx best = z1;
                double fBest = f1;
                factor = 1.0;
                for (int64_t t = 2; t <= d_; ++t) {
                    const Cx zt = z_ + static_cast<double>(t) * s_;
                    const double ft = Residual(zt);
                    if (ft == 0.0) return RootAt(zt, root, isRoot);
                    if (!(ft < fBest)) break;
                    best = zt;
                    fBest = ft;
                    factor = static_cast<double>(t);
                }
                TakePoint(best, fBest);
                continue;
            }
            const Cx z2 = z_ + 0.5 * s_;
            const double f2 = Residual(z2);
            if (IsTrialRoot(f2)) return RootAt(z2, root, isRoot);
            if (f2 < f1 || std::isnan(f1) || std::isnan(f2)) {
                // Shorter fractions of the step.
                const Cx z3 = z_ + 0.25 * s_;
                const double f3 = Residual(z3);
                if (f3 == 0.0 || (f3 == f2 && f3 <= eps_)) return RootAt(z3, root, isRoot);
                if (f3 < f2) {
                    const Cx z4 = z_ + s_ * Cx{0.2, 0.15};
                    const double f4 = Residual(z4);
                    if (IsTrialRoot(f4)) return RootAt(z4, root, isRoot);
                    if (f4 < f3)
                        TakePoint(z4, f4);
                    else
                        TakePoint(z3, f3);
                } else {
                    TakePoint(z2, f2);
                }
                factor = 0.5;
                continue;
            }
            ++failures;
            s_ = m_ * kStepTurn;
            m_ = s_;
            // A step that has shrunk to nothing repeats the same failed trial.
            if (IsZero(s_)) break;
        }
        return factor;
    }

    double RootAt(Cx q, Cx* root, bool* isRoot) const {
        *root = q;
        *isRoot = true;
        return 1.0;
    }

    // Plain Newton steps while they reduce the residual and the derivative
    // changes little between the last two points.
    Outcome StageTwo(Cx* root) {
        for (;;) {
            if (++points_ > kMaxPointsPerRoot) return Fail(kIterationLimit);
            const Cx d1 = p_.Derivative(z_);
            const Cx d0 = p_.Derivative(zp_);
            if (HasNaN(d1) || HasNaN(d0)) return Fail(kNoFeasibleSolution);
            if (2.0 * Abs(d1 - d0) * f_ > Norm(d1) * Abs(z_ - zp_)) return Outcome::kNewNewtonStep;
            const Cx e = P_ / d1;
            const Cx zn = z_ - e;
            const Cx pn = p_.Value(zn);
            const double fn = Abs(pn);
            if ((fn == f_ && f_ <= eps_) || 1e-10 * Abs(zn) > Abs(e) || fn == 0.0) {
                *root = zn;
                return Outcome::kRoot;
            }
            if (fn >= f_) {
                s_ = m_ * kStepTurn;
                m_ = s_;
                return Outcome::kTrialSteps;
            }
            m_ = s_;
            s_ = zn - z_;
            fp_ = f_;
            f_ = fn;
            P_ = pn;
            zp_ = z_;
            z_ = zn;
        }
    }

    Outcome Fail(errnum status) {
        failure_ = status;
        return Outcome::kFailure;
    }

    Polynomial p_;
    const Cx* a_;
    int64_t d_;
    int64_t maxIter_;
    Cx z_{}, zp_{}, m_{}, s_{}, P_{};
    double f_ = 0.0, fp_ = 0.0, f0_ = 0.0, eps_ = 0.0;
    int64_t points_ = 0;
    errnum failure_ = kSuccess;
};

// Divides a[0 .. L-1] by (x - z) in place, keeping the L - 1 coefficients of
// the quotient.
void Deflate(Cx* a, int64_t L, Cx z) {
    for (int64_t k = L - 2; k >= 1; --k) a[k] = a[k] + z * a[k + 1];
    for (int64_t k = 0; k + 1 < L; ++k) a[k] = a[k + 1];
}

// The two roots of a0 + a1*x + a2*x^2, the one from the larger of b +- s first.
void QuadraticRoots(const Cx* coef, Cx* roots) {
    const Cx a = coef[2], b = coef[1], c = coef[0];
    const Cx discriminant = b * b - 4.0 * (a * c);
    Cx s{};
    CxSqrt(&s.re, &s.im, discriminant.re, discriminant.im);
    Cx q = b + s;
    if (Norm(b - s) > Norm(b + s)) q = b - s;
    roots[0] = -0.5 * (q / a);
    roots[1] = -2.0 * (c / q);
}

}  // namespace

errnum CxPolyRoots(const complexnum* coef, sizenum n, intnum maxIter, complexnum* roots) {
    if (n < 1) return kSamplesNotPositive;
    // The work copy also serves when coef and roots share memory: every
    // coefficient is read before the first root is written.
    AlignedBuffer<Cx> block;
    if (errnum status = MakeAlignedBuffer(&block, n); status != kSuccess) return status;
    Cx* a = block.get();
    for (int64_t k = 0; k < n; ++k) {
        if (std::isnan(coef[k].re) || std::isnan(coef[k].im)) return kInvalidPolynomial;
        a[k] = Cx{coef[k].re, coef[k].im};
    }
    int64_t L = n;
    while (L > 0 && IsZero(a[L - 1])) --L;
    if (L <= 1) return kInvalidPolynomial;

    Cx* out = reinterpret_cast<Cx*>(roots);
    int64_t written = 0;
    int64_t zeros = 0;
    while (IsZero(a[zeros])) out[written++] = Cx{0.0, 0.0}, ++zeros;
    a += zeros;
    L -= zeros;

    while (L >= 4) {
        Cx z{};
        RootSearch search(a, L - 1, maxIter);
        if (errnum status = search.Find(&z); status != kSuccess) return status;
        out[written++] = z;
        Deflate(a, L, z);
        --L;
    }
    if (L == 3) {
        QuadraticRoots(a, out + written);
    } else if (L == 2) {
        out[written] = Cx{0.0, 0.0} - a[0] / a[1];
    }
    return kSuccess;
}

}  // namespace kozeb
