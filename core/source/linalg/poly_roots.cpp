/*
 * Finds the distinct roots of a real polynomial together with their multiplicities. Zero
 * coefficients at both ends are stripped first; what is left is solved directly up to degree two,
 * and otherwise through a chain of approximate common divisors whose factors are solved as
 * companion-matrix eigenvalue problems. Coefficients arrive ascending, but the chain and the
 * companion routines work on descending ones, so the order is reversed once on the way in. Results
 * gather in a RootList and reach the caller's arrays only after the whole search succeeds.
 */
#include "linalg/poly_roots.h"

#include <cmath>
#include <vector>

#include "common/status.h"
#include "common/validity.h"
#include "linalg/approximate_gcd.h"
#include "linalg/eigenvalues.h"
#include "linalg/root_clusters.h"
#include "linalg/root_list.h"

namespace kozeb {
namespace {

using Poly = std::vector<double>;

constexpr double kDefaultTolerance = 1e-10;

// The m ascending coefficients a, reversed (descending) and made monic.
Poly MonicDescending(const double* a, int64_t m) {
    // The last element of a must not be zero, because it becomes w[0] and the others are divided
    // by it.
    Poly w(a, a + m);
    for (int64_t i = 0, j = m - 1; i < j; ++i, --j) std::swap(w[i], w[j]);
    if (w[0] != 1.0) PolyNormalizeLeading(w.data(), static_cast<sizenum>(m));
    return w;
}

errnum CompanionRoots(const Poly& w, std::vector<complexnum>* roots) {
    const int64_t n = static_cast<int64_t>(w.size()) - 1;
    Poly work(n * n);
    roots->resize(n);
    return PolyRootsCompanion(w.data(), static_cast<sizenum>(w.size()), roots->data(), work.data());
}

RootList SimpleRoots(const std::vector<complexnum>& roots) {
    RootList list;
    for (const complexnum& z : roots) list.Append(z, 1);
    return list;
}

// The two roots of e + b*x + a*x^2, each of multiplicity 1. The coefficients
// are first scaled by a power of two (exactly), so that the discriminant
// neither overflows nor underflows.
void QuadraticRoots(double e, double b, double a, RootList* list) {
    int exponent = 0;
    std::frexp(std::fmax(std::fabs(a), std::fmax(std::fabs(b), std::fabs(e))), &exponent);
    a = std::ldexp(a, -exponent);
    b = std::ldexp(b, -exponent);
    e = std::ldexp(e, -exponent);
    // For 2 - 3x + x^2 the scale is 1/4, so e = 0.5, b = -0.75, a = 0.25 and D = 0.0625.
    const double D = b * b - 4.0 * e * a;
    if (D < 0.0) {
        const double re = -b / a * 0.5, im = std::sqrt(-D) / a * 0.5;
        list->Append(complexnum{re, im}, 1);
        list->Append(complexnum{re, -im}, 1);
        return;
    }
    // The sign is chosen so that -b and the square root add in magnitude instead of cancelling;
    // the other root then follows from the product e/a. Continuing the example, q = 0.25 + 0.75 =
    // 1 and the roots are 1/0.25*0.5 = 2 and 2*0.5/1 = 1.
    const double q = b > 0.0 ? -b - std::sqrt(D) : std::sqrt(D) - b;
    list->Append(complexnum{q / a * 0.5, 0.0}, 1);
    list->Append(complexnum{2.0 * e / q, 0.0}, 1);
}

// Adds `count` to the multiplicity of the distinct root nearest to z.
void RaiseNearest(RootList* list, complexnum z, int32_t count) {
    // Roots from different levels are approximations that rarely agree exactly, so they are
    // matched by distance; the list must already hold the first level's roots.
    list->mult[NearestRoot(list->roots, z)] += count;
}

// The chain of approximate greatest common divisors of the monic descending
// polynomial w (degree >= 3): the first level gives the distinct roots, each
// further level raises the multiplicity of the roots it holds.
errnum MultiplicityChain(const Poly& w, double tol, RootList* list) {
    const int64_t n = static_cast<int64_t>(w.size()) - 1;
    GcdThresholds thresholds;
    thresholds.tol = tol;
    thresholds.thresh = 100.0 * tol;
    Poly u = w;
    // k is the degree of u, which is also the number of multiplicities still to hand out. If
    // (x-1)^2*(x-2) yields the distinct roots 1 and 2 at the first level, k drops from 3 to 1, and
    // the linear remainder raises root 1 to multiplicity 2.
    int64_t k = n;
    for (bool firstLevel = true;; firstLevel = false) {
        if (k == 1) {
            RaiseNearest(list, complexnum{-u[1] / u[0], 0.0}, 1);
            return kSuccess;
        }
        GcdLevel level;
        if (errnum status = FindGcdLevel(u, firstLevel, &thresholds, &level); status != kSuccess) return status;
        std::vector<complexnum> roots;
        // This replaces the whole list, including multiplicities raised at earlier levels, with
        // the roots of the full polynomial w rather than of the current u.
        if (level.multipleRootsFree) {
            if (errnum status = CompanionRoots(w, &roots); status != kSuccess) return status;
            *list = SimpleRoots(roots);
            return kSuccess;
        }
        if (errnum status = CompanionRoots(level.v, &roots); status != kSuccess) return status;
        const int64_t j = level.distinctCount;
        if (firstLevel) {
            *list = SimpleRoots(roots);
            // A single distinct root accounts for the full degree, so the chain can stop here; at
            // a later level it likewise takes all k that remain.
            if (j == 1) list->mult[0] = static_cast<int32_t>(n);
        } else if (j == 1) {
            RaiseNearest(list, roots[0], static_cast<int32_t>(k));
        } else {
            for (const complexnum& z : roots) RaiseNearest(list, z, 1);
        }
        if (j == 1) return kSuccess;
        u = std::move(level.g);
        k -= j;
        if (k <= 0) return kSuccess;
    }
}

// The general path (m >= 4 coefficients from a, none of the end ones zero):
// distinct roots with multiplicities of the polynomial with the roots
// scaled to unit geometric mean magnitude.
errnum GeneralRoots(const double* a, int64_t m, double tol, RootList* list) {
    const int64_t n = m - 1;
    Poly w = MonicDescending(a, m);
    // The product of the root magnitudes of a monic polynomial is |w[n]|, nonzero here. Dividing
    // w[i] by s^i divides each root by s: with w[3] = -8 in a cubic, s is about 2 and w[3] becomes
    // about -1.
    double s = std::pow(std::fabs(w[n]), 1.0 / static_cast<double>(n));
    if (s != 1.0) {
        double power = 1.0;
        for (int64_t i = 1; i <= n; ++i) {
            power *= s;
            w[i] /= power;
        }
        // Scaling can push coefficients out of the valid range. As w was changed in place it is
        // rebuilt from a, and s = 1 makes the final rescaling harmless.
        if (HasInvalidReal(w.data(), static_cast<sizenum>(m))) {
            w = MonicDescending(a, m);
            s = 1.0;
        }
    }
    if (errnum status = MultiplicityChain(w, tol, list); status != kSuccess) return status;
    std::vector<complexnum> simple;
    // These plain eigenvalues serve twice: as the replacement list when conjugates are not
    // adjacent, and as the reference for splitting clusters. Both use the scaled w, so the roots
    // are multiplied by s only afterwards.
    if (errnum status = CompanionRoots(w, &simple); status != kSuccess) return status;
    if (!ConjugatesAdjacent(*list)) *list = SimpleRoots(simple);
    SeparateResolvableClusters(w, simple, list);
    for (complexnum& z : list->roots) {
        z.re *= s;
        z.im *= s;
    }
    return kSuccess;
}

// The last resort when the multiplicities do not add up to the degree: the
// roots of the unscaled polynomial, equal values grouped.
errnum GroupedRoots(const double* a, int64_t m, RootList* list) {
    std::vector<complexnum> roots;
    if (errnum status = CompanionRoots(MonicDescending(a, m), &roots); status != kSuccess) return status;
    *list = RootList{};
    for (const complexnum& z : roots) {
        bool grouped = false;
        for (size_t i = 0; i < list->roots.size() && !grouped; ++i) {
            // Only exactly equal parts are grouped, so the multiplicities add up to the number of
            // eigenvalues, which is the degree.
            if (list->roots[i].re == z.re && list->roots[i].im == z.im) {
                ++list->mult[i];
                grouped = true;
            }
        }
        if (!grouped) list->Append(z, 1);
    }
    return kSuccess;
}

errnum FindRoots(const double* c, sizenum n, double tol, RootList* list) {
    int64_t top = n;
    while (top > 0 && c[top - 1] == 0.0) --top;
    if (top == 0) return kPolynomialAllZeros;
    if (top == 1) return kOrderNotPositive;
    // The scan stops at c[top - 1] at the latest, which is not zero. For {0, 0, 5} it gives zeros
    // = 2 and m = 1, so no branch below runs and only the zero root with multiplicity 2 is listed.
    int64_t zeros = 0;
    while (c[zeros] == 0.0) ++zeros;
    const double* a = c + zeros;
    const int64_t m = top - zeros;

    if (m == 2) {
        list->Append(complexnum{-a[0] / a[1], 0.0}, 1);
    } else if (m == 3) {
        QuadraticRoots(a[0], a[1], a[2], list);
    } else if (m >= 4) {
        if (errnum status = GeneralRoots(a, m, tol, list); status != kSuccess) return status;
        int64_t total = 0;
        for (int32_t k : list->mult) total += k;
        if (total != m - 1) {
            if (errnum status = GroupedRoots(a, m, list); status != kSuccess) return status;
        }
    }
    if (zeros > 0) list->Append(complexnum{0.0, 0.0}, static_cast<int32_t>(zeros));
    return kSuccess;
}

}  // namespace

errnum PolyRoots(const double* c, sizenum n, double tol, complexnum* roots, int32_t* count, int32_t* mult) {
    if (n < 1) return kSamplesNotPositive;
    if (HasInvalidReal(c, n)) return kInvalidPolynomial;
    // Written as a negation so that a NaN tolerance also selects the default, along with zero and
    // negative values.
    if (!(tol > 0.0)) tol = kDefaultTolerance;
    // The vectors used in the search can throw when an allocation fails, so the search and the
    // copying run inside NoThrow.
    return NoThrow([&]() -> errnum {
        RootList list;
        if (errnum status = FindRoots(c, n, tol, &list); status != kSuccess) return status;
        for (size_t i = 0; i < list.roots.size(); ++i) {
            roots[i] = list.roots[i];
            mult[i] = list.mult[i];
        }
        *count = static_cast<int32_t>(list.roots.size());
        return kSuccess;
    });
}

errnum PolyRootsCompanion(const double* c, sizenum count, complexnum* roots, double* work) {
    if (errnum status = CompanionMatrix(c, count, work); status != kSuccess) return status;
    return GeneralEigenValueVector(work, count - 1, roots);
}

// Takes descending coefficients with c[0] nonzero and puts -c[i+1]/c[0] in the first row and ones
// below the diagonal. {1, -3, 2} gives the rows (3, -2) and (1, 0), whose eigenvalues are the
// roots 2 and 1.
errnum CompanionMatrix(const double* c, sizenum count, double* M) {
    if (count < 2) return kSamplesBelowTwo;
    const int64_t order = static_cast<int64_t>(count) - 1;
    for (int64_t i = 0; i < order * order; ++i) M[i] = 0.0;
    const double scale = -1.0 / c[0];
    for (int64_t i = 0; i < order; ++i) M[i] = c[i + 1] * scale;
    for (int64_t i = 0; i + 1 < order; ++i) M[(i + 1) * order + i] = 1.0;
    return kSuccess;
}

void PolyNormalizeLeading(double* c, sizenum count) {
    for (sizenum i = 1; i < count; ++i) c[i] /= c[0];
    // Set last, because the loop divides by the original c[0].
    c[0] = 1.0;
}

}  // namespace kozeb
