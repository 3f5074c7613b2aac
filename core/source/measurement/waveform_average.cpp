// The point-wise mean of several records of one waveform.
#include <algorithm>
#include <cstdint>

#include "common/status.h"

using namespace kozeb;

namespace {

// Columns summed together: the records are read row by row in blocks, and a
// block of the result is written only after every record of it was read, so
// the output may even be the first record itself.
constexpr int64_t kColumnBlock = 512;

}  // namespace

errnum AverageWfms(const floatnum* y, int64_t records, int64_t n, floatnum* out) {
    if (!CountsFit(records, n)) return kOverflow;
    if (records <= 0 || n <= 0 || !y || !out) return kSamplesNotPositive;
    double sums[kColumnBlock];
    for (int64_t first = 0; first < n; first += kColumnBlock) {
        const int64_t width = std::min(kColumnBlock, n - first);
        std::fill(sums, sums + width, 0.0);
        for (int64_t j = 0; j < records; ++j) {
            const floatnum* row = y + j * n + first;  // j * n + i in 64 bits
            for (int64_t i = 0; i < width; ++i) sums[i] += row[i];
        }
        for (int64_t i = 0; i < width; ++i) out[first + i] = sums[i] / records;
    }
    return kSuccess;
}
