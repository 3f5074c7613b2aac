// Building and freeing plans: factorisation, choice of passes, twiddle and
// odd-factor tables. The caller holds the plan cache's mutex.
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/math_constants.h"
#include "common/phasor.h"
#include "fft/engine/engine_memory.h"
#include "fft/engine/fft_plan.h"
#include "fft/engine/plan_cache.h"

namespace kozeb {
namespace fft {

namespace {

// The table radices in the order in which they are divided out: 10 first,
// then the others from the largest down.
constexpr std::array<int32_t, kTableRadixCount> RadixDivisionOrder() {
    // Value-initialised because a constexpr function has to leave no element unset. The fill must
    // come to exactly kTableRadixCount entries, and a write past the end would stop the compile.
    std::array<int32_t, kTableRadixCount> order{};
    int next = 0;
    order[next++] = 10;
    for (int r = kTableRadixCount - 1; r >= 0; --r) {
        // 10 already sits in front, so it is skipped here; a second entry would overrun the array.
        if (kTableRadices[r] != 10) order[next++] = kTableRadices[r];
    }
    return order;
}

constexpr std::array<int32_t, kTableRadixCount> kRadixDivisionOrder = RadixDivisionOrder();


// factor and kind are parallel arrays with factorCount as their shared end, so anything that
// reorders one has to reorder the other.
void AppendFactor(FFTTable* table, int32_t factor, int32_t kind) {
    table->factor[table->factorCount] = factor;
    table->kind[table->factorCount] = kind;
    ++table->factorCount;
}

int32_t KindOfPrime(int64_t p) { return p <= kOddFactorLimit ? kOddFactor : kRaderFactor; }

}  // namespace

// The table radices first, in their order, then trial division of the rest
// (its prime factors are all at least 23), then ascending order.
void FactorizeFFTLength(FFTTable* table) {
    // A length of 1 passes every loop below and leaves factorCount at 0. For n = 2300, 10 divides
    // twice and leaves 23, which is below 5 * 5 and so is appended as the leftover prime, giving
    // 10, 10, 23.
    table->factorCount = 0;
    int64_t rest = table->n;
    for (int r = 0; r < kTableRadixCount && rest > 1; ++r) {
        const int32_t radix = kRadixDivisionOrder[r];
        while (rest % radix == 0) {
            AppendFactor(table, radix, kRadixFactor);
            rest /= radix;
        }
    }
    // Even candidates can be left out because the table radices have already removed every 2. A
    // composite i never divides, since its smaller primes are gone by then, so each hit is a
    // prime.
    for (int64_t i = 3; rest > 1 && i * i <= rest; i += 2) {
        while (rest % i == 0) {
            AppendFactor(table, static_cast<int32_t>(i), KindOfPrime(i));
            rest /= i;
        }
    }
    // No divisor up to the square root remains, so the leftover is itself prime. After 529 = 23 *
    // 23 the loop has brought rest down to 1 and nothing is added.
    if (rest > 1) AppendFactor(table, static_cast<int32_t>(rest), KindOfPrime(rest));
    // The sort mixes table radices with the other primes, so the first stage need not be a table
    // radix: 851 = 23 * 37 starts with 23.
    for (int i = 0; i + 1 < table->factorCount; ++i) {
        for (int j = i + 1; j < table->factorCount; ++j) {
            if (table->factor[i] > table->factor[j]) {
                std::swap(table->factor[i], table->factor[j]);
                std::swap(table->kind[i], table->kind[j]);
            }
        }
    }
}

namespace {

// The kernel tables are indexed by the radix itself, so p may be used as an index only for
// kRadixFactor. The other two kinds share one set of passes for all their factors.
FactorPasses PassesOf(int32_t kind, int32_t p) {
    if (kind == kOddFactor) return kOddFactorPasses;
    if (kind == kRaderFactor) return kRaderPasses;
    return {RealLeafTable[p], RealTwiddleTable[p], CxLeafTable[p], CxTwiddleTable[p]};
}

void AssignPasses(FFTTable* table) {
    for (int i = 0; i < table->factorCount; ++i) {
        const FactorPasses passes = PassesOf(table->kind[i], table->factor[i]);
        table->realLeaf[i] = passes.realLeaf;
        table->realTwiddle[i] = passes.realTwiddle;
        table->cxLeaf[i] = passes.cxLeaf;
        table->cxTwiddle[i] = passes.cxTwiddle;
    }
    // Needs a twiddle stage in front of a further stage, and a table radix there; otherwise the
    // pointer stays null from the zero fill in BuildFFTTable.
    if (table->factorCount > 1 && table->kind[0] == kRadixFactor) {
        table->realTwiddleToBins = RealTwiddleToBinsTable[table->factor[0]];
    }
}

bool AllocateStages(FFTTable* table) {
    for (int i = 0; i < table->factorCount; ++i) {
        FFTStage* stage = AllocEngineArray<FFTStage>(1);
        if (!stage) return false;
        // Table pointers start null, so a build that stops halfway can still be taken apart.
        std::memset(stage, 0, sizeof(FFTStage));
        stage->factor = table->factor[i];
        table->stage[i] = stage;
    }
    return true;
}

// Twiddle rows of every stage but the last: column j of stage d holds
// cos and -sin of j k 2 pi / L for the rows k = 1..m-1.
bool BuildStageTwiddles(FFTTable* table) {
    // length is n divided by the factors of the stages before d. For 10, 10, 23 it runs 2300, then
    // 230, with m = 230 and 23, so the tables hold 9 * 229 and 9 * 22 entries. The last stage
    // would have m = 1 and no rows.
    Index length = table->n;
    for (int d = 0; d + 1 < table->factorCount; ++d) {
        const int32_t p = table->factor[d];
        const Index m = length / p;
        const int64_t entries = static_cast<int64_t>(p - 1) * (m - 1);
        FFTStage* stage = table->stage[d];
        stage->twiddleCos = AllocEngineArray<double>(entries);
        stage->twiddleSin = AllocEngineArray<double>(entries);
        if (!stage->twiddleCos || !stage->twiddleSin) return false;
        const double unit = kTwoPi / static_cast<double>(length);
        for (int32_t j = 1; j < p; ++j) {
            // Each call fills one column: row k, column j lands at (k-1)*(p-1) + (j-1), which
            // keeps the p-1 twiddles of one row adjacent.
            RotationTable(j * unit, 1, m - 1, stage->twiddleCos + (j - 1), stage->twiddleSin + (j - 1), p - 1);
        }
        length = m;
    }
    return true;
}

bool BuildOddFactorTables(FFTTable* table) {
    for (int d = 0; d < table->factorCount; ++d) {
        if (table->kind[d] != kOddFactor) continue;
        const int32_t p = table->factor[d];
        FFTStage* stage = table->stage[d];
        stage->factorCos = AllocEngineArray<double>(p);
        stage->factorSin = AllocEngineArray<double>(p);
        if (!stage->factorCos || !stage->factorSin) return false;
        // A full turn from angle 0, because the passes look entries up by jk mod p.
        RotationTable(kTwoPi / p, 0, p, stage->factorCos, stage->factorSin, 1);
    }
    return true;
}

void FreeAndClear(double** table) {
    FreeEngineArray(*table);
    *table = nullptr;
}

void FreeStageTwiddles(FFTTable* table) {
    for (int d = 0; d + 1 < table->factorCount; ++d) {
        if (!table->stage[d]) continue;
        FreeAndClear(&table->stage[d]->twiddleCos);
        FreeAndClear(&table->stage[d]->twiddleSin);
    }
}

void FreeOddFactorTables(FFTTable* table) {
    for (int d = 0; d < table->factorCount; ++d) {
        if (table->kind[d] != kOddFactor || !table->stage[d]) continue;
        FreeAndClear(&table->stage[d]->factorCos);
        FreeAndClear(&table->stage[d]->factorSin);
    }
}

// The tables are reached through the stage records, so those records go last.
void FreeFFTTableParts(FFTTable* table) {
    FreeStageTwiddles(table);
    FreeOddFactorTables(table);
    FreeRaderTables(table);
    for (int d = 0; d < table->factorCount; ++d) {
        FreeEngineArray(table->stage[d]);
        table->stage[d] = nullptr;
    }
}

}  // namespace

// Writes entry k, at k*step, for the angle (first + k)*theta, each one turned on from the entry
// before. first is 0 or 1; any other value would act as 0.
void RotationTable(double theta, int first, Index count, double* cosOut, double* sinOut, Index step) {
    if (count <= 0) return;
    // Turned by -theta, so that its imaginary part is the negated sine.
    Phasor<double> phasor(std::sin(theta / 2), -std::sin(theta));
    if (first == 1) phasor.Turn();
    cosOut[0] = phasor.Re();
    sinOut[0] = phasor.Im();
    for (Index k = 1; k < count; ++k) {
        phasor.Turn();
        cosOut[k * step] = phasor.Re();
        sinOut[k * step] = phasor.Im();
    }
}

// Returns null on failure, with everything built so far released. The steps depend on their order:
// passes are chosen from the sorted factors, and the tables are stored in stages that must already
// exist.
FFTTable* BuildFFTTable(sizenum n) {
    FFTTable* table = AllocEngineArray<FFTTable>(1);
    if (!table) return nullptr;
    std::memset(table, 0, sizeof(FFTTable));
    table->n = n;
    bool built = true;
    if (n > 1) {
        FactorizeFFTLength(table);
        AssignPasses(table);
        built = AllocateStages(table) && BuildStageTwiddles(table) && BuildOddFactorTables(table);
    }
    if (built && BuildRaderTables(table) < 0) built = false;
    if (!built) {
        DestroyFFTTableRecord(table);
        return nullptr;
    }
    return table;
}

// Also takes a partly built table, which is why BuildFFTTable zeroes the record before anything
// can fail.
void DestroyFFTTableRecord(FFTTable* table) {
    FreeFFTTableParts(table);
    FreeEngineArray(table);
}

}  // namespace fft
}  // namespace kozeb
