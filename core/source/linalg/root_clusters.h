// Separation of multiple roots that are really clusters of distinct roots.
#pragma once

#include <vector>

#include "linalg/root_list.h"

namespace kozeb {

// w: the monic descending polynomial (degree n = w.size() - 1) whose
// multiplicity structure `list` describes, and its n simple roots `simple`
// (companion eigenvalues). The multiplicity search accepts a structure when
// its backward error is below its tolerance, which also merges distinct
// roots that lie closer together than the square root of that tolerance.
// Each multiple root whose member roots are resolved at the rounding level of
// the coefficients - their separation exceeds the first-order error bound of
// each of them many times over - is replaced by those simple roots. Clusters
// whose members are not so resolved (true multiple roots split by rounding
// alone) stay as they are, and so does the whole list when the simple roots
// cannot be matched to the multiple ones. May throw std::bad_alloc.
void SeparateResolvableClusters(const std::vector<double>& w, const std::vector<complexnum>& simple,
                                RootList* list);

}  // namespace kozeb
