#include "linalg/root_clusters.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>

namespace kozeb {
namespace {

using Cx = std::complex<double>;

Cx Value(complexnum z) { return {z.re, z.im}; }
bool IsConjugate(complexnum a, complexnum b) { return a.re == b.re && a.im == -b.im; }

// The rounding level of the coefficients and of the companion eigenvalues
// (per unit of degree, relative to the largest coefficient), and the factor
// by which the separation of a cluster's members must exceed the resulting
// first-order error bound of each of them.
constexpr double kUnitRoundoff = 2.220446049250313e-16;
constexpr double kResolutionFactor = 1000.0;

// The first-order bound of the change of a simple root z of w (degree n)
// when every coefficient moves by up to n * 2^-52 * max|w_i|:
// n * 2^-52 * max|w_i| * sum |z|^i / |w'(z)|.
double ErrorBound(const std::vector<double>& w, complexnum root) {
    const int64_t n = static_cast<int64_t>(w.size()) - 1;
    const Cx z = Value(root);
    const double r = std::abs(z);
    Cx derivative = static_cast<double>(n) * w[0];
    double largest = std::fabs(w[0]), powerSum = 1.0;
    for (int64_t i = 1; i <= n; ++i) {
        if (i < n) derivative = derivative * z + static_cast<double>(n - i) * w[i];
        largest = std::fmax(largest, std::fabs(w[i]));
        powerSum = powerSum * r + 1.0;
    }
    return static_cast<double>(n) * kUnitRoundoff * largest * powerSum / std::abs(derivative);
}

// True when the members of one cluster are resolved from each other.
bool IsResolved(const std::vector<double>& w, const std::vector<complexnum>& members) {
    double separation = INFINITY, bound = 0.0;
    for (size_t a = 0; a < members.size(); ++a) {
        bound = std::fmax(bound, ErrorBound(w, members[a]));
        for (size_t b = a + 1; b < members.size(); ++b)
            separation = std::fmin(separation, std::abs(Value(members[a]) - Value(members[b])));
    }
    return separation > kResolutionFactor * bound;  // false for a NaN bound
}

// Members of a real cluster in their order, when every non-real one is
// followed by its conjugate.
bool AppendRealCluster(const std::vector<complexnum>& members, RootList* out) {
    for (size_t a = 0; a < members.size(); ++a) {
        if (members[a].im == 0.0) continue;
        if (a + 1 >= members.size() || !IsConjugate(members[a], members[a + 1])) return false;
        ++a;
    }
    for (const complexnum& z : members) out->Append(z, 1);
    return true;
}

// Members of a non-real cluster, each followed by its conjugate taken from
// the partner cluster, when the partner holds exactly those conjugates.
bool AppendConjugateClusters(const std::vector<complexnum>& members, std::vector<complexnum> partners,
                             RootList* out) {
    if (members.size() != partners.size()) return false;
    for (const complexnum& z : members) {
        if (z.im == 0.0) return false;
        auto match = std::find_if(partners.begin(), partners.end(),
                                  [&](const complexnum& p) { return IsConjugate(z, p); });
        if (match == partners.end()) return false;
        partners.erase(match);
    }
    for (const complexnum& z : members) {
        out->Append(z, 1);
        out->Append(complexnum{z.re, -z.im}, 1);
    }
    return true;
}

}  // namespace

void SeparateResolvableClusters(const std::vector<double>& w, const std::vector<complexnum>& simple,
                                RootList* list) {
    const size_t count = list->roots.size();
    std::vector<std::vector<complexnum>> members(count);
    for (const complexnum& z : simple) members[NearestRoot(list->roots, z)].push_back(z);
    bool anyResolved = false;
    std::vector<bool> resolved(count, false);
    for (size_t i = 0; i < count; ++i) {
        if (members[i].size() != static_cast<size_t>(list->mult[i])) return;  // no clean match
        resolved[i] = list->mult[i] >= 2 && IsResolved(w, members[i]);
        anyResolved = anyResolved || resolved[i];
    }
    if (!anyResolved) return;

    // The structure was wrong, so the cofactor that gave the distinct roots
    // carries its backward error too: every simple root is also taken from
    // the companion roots. Unresolved clusters keep their multiple root.
    RootList out;
    auto takeMembers = [&](size_t i) { return resolved[i] || list->mult[i] == 1; };
    for (size_t i = 0; i < count; ++i) {
        if (list->roots[i].im == 0.0) {
            if (!takeMembers(i) || !AppendRealCluster(members[i], &out)) out.Append(list->roots[i], list->mult[i]);
            continue;
        }
        if (i + 1 >= count) return;  // not a conjugate-paired list
        // A non-real root and its conjugate partner are replaced together or
        // not at all.
        if (!(takeMembers(i) && takeMembers(i + 1) && AppendConjugateClusters(members[i], members[i + 1], &out))) {
            out.Append(list->roots[i], list->mult[i]);
            out.Append(list->roots[i + 1], list->mult[i + 1]);
        }
        ++i;
    }
    *list = std::move(out);
}

}  // namespace kozeb
