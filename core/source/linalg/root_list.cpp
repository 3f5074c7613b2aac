/*
 * Checks the pairing of non-real roots in a list and finds the list entry closest to a given
 * point.
 */
#include "linalg/root_list.h"

#include <cmath>

namespace kozeb {

bool ConjugatesAdjacent(const RootList& list) {
    const size_t count = list.roots.size();
    for (size_t i = 0; i < count; ++i) {
        if (list.roots[i].im == 0.0) continue;
        if (i + 1 >= count || list.mult[i] != list.mult[i + 1]) return false;
        ++i;
    }
    return true;
}

size_t NearestRoot(const std::vector<complexnum>& roots, complexnum z) {
    size_t nearest = 0;
    double best = INFINITY;
    for (size_t i = 0; i < roots.size(); ++i) {
        const double dre = roots[i].re - z.re, dim = roots[i].im - z.im;
        const double distance = dre * dre + dim * dim;
        // A NaN distance never compares smaller, so index 0 comes back when no distance does, as
        // for an empty list.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace kozeb
