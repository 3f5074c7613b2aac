// Distinct roots with multiplicities, as the real root finder builds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace kozeb {

struct RootList {
    std::vector<complexnum> roots;
    std::vector<int32_t> mult;

    void Append(complexnum root, int32_t multiplicity) {
        roots.push_back(root);
        mult.push_back(multiplicity);
    }
};

// True when every non-real root is followed by a root of the same
// multiplicity (its conjugate), pairs taken in order.
bool ConjugatesAdjacent(const RootList& list);

// The index of the root nearest to z (squared distance), the first on ties.
size_t NearestRoot(const std::vector<complexnum>& roots, complexnum z);

}  // namespace kozeb
