#include "linalg/cx_product.h"

#include <cstdint>
#include <limits>

#include "common/status.h"
#include "common/cpu_clones.h"
#include "linalg/complex_simd.h"

namespace kozeb {
namespace {

using namespace simd;

// Register tiles of C: Rows rows by Vectors SIMD vectors of interleaved
// complex values. Each tile element is loaded (or started at 0), accumulates
// its products over a run of k in ascending order, and is stored back, so
// splitting k into runs does not change a single rounding.

// Operand layout in doubles: element (r, k) of A at a[r*lda + 2k].
struct Operands {
    const double* a;
    const double* b;
    double* c;
    int64_t lda;
    int64_t ldb;
    int64_t ldc;
};

template <class V, int Rows, int Vectors>
__attribute__((always_inline)) inline void MultiplyTile(const Operands& m, int64_t row, int64_t col,
                                                       int64_t kBegin, int64_t kEnd) {
    constexpr int lanes = Lanes<V>::kCount;
    V acc[Rows][Vectors];
    for (int r = 0; r < Rows; ++r) {
        const double* cRow = m.c + (row + r) * m.ldc + 2 * col;
        for (int v = 0; v < Vectors; ++v) {
            if (kBegin == 0) {
                acc[r][v] = V{};
            } else {
                Load(&acc[r][v], cRow + v * lanes);
            }
        }
    }
    for (int64_t k = kBegin; k < kEnd; ++k) {
        const double* bRow = m.b + k * m.ldb + 2 * col;
        V b[Vectors];
        V bSwapped[Vectors];
        for (int v = 0; v < Vectors; ++v) {
            Load(&b[v], bRow + v * lanes);
            SwapParts(&bSwapped[v], b[v]);
        }
        for (int r = 0; r < Rows; ++r) {
            const double* a = m.a + (row + r) * m.lda + 2 * k;
            const Factor<V> factor = Spread<V>(a[0], a[1]);
            for (int v = 0; v < Vectors; ++v) AddProduct(&acc[r][v], factor, b[v], bSwapped[v]);
        }
    }
    for (int r = 0; r < Rows; ++r) {
        double* cRow = m.c + (row + r) * m.ldc + 2 * col;
        for (int v = 0; v < Vectors; ++v) Store(cRow + v * lanes, &acc[r][v]);
    }
}

// The tiles of a row block: four complex columns at a time, then the
// leftover pair and single column.
template <int Rows>
__attribute__((always_inline)) inline void MultiplyRowBlock(const Operands& m, int64_t row, int64_t cols,
                                                           int64_t kBegin, int64_t kEnd) {
    int64_t col = 0;
    for (; col + 4 <= cols; col += 4) MultiplyTile<Pair, Rows, 2>(m, row, col, kBegin, kEnd);
    if (col + 2 <= cols) {
        MultiplyTile<Pair, Rows, 1>(m, row, col, kBegin, kEnd);
        col += 2;
    }
    if (col < cols) MultiplyTile<Single, Rows, 1>(m, row, col, kBegin, kEnd);
}

// Runs of k short enough that a strip of B stays in the first-level cache
// while the row blocks pass over it.
constexpr int64_t kDepthRun = 256;
constexpr int64_t kStripColumns = 64;
constexpr int kRowBlock = 4;

KOZEB_CPU_CLONES
void MultiplyAll(const Operands& m, int64_t rows, int64_t cols, int64_t depth) {
    for (int64_t kBegin = 0; kBegin < depth; kBegin += kDepthRun) {
        const int64_t kEnd = depth - kBegin > kDepthRun ? kBegin + kDepthRun : depth;
        for (int64_t stripBegin = 0; stripBegin < cols; stripBegin += kStripColumns) {
            const int64_t stripCols = cols - stripBegin > kStripColumns ? kStripColumns : cols - stripBegin;
            Operands strip = m;
            strip.b += 2 * stripBegin;
            strip.c += 2 * stripBegin;
            int64_t row = 0;
            for (; row + kRowBlock <= rows; row += kRowBlock)
                MultiplyRowBlock<kRowBlock>(strip, row, stripCols, kBegin, kEnd);
            for (; row < rows; ++row) MultiplyRowBlock<1>(strip, row, stripCols, kBegin, kEnd);
        }
    }
}

}  // namespace

errnum CxMatrixProduct(const complexnum* A, const complexnum* B, sizenum rowsA, sizenum colsA,
                       sizenum colsB, complexnum* C) {
    if (rowsA < 0 || colsA < 0 || colsB < 0) return kSamplesNegative;
    if (rowsA == 0 || colsB == 0) return kSuccess;
    if (colsA == 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const int64_t count = static_cast<int64_t>(rowsA) * colsB;
        for (int64_t i = 0; i < count; ++i) C[i] = complexnum{nan, nan};
        return kSuccess;
    }
    const Operands m{reinterpret_cast<const double*>(A), reinterpret_cast<const double*>(B),
                     reinterpret_cast<double*>(C), 2 * int64_t{colsA}, 2 * int64_t{colsB},
                     2 * int64_t{colsB}};
    MultiplyAll(m, rowsA, colsB, colsA);
    return kSuccess;
}

errnum CxMatrixMulImpl(const complexnum* A, const complexnum* B, sizenum rowsA, sizenum colsA,
                       sizenum colsB, complexnum* C) {
    return CxMatrixProduct(A, B, rowsA, colsA, colsB, C);
}

}  // namespace kozeb
