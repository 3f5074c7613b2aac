#include "common/platform_fft_memory.h"

namespace kozeb::platform {
namespace {

// The engine aborts the process when one of its own allocations fails. So the
// memory it may take is asked for here first and given back at once: a
// transform whose memory cannot be had fails in this library instead. The
// bounds hold the engine's measured peaks with a margin, counted in complex
// arrays: planning a length n takes up to about 1.8 arrays of n, plus about 7
// arrays of its largest prime factor p when p is above the primes with fixed
// kernels (such a factor is done through a convolution). Every execution of a
// real transform takes up to half an array of n, and of a length with such a
// factor two to four arrays of p. A plan chosen by timing may also buffer a
// whole array while it runs, and its search holds up to about two trial
// plans' memory beside the arrays it times on.
constexpr int64_t kLargestKernelPrime = 13;
constexpr size_t kPlanningArraysOfLength = 2;
constexpr size_t kPlanningArraysOfPrime = 8;
constexpr size_t kRealExecutionArraysOfLength = 1;
constexpr size_t kExecutionArraysOfPrime = 6;
constexpr size_t kTimedPlanningExtraArraysOfLength = 2;
constexpr size_t kTimedExecutionExtraArraysOfLength = 1;

int64_t LargestPrimeFactor(int64_t n) {
    int64_t largest = 1;
    for (int64_t d = 2; d * d <= n; d += (d == 2 ? 1 : 2)) {
        while (n % d == 0) {
            largest = d;
            n /= d;
        }
    }
    return n > 1 ? n : largest;
}

size_t ElementBytes(const PlanKey& k) { return k.singlePrecision ? sizeof(float) : sizeof(double); }

size_t ComplexArrayBytes(const PlanKey& k, int64_t length) { return 2 * static_cast<size_t>(length) * ElementBytes(k); }

// The bytes of a complex array of the largest prime factor of the length when
// the engine does that factor through a convolution, else 0.
size_t ConvolutionPrimeBytes(const PlanKey& k) {
    const int64_t p = LargestPrimeFactor(k.length);
    return p > kLargestKernelPrime ? ComplexArrayBytes(k, p) : 0;
}

}  // namespace

size_t PlanningBytes(const PlanKey& k, Planning how) {
    const size_t arraysOfLength = kPlanningArraysOfLength + (how == Planning::Timed ? kTimedPlanningExtraArraysOfLength : 0);
    return arraysOfLength * ComplexArrayBytes(k, k.length) + kPlanningArraysOfPrime * ConvolutionPrimeBytes(k);
}

size_t ExecutionBytes(const PlanKey& k, Planning how) {
    const size_t arraysOfLength = (k.real ? kRealExecutionArraysOfLength : 0) + (how == Planning::Timed ? kTimedExecutionExtraArraysOfLength : 0);
    return arraysOfLength * ComplexArrayBytes(k, k.length) + kExecutionArraysOfPrime * ConvolutionPrimeBytes(k);
}

bool MemoryAvailable(size_t bytes) {
    if (bytes == 0) return true;
    void* block = std::malloc(bytes);
    // The block must really be asked for: keep the compiler from eliding the pair.
    asm volatile("" : : "r"(block) : "memory");
    std::free(block);
    return block != nullptr;
}

std::pair<size_t, size_t> ArrayBytes(const PlanKey& k) {
    const size_t n = static_cast<size_t>(k.length);
    const size_t complexBytes = 2 * n * ElementBytes(k);
    if (!k.real) return {complexBytes, complexBytes};
    const size_t halfBytes = 2 * (n / 2 + 1) * ElementBytes(k);
    const size_t realBytes = n * ElementBytes(k);
    return k.backward ? std::make_pair(halfBytes, realBytes) : std::make_pair(realBytes, halfBytes);
}

}  // namespace kozeb::platform
