#include "common/platform_fft_plans.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "common/platform_fft_engine.h"
#include "common/platform_fft_memory.h"

namespace kozeb::platform {

class PreparedPlan {
public:
    PreparedPlan(const PlanKey& key, void* plan, size_t executionBytes, bool overwritesInput)
        : key_(key), plan_(plan), executionBytes_(executionBytes), overwritesInput_(overwritesInput) {}
    PreparedPlan(const PreparedPlan&) = delete;
    PreparedPlan& operator=(const PreparedPlan&) = delete;

    const PlanKey& key() const { return key_; }
    void* plan() const { return plan_; }
    // The work memory the engine may allocate on each execution.
    size_t executionBytes() const { return executionBytes_; }
    // A backward real plan that overwrites its input, run on a copy of it.
    bool overwritesInput() const { return overwritesInput_; }

    // The next plan waiting to be destroyed (see Planner::Release).
    PreparedPlan* nextRetired = nullptr;

private:
    PlanKey key_;
    void* plan_;
    size_t executionBytes_;
    bool overwritesInput_;
};

namespace {

using PlanHandle = std::shared_ptr<const PreparedPlan>;

// The plan of one transform, held for the length of the call: borrowed from
// the calling thread's own memo of settled plans (no lock, no reference
// count), or shared with the cache.
class PlanLease {
public:
    const PreparedPlan* get() const { return plan_; }
    void Borrow(const PreparedPlan* plan) {
        shared_.reset();
        plan_ = plan;
    }
    void Share(PlanHandle plan) {
        plan_ = plan.get();
        shared_ = std::move(plan);
    }

private:
    PlanHandle shared_;
    const PreparedPlan* plan_ = nullptr;
};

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

void DestroyUnderPlannerLock(PreparedPlan* plan) {
    InPrecision(plan->key().singlePrecision, [&](auto real) { DestroyEnginePlan<decltype(real)>(plan->plan()); });
    delete plan;
}

// Runs a plan on arrays of its key.
void Run(const PreparedPlan& plan, void* in, void* out) {
    const PlanKey& k = plan.key();
    InPrecision(k.singlePrecision, [&](auto real) { Execute<decltype(real)>(k, plan.plan(), in, out); });
}

// A copy of the input up to this size lives on the call's stack, which saves
// a small transform the allocation.
constexpr size_t kLargestCopyOnStack = 8192;

// Runs a plan that overwrites its input on a copy of the input: kFftOk, or
// kFftNoMemory when the copy cannot be had.
int32_t RunOnCopy(const PreparedPlan& plan, const void* in, void* out) {
    const size_t bytes = ArrayBytes(plan.key()).first;
    const int32_t alignment = plan.key().inAlignment;
    if (bytes <= kLargestCopyOnStack) {
        alignas(64) unsigned char stack[kLargestCopyOnStack + 64];
        void* copy = stack + alignment;
        std::memcpy(copy, in, bytes);
        Run(plan, copy, out);
        return kFftOk;
    }
    AlignedBlock copy(bytes, alignment);
    if (!copy.data()) return kFftNoMemory;
    std::memcpy(copy.data(), in, bytes);
    Run(plan, copy.data(), out);
    return kFftOk;
}

// The engine's planner keeps global state: every planner call and every plan
// destruction happens under its lock. A thread that lets go of a plan while
// another one holds the lock (a timed planning may take seconds) does not
// wait: the plan joins the retired list, which the lock's next holder empties.
class Planner {
public:
    static Planner& Instance() {
        static Planner planner;
        return planner;
    }

    // Holds the planner lock for one scope, and destroys the retired plans
    // before letting it go.
    class Session {
    public:
        explicit Session(Planner& p) : planner_(p), guard_(p.lock_) { holdsLock_ = true; }
        ~Session() {
            planner_.DestroyRetired();
            holdsLock_ = false;
        }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

    private:
        Planner& planner_;
        std::lock_guard<std::mutex> guard_;
    };

    void Release(PreparedPlan* plan) {
        std::unique_lock<std::mutex> guard(lock_, std::defer_lock);
        if (holdsLock_ || !guard.try_lock()) {
            std::lock_guard<std::mutex> retiredGuard(retiredLock_);
            plan->nextRetired = retired_;
            retired_ = plan;
            return;
        }
        DestroyUnderPlannerLock(plan);
        DestroyRetired();
    }

private:
    // Called with the planner lock held.
    void DestroyRetired() {
        PreparedPlan* plan;
        {
            std::lock_guard<std::mutex> retiredGuard(retiredLock_);
            plan = retired_;
            retired_ = nullptr;
        }
        while (plan) {
            PreparedPlan* next = plan->nextRetired;
            DestroyUnderPlannerLock(plan);
            plan = next;
        }
    }

    std::mutex lock_;
    std::mutex retiredLock_;
    PreparedPlan* retired_ = nullptr;
    // Whether this thread holds the lock, in a session.
    static thread_local bool holdsLock_;
};

thread_local bool Planner::holdsLock_ = false;

struct DestroyUnderLock {
    void operator()(PreparedPlan* plan) const { DestroyUnderPlannerLock(plan); }
};
// A plan being made, under the planner lock.
using PlanInMaking = std::unique_ptr<PreparedPlan, DestroyUnderLock>;

// A backward real plan free to overwrite its input may run faster, on a copy
// of the input, than one that must keep it. Up to this length both are timed
// and the faster kept; beyond it they run alike, and the second timing would
// lengthen a wait that is long already.
constexpr int32_t kLongestLengthTimedOnCopy = 1 << 14;
// The samples transformed in one batch of a timing.
constexpr int64_t kTimingBatchSamples = int64_t{1} << 16;
constexpr int kTimingBatches = 5;

int32_t Prepare(const PlanKey& key, Planning how, bool overwriting, const PlanningArrays& arrays,
                PlanInMaking* out) {
    unsigned flags = how == Planning::Timed ? FFTW_MEASURE : FFTW_ESTIMATE;
    if (key.real && key.backward) flags |= overwriting ? FFTW_DESTROY_INPUT : FFTW_PRESERVE_INPUT;
    void* raw = InPrecision(key.singlePrecision, [&](auto real) {
        return PlanFor<decltype(real)>(key, flags, arrays.in(), arrays.out());
    });
    if (!raw) return kFftPlanFailed;
    out->reset(new (std::nothrow) PreparedPlan(key, raw, ExecutionBytes(key, how), overwriting));
    if (!*out) {
        InPrecision(key.singlePrecision, [&](auto real) { DestroyEnginePlan<decltype(real)>(raw); });
        return kFftNoMemory;
    }
    return kFftOk;
}

// Seconds taken by batch runs of body().
template <class Body>
double BatchSeconds(Body&& body, int batch) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i) body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Whether the overwriting plan, run on a copy, beats the preserving one.
bool OverwritingIsFaster(const PreparedPlan& overwriting, const PreparedPlan& preserving,
                         const PlanningArrays& arrays) {
    const PlanKey& k = preserving.key();
    std::memset(arrays.in(), 0, ArrayBytes(k).first);  // the engine's timing left any values there
    const int batch = static_cast<int>(std::max<int64_t>(1, kTimingBatchSamples / k.length));
    bool copied = true;
    double overwritingSeconds = HUGE_VAL, preservingSeconds = HUGE_VAL;
    for (int b = 0; b < kTimingBatches; ++b) {  // alternated, so that both see the same load
        overwritingSeconds = std::min(overwritingSeconds, BatchSeconds([&] {
            copied = copied && RunOnCopy(overwriting, arrays.in(), arrays.out()) == kFftOk;
        }, batch));
        preservingSeconds = std::min(preservingSeconds,
                                     BatchSeconds([&] { Run(preserving, arrays.in(), arrays.out()); }, batch));
    }
    return copied && overwritingSeconds < preservingSeconds;
}

// Plans for the key, how asked, with the planner lock held by the caller.
int32_t MakePlan(const PlanKey& key, Planning how, PlanHandle* out) {
    PlanningArrays arrays(key);
    if (!arrays.ok() || !MemoryAvailable(PlanningBytes(key, how))) return kFftNoMemory;
    PlanInMaking plan;
    const int32_t status = Prepare(key, how, false, arrays, &plan);
    if (status != kFftOk) return status;
    if (how == Planning::Timed && key.real && key.backward && key.length <= kLongestLengthTimedOnCopy) {
        PlanInMaking overwriting;
        if (Prepare(key, how, true, arrays, &overwriting) == kFftOk && OverwritingIsFaster(*overwriting, *plan, arrays))
            plan = std::move(overwriting);
    }
    PreparedPlan* made = plan.release();
    try {
        *out = PlanHandle(made, [](PreparedPlan* p) { Planner::Instance().Release(p); });
    } catch (const std::bad_alloc&) {
        // the handle's control block could not be had: shared_ptr has released the plan
        return kFftNoMemory;
    }
    return kFftOk;
}

class SettledPlanMemo;
// The calling thread's memo once it is made (see MakeThreadMemo).
thread_local SettledPlanMemo* threadMemo = nullptr;

// Each thread's few most recent settled plans. A settled plan is never
// replaced in the cache, only evicted, so a thread that finds its key here
// runs the plan without taking any lock. The references held here keep
// evicted plans alive; the memo lets them go on its next use after any
// eviction (the cache's generation changes with each).
class SettledPlanMemo {
public:
    SettledPlanMemo() = default;
    ~SettledPlanMemo() { threadMemo = nullptr; }
    SettledPlanMemo(const SettledPlanMemo&) = delete;
    SettledPlanMemo& operator=(const SettledPlanMemo&) = delete;

    const PreparedPlan* Find(const PlanKey& key, uint64_t generation) {
        if (generation != generation_) {
            Forget(generation);
            return nullptr;
        }
        for (const PlanHandle& p : plans_) {
            if (p && p->key() == key) return p.get();
        }
        return nullptr;
    }

    // generation: the cache's, read when the plan was found there.
    const PreparedPlan* Remember(PlanHandle plan, uint64_t generation) {
        if (generation != generation_) Forget(generation);
        PlanHandle& slot = plans_[next_];
        next_ = (next_ + 1) % kSlots;
        slot = std::move(plan);
        return slot.get();
    }

private:
    // A few, for a thread that alternates the forward and inverse transforms
    // of one or two lengths.
    static constexpr size_t kSlots = 4;

    void Forget(uint64_t generation) {
        for (PlanHandle& p : plans_) p.reset();
        generation_ = generation;
    }

    PlanHandle plans_[kSlots];
    size_t next_ = 0;
    uint64_t generation_ = 0;
};

// The calling thread's memo, made on the thread's first settled plan only: a
// memo has to be destroyed when its thread ends, and until then the process
// keeps this library loaded, even past a host's dlclose. threadMemo points to
// it once it is made, so that the common path asks the thread's storage once.

SettledPlanMemo& MakeThreadMemo() {
    static thread_local SettledPlanMemo memo;
    threadMemo = &memo;
    return memo;
}

// Most recently used plans first. The cache is bounded in plans and in the
// total length they cover, so a host that transforms many lengths does not
// keep their tables alive.
//
// A key's first plan is an estimated one, ready in about the time of a few
// transforms. The call that uses a key for the fourth time replaces it by a
// timed plan and settles the key. That call waits for the timing: from about
// 15 ms for short lengths to seconds for lengths near a million (most for the
// real transforms), once per key in the life of the process; the engine
// remembers what it timed, so replanning the key after an eviction takes no
// longer than an estimate. A host that transforms a length four times is
// transforming it in a loop, and the timed plan runs up to twice as fast as
// the estimated one at large lengths. Bounding the timing by the engine's time
// limit does not pay: a plan cut short is no faster than the estimated one.
class PlanCache {
public:
    static PlanCache& Instance() {
        static PlanCache cache;
        return cache;
    }

    // The key's plan settled by the calling thread before, or NULL: no lock.
    const PreparedPlan* FindSettledByThisThread(const PlanKey& key) {
        SettledPlanMemo* memo = threadMemo;
        return memo ? memo->Find(key, generation_.load(std::memory_order_relaxed)) : nullptr;
    }

    // The key's plan from the cache, planned now if it has none.
    int32_t Acquire(const PlanKey& key, PlanLease* lease) {
        PlanHandle plan;
        bool settled = false, time = false;
        uint64_t generation = 0;
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (CachedPlan* cached = Touch(key)) {
                plan = cached->plan;
                settled = cached->settled;
                generation = generation_.load(std::memory_order_relaxed);
                if (!settled && !cached->timing && ++cached->estimatedUses > kEstimatedUsesBeforeTiming) {
                    cached->timing = time = true;
                }
            }
        }
        if (settled) {
            lease->Borrow(MakeThreadMemo().Remember(std::move(plan), generation));
            return kFftOk;
        }
        if (time) {
            plan = Settle(key, std::move(plan));
        } else if (!plan) {
            const int32_t status = PlanAndKeep(key, &plan);
            if (status != kFftOk) return status;
        }
        lease->Share(std::move(plan));
        return kFftOk;
    }

    // The engine keeps its planner state for as long as it is loaded, and may
    // serve other users in the process, so it is never torn down from here.
    // Pinning it keeps a host that loads and unloads this library repeatedly
    // from leaving a fresh copy of that state behind each time.
    PlanCache() {
        Planner::Instance();  // outlives the cache, whose plans it destroys
        dlopen("libfftw3.so.3", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        dlopen("libfftw3f.so.3", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }

    ~PlanCache() {
        std::list<CachedPlan> doomed;
        {
            std::lock_guard<std::mutex> guard(lock_);
            index_.clear();
            doomed.swap(lru_);
        }
    }

private:
    static constexpr size_t kMaxPlans = 64;
    static constexpr int64_t kMaxCoveredLength = int64_t{1} << 23;
    static constexpr int32_t kEstimatedUsesBeforeTiming = 3;

    struct CachedPlan {
        PlanKey key;
        PlanHandle plan;
        int32_t estimatedUses = 1;
        bool timing = false;   // a thread is timing the key's plans
        bool settled = false;  // the plan is final: timed, or timing was not possible
    };

    // The key's entry, now the most recent, or NULL. Called with the lock held.
    CachedPlan* Touch(const PlanKey& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        lru_.splice(lru_.begin(), lru_, found->second);
        return &*found->second;
    }

    // A new estimated plan for the key, kept in the cache.
    int32_t PlanAndKeep(const PlanKey& key, PlanHandle* out) {
        PlanHandle fresh;
        {
            Planner::Session session(Planner::Instance());
            const int32_t status = MakePlan(key, Planning::Estimated, &fresh);
            if (status != kFftOk) return status;
        }
        std::list<CachedPlan> evicted;  // released after the lock is dropped
        std::lock_guard<std::mutex> guard(lock_);
        if (CachedPlan* cached = Touch(key)) {  // another thread was first
            *out = cached->plan;
            return kFftOk;
        }
        lru_.push_front(CachedPlan{key, fresh});
        try {
            index_.emplace(key, lru_.begin());
        } catch (const std::bad_alloc&) {
            lru_.pop_front();
            throw;
        }
        coveredLength_ += static_cast<int64_t>(key.length);
        while (lru_.size() > 1 && (lru_.size() > kMaxPlans || coveredLength_ > kMaxCoveredLength)) {
            coveredLength_ -= static_cast<int64_t>(lru_.back().key.length);
            index_.erase(lru_.back().key);
            evicted.splice(evicted.begin(), lru_, std::prev(lru_.end()));
            generation_.fetch_add(1, std::memory_order_relaxed);
        }
        *out = std::move(fresh);
        return kFftOk;
    }

    // Times the key's plans and keeps the result as the key's final plan; the
    // estimated plan stays final when there is no memory for the timing.
    PlanHandle Settle(const PlanKey& key, PlanHandle estimated) {
        PlanHandle timed, replaced;  // replaced: released after the lock is dropped
        {
            Planner::Session session(Planner::Instance());
            MakePlan(key, Planning::Timed, &timed);
        }
        std::lock_guard<std::mutex> guard(lock_);
        const auto found = index_.find(key);
        if (found != index_.end()) {
            CachedPlan& cached = *found->second;
            cached.timing = false;
            cached.settled = true;
            if (timed) {
                replaced = std::move(cached.plan);
                cached.plan = timed;
            }
        }
        return timed ? timed : estimated;
    }

    std::mutex lock_;
    std::list<CachedPlan> lru_;
    std::unordered_map<PlanKey, std::list<CachedPlan>::iterator, PlanKeyHash> index_;
    int64_t coveredLength_ = 0;
    // Counts evictions, for the threads' memos.
    std::atomic<uint64_t> generation_{0};
};

// Runs a plan of the caller's key on the caller's arrays: after the memory
// check for a large execution, and on a copy of an input the plan overwrites.
int32_t RunPlan(const PreparedPlan& plan, const void* in, void* out) {
    const size_t workBytes = plan.executionBytes();
    if (workBytes > kSmallWorkBytes && !MemoryAvailable(workBytes)) return kFftNoMemory;
    if (plan.overwritesInput()) return RunOnCopy(plan, in, out);
    Run(plan, const_cast<void*>(in), out);  // backward real plans keep their input
    return kFftOk;
}

// Out of line, to keep the common case in RunTransform short.
__attribute__((noinline)) int32_t RunFromCache(PlanCache& cache, const PlanKey& key, const void* in, void* out) {
    PlanLease lease;
    try {
        const int32_t status = cache.Acquire(key, &lease);
        if (status != kFftOk) return status;
    } catch (const std::bad_alloc&) {
        return kFftNoMemory;
    }
    return RunPlan(*lease.get(), in, out);
}

}  // namespace

// The smallest power of two whose multiples the engine reports as aligned (it
// looks at the address alone), less one.
uintptr_t FindEngineAlignmentMask(bool singlePrecision) {
    return InPrecision(singlePrecision, [](auto real) {
        using Real = decltype(real);
        uintptr_t unit = sizeof(Real);
        while (unit < 64 && Engine<Real>::AlignmentOf(reinterpret_cast<Real*>(unit)) != 0) unit *= 2;
        return unit - 1;
    });
}

// The common case, a settled plan of the thread's, stays short: at the
// shortest lengths this layer's own work is a good part of a call's time.
int32_t RunTransform(PlanKey key, const void* in, void* out) {
    PlanCache& cache = PlanCache::Instance();
    if (const PreparedPlan* plan = cache.FindSettledByThisThread(key)) return RunPlan(*plan, in, out);
    return RunFromCache(cache, key, in, out);
}

}  // namespace kozeb::platform
