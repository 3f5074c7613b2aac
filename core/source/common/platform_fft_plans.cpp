#include "common/platform_fft_plans.h"

#include <dlfcn.h>
#include <fftw3.h>

#include <cstdlib>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kozeb::platform {

class PreparedPlan {
public:
    PreparedPlan(const PlanKey& key, void* plan, size_t executionBytes)
        : key_(key), plan_(plan), executionBytes_(executionBytes) {}
    PreparedPlan(const PreparedPlan&) = delete;
    PreparedPlan& operator=(const PreparedPlan&) = delete;
    ~PreparedPlan();

    const PlanKey& key() const { return key_; }
    void* plan() const { return plan_; }
    // The work memory the engine may allocate on each execution.
    size_t executionBytes() const { return executionBytes_; }

private:
    PlanKey key_;
    void* plan_;
    size_t executionBytes_;
};

namespace {

// The engine aborts the process when one of its own allocations fails. So the
// memory it may take is asked for here first and given back at once: a
// transform whose memory cannot be had fails in this library instead. The
// bounds hold the engine's measured peaks with a margin, counted in complex
// arrays: planning a length n takes up to about 1.8 arrays of n, plus about 7
// arrays of its largest prime factor p when p is above the primes with fixed
// kernels (such a factor is done through a convolution). Every execution of a
// real transform takes up to half an array of n, and of a length with such a
// factor two to four arrays of p.
constexpr int64_t kLargestKernelPrime = 13;
constexpr size_t kPlanningArraysOfLength = 2;
constexpr size_t kPlanningArraysOfPrime = 8;
constexpr size_t kRealExecutionArraysOfLength = 1;
constexpr size_t kExecutionArraysOfPrime = 6;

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

size_t ComplexArrayBytes(const PlanKey& k, int64_t length) {
    return 2 * static_cast<size_t>(length) * (k.singlePrecision ? sizeof(float) : sizeof(double));
}

// The bytes of a complex array of the largest prime factor of the length when
// the engine does that factor through a convolution, else 0.
size_t ConvolutionPrimeBytes(const PlanKey& k) {
    const int64_t p = LargestPrimeFactor(k.length);
    return p > kLargestKernelPrime ? ComplexArrayBytes(k, p) : 0;
}

size_t PlanningBytes(const PlanKey& k) {
    return kPlanningArraysOfLength * ComplexArrayBytes(k, k.length) +
           kPlanningArraysOfPrime * ConvolutionPrimeBytes(k);
}

size_t ExecutionBytes(const PlanKey& k) {
    return (k.real ? kRealExecutionArraysOfLength * ComplexArrayBytes(k, k.length) : 0) +
           kExecutionArraysOfPrime * ConvolutionPrimeBytes(k);
}

// Whether a block of the size can be had now.
bool MemoryAvailable(size_t bytes) {
    if (bytes == 0) return true;
    void* block = std::malloc(bytes);
    // The block must really be asked for: keep the compiler from eliding the pair.
    asm volatile("" : : "r"(block) : "memory");
    std::free(block);
    return block != nullptr;
}

// The engine's planner keeps global state: every planner call and every plan
// destruction goes through this lock.
std::mutex& PlannerLock() {
    static std::mutex lock;
    return lock;
}

struct PlanKeyHash {
    size_t operator()(const PlanKey& k) const {
        size_t h = static_cast<size_t>(static_cast<uint32_t>(k.length));
        h = h * 31 + static_cast<size_t>(k.inAlignment);
        h = h * 31 + static_cast<size_t>(k.outAlignment);
        h = h * 16 + (k.singlePrecision ? 8u : 0u) + (k.real ? 4u : 0u) + (k.backward ? 2u : 0u) +
            (k.inPlace ? 1u : 0u);
        return h;
    }
};

size_t ElementBytes(const PlanKey& k) { return k.singlePrecision ? sizeof(float) : sizeof(double); }

// Sizes in bytes of the input and output arrays of a transform.
std::pair<size_t, size_t> ArrayBytes(const PlanKey& k) {
    const size_t n = static_cast<size_t>(k.length);
    const size_t complexBytes = 2 * n * ElementBytes(k);
    if (!k.real) return {complexBytes, complexBytes};
    const size_t halfBytes = 2 * (n / 2 + 1) * ElementBytes(k);
    const size_t realBytes = n * ElementBytes(k);
    return k.backward ? std::make_pair(halfBytes, realBytes) : std::make_pair(realBytes, halfBytes);
}

// Scratch arrays with the alignment classes of the key: the engine plans on
// them without touching them, and the plan then serves any caller arrays of
// those classes.
class PlanningArrays {
public:
    explicit PlanningArrays(const PlanKey& k) {
        const auto bytes = ArrayBytes(k);
        in_ = Allocate(bytes.first, k.inAlignment);
        out_ = k.inPlace ? in_ : Allocate(bytes.second, k.outAlignment);
    }
    ~PlanningArrays() {
        std::free(inBlock_);
        std::free(outBlock_);
    }
    PlanningArrays(const PlanningArrays&) = delete;
    PlanningArrays& operator=(const PlanningArrays&) = delete;

    bool ok() const { return in_ && out_; }
    void* in() const { return in_; }
    void* out() const { return out_; }

private:
    void* Allocate(size_t bytes, int32_t offset) {
        void* block = nullptr;
        if (posix_memalign(&block, 64, bytes + 64) != 0) return nullptr;
        (inBlock_ ? outBlock_ : inBlock_) = block;
        return static_cast<char*>(block) + offset;
    }

    void* inBlock_ = nullptr;
    void* outBlock_ = nullptr;
    void* in_ = nullptr;
    void* out_ = nullptr;
};

// The engine's routines of one precision, so that planning, running and
// destroying plans are written once.
template <class Real>
struct Engine;

template <>
struct Engine<double> {
    using Cx = fftw_complex;
    using Plan = fftw_plan;
    static constexpr auto PlanComplex = fftw_plan_dft_1d;
    static constexpr auto PlanComplexToReal = fftw_plan_dft_c2r_1d;
    static constexpr auto PlanRealToComplex = fftw_plan_dft_r2c_1d;
    static constexpr auto ExecuteComplex = fftw_execute_dft;
    static constexpr auto ExecuteComplexToReal = fftw_execute_dft_c2r;
    static constexpr auto ExecuteRealToComplex = fftw_execute_dft_r2c;
    static constexpr auto DestroyPlan = fftw_destroy_plan;
    static constexpr auto AlignmentOf = fftw_alignment_of;
};

template <>
struct Engine<float> {
    using Cx = fftwf_complex;
    using Plan = fftwf_plan;
    static constexpr auto PlanComplex = fftwf_plan_dft_1d;
    static constexpr auto PlanComplexToReal = fftwf_plan_dft_c2r_1d;
    static constexpr auto PlanRealToComplex = fftwf_plan_dft_r2c_1d;
    static constexpr auto ExecuteComplex = fftwf_execute_dft;
    static constexpr auto ExecuteComplexToReal = fftwf_execute_dft_c2r;
    static constexpr auto ExecuteRealToComplex = fftwf_execute_dft_r2c;
    static constexpr auto DestroyPlan = fftwf_destroy_plan;
    static constexpr auto AlignmentOf = fftwf_alignment_of;
};

// body(Real{}) with the key's precision.
template <class Body>
auto InPrecision(bool singlePrecision, Body&& body) {
    return singlePrecision ? body(float{}) : body(double{});
}

template <class Real>
void* PlanFor(const PlanKey& k, void* in, void* out) {
    using E = Engine<Real>;
    using Cx = typename E::Cx;
    const unsigned flags = FFTW_ESTIMATE;
    if (!k.real) {
        return E::PlanComplex(k.length, static_cast<Cx*>(in), static_cast<Cx*>(out),
                              k.backward ? FFTW_BACKWARD : FFTW_FORWARD, flags);
    }
    if (k.backward) {
        return E::PlanComplexToReal(k.length, static_cast<Cx*>(in), static_cast<Real*>(out),
                                    flags | FFTW_PRESERVE_INPUT);
    }
    return E::PlanRealToComplex(k.length, static_cast<Real*>(in), static_cast<Cx*>(out), flags);
}

template <class Real>
void DestroyPlan(void* plan) {
    Engine<Real>::DestroyPlan(static_cast<typename Engine<Real>::Plan>(plan));
}

template <class Real>
void Execute(const PlanKey& k, void* plan, void* in, void* out) {
    using E = Engine<Real>;
    using Cx = typename E::Cx;
    const auto p = static_cast<typename E::Plan>(plan);
    if (!k.real) {
        E::ExecuteComplex(p, static_cast<Cx*>(in), static_cast<Cx*>(out));
    } else if (k.backward) {
        E::ExecuteComplexToReal(p, static_cast<Cx*>(in), static_cast<Real*>(out));
    } else {
        E::ExecuteRealToComplex(p, static_cast<Real*>(in), static_cast<Cx*>(out));
    }
}

// Most recently used plans first. The cache is bounded in plans and in the
// total length they cover, so a host that transforms many lengths does not
// keep their tables alive.
class PlanCache {
public:
    static PlanCache& Instance() {
        static PlanCache cache;
        return cache;
    }

    int32_t Acquire(const PlanKey& key, PlanHandle* out) {
        std::vector<PlanHandle> evicted;  // released after the lock is dropped
        PlanHandle plan;
        {
            std::lock_guard<std::mutex> guard(PlannerLock());
            auto found = index_.find(key);
            if (found != index_.end()) {
                lru_.splice(lru_.begin(), lru_, found->second);
                *out = *found->second;
                return kFftOk;
            }
            const int32_t status = Plan(key, &plan);
            if (status != kFftOk) return status;
            lru_.push_front(plan);
            index_.emplace(key, lru_.begin());
            coveredLength_ += static_cast<int64_t>(key.length);
            while (lru_.size() > 1 && (lru_.size() > kMaxPlans || coveredLength_ > kMaxCoveredLength)) {
                const PlanHandle& last = lru_.back();
                coveredLength_ -= static_cast<int64_t>(last->key().length);
                index_.erase(last->key());
                evicted.push_back(std::move(lru_.back()));
                lru_.pop_back();
            }
        }
        *out = std::move(plan);
        return kFftOk;
    }

    // The engine keeps its planner state for as long as it is loaded, and may
    // serve other users in the process, so it is never torn down from here.
    // Pinning it keeps a host that loads and unloads this library repeatedly
    // from leaving a fresh copy of that state behind each time.
    PlanCache() {
        dlopen("libfftw3.so.3", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        dlopen("libfftw3f.so.3", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }

    ~PlanCache() {
        std::list<PlanHandle> doomed;
        {
            std::lock_guard<std::mutex> guard(PlannerLock());
            index_.clear();
            doomed.swap(lru_);
        }
    }

private:
    static constexpr size_t kMaxPlans = 64;
    static constexpr int64_t kMaxCoveredLength = int64_t{1} << 23;

    // Called with the planner lock held.
    static int32_t Plan(const PlanKey& key, PlanHandle* out) {
        PlanningArrays arrays(key);
        if (!arrays.ok() || !MemoryAvailable(PlanningBytes(key))) return kFftNoMemory;
        void* raw = InPrecision(key.singlePrecision, [&](auto real) {
            return PlanFor<decltype(real)>(key, arrays.in(), arrays.out());
        });
        if (!raw) return kFftPlanFailed;
        auto* plan = new (std::nothrow) PreparedPlan(key, raw, ExecutionBytes(key));
        if (!plan) {
            InPrecision(key.singlePrecision, [&](auto real) { DestroyPlan<decltype(real)>(raw); });
            return kFftNoMemory;
        }
        *out = PlanHandle(plan);
        return kFftOk;
    }

    std::list<PlanHandle> lru_;
    std::unordered_map<PlanKey, std::list<PlanHandle>::iterator, PlanKeyHash> index_;
    int64_t coveredLength_ = 0;
};

}  // namespace

PreparedPlan::~PreparedPlan() {
    std::lock_guard<std::mutex> guard(PlannerLock());
    InPrecision(key_.singlePrecision, [&](auto real) { DestroyPlan<decltype(real)>(plan_); });
}

int32_t EngineAlignment(const void* p, bool singlePrecision) {
    return InPrecision(singlePrecision, [&](auto real) {
        using Real = decltype(real);
        return Engine<Real>::AlignmentOf(static_cast<Real*>(const_cast<void*>(p)));
    });
}

int32_t AcquirePlan(const PlanKey& key, PlanHandle* plan) {
    try {
        return PlanCache::Instance().Acquire(key, plan);
    } catch (const std::bad_alloc&) {
        return kFftNoMemory;
    }
}

int32_t ExecutePlan(const PreparedPlan& prepared, const void* in, void* out) {
    if (!MemoryAvailable(prepared.executionBytes())) return kFftNoMemory;
    const PlanKey& k = prepared.key();
    void* src = const_cast<void*>(in);  // backward real plans preserve their input
    InPrecision(k.singlePrecision, [&](auto real) { Execute<decltype(real)>(k, prepared.plan(), src, out); });
    return kFftOk;
}

}  // namespace kozeb::platform
