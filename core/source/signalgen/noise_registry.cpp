// The per-thread noise registry: lookup, purge of ended threads, load and
// unload.
#include "signalgen/noise_registry.h"

#include <new>

#include "common/status.h"

namespace kozeb {
namespace {

// Constant-initialised: in place before any constructor of the library runs.
ThreadNoiseRegistry gRegistry = {nullptr, nullptr, pthread_key_t{}, false};

// Runs in a thread that ends while holding a state. The state itself is freed
// later, under the mutex, by the thread that next adds an entry.
void MarkThreadEnded(void* state) {
    static_cast<NoiseState*>(state)->ended.store(1, std::memory_order_release);
}

NoiseState* NewNoiseState() {
    auto* state = new (std::nothrow) NoiseState;
    if (!state) return nullptr;
    state->gauss = {kWichmannHillStart, 0, 1, 0.0};
    state->uniform = {kWichmannHillStart, 1};
    state->white = {kWichmannHillStart, 1};
    return state;
}

bool HasEnded(const NoiseState* state) { return state->ended.load(std::memory_order_acquire) != 0; }

void RemoveEndedThreads(std::map<pthread_t, NoiseState*>* entries) {
    for (auto it = entries->begin(); it != entries->end();) {
        if (HasEnded(it->second)) {
            delete it->second;
            it = entries->erase(it);
        } else {
            ++it;
        }
    }
}

// Steps under the mutex: find the caller's entry or add one.
errnum FindOrAddState(ThreadNoiseRegistry* registry, pthread_t self, NoiseState** out) {
    auto* entries = registry->entries;
    if (!entries || !registry->hasExitHook) return kNoMemory;
    auto found = entries->find(self);
    // An entry marked ended under this identity belongs to a thread that has
    // gone; the identity now names a new thread, which starts afresh.
    if (found != entries->end() && !HasEnded(found->second)) {
        *out = found->second;
        return kSuccess;
    }
    RemoveEndedThreads(entries);
    NoiseState* state = NewNoiseState();
    if (!state) return kNoMemory;
    errnum status = NoThrow([&] {
        entries->emplace(self, state);
        return kSuccess;
    });
    if (status == kSuccess && pthread_setspecific(registry->exitHook, state) != 0) {
        entries->erase(self);
        status = kNoMemory;
    }
    if (status != kSuccess) {
        delete state;
        return status;
    }
    *out = state;
    return kSuccess;
}

}  // namespace

// Without its mutex or exit hook the registry stays without a map, and the
// noise routines report -20001.
void InitThreadNoiseRegistry() {
    if (CreateRecursiveMutex(&gRegistry.mutex) == kSuccess) {
        gRegistry.hasExitHook = pthread_key_create(&gRegistry.exitHook, MarkThreadEnded) == 0;
        if (gRegistry.hasExitHook) gRegistry.entries = new (std::nothrow) std::map<pthread_t, NoiseState*>;
    }
}

void DestroyThreadNoiseRegistry(ThreadNoiseRegistry* registry) {
    LockMutex(registry->mutex);
    // No exit hook may run once the library is gone.
    if (registry->hasExitHook) pthread_key_delete(registry->exitHook);
    registry->hasExitHook = false;
    if (registry->entries) {
        for (auto& entry : *registry->entries) delete entry.second;
        delete registry->entries;
        registry->entries = nullptr;
    }
    MutexHandle mutex = registry->mutex;
    registry->mutex = nullptr;
    UnlockMutex(mutex);
    if (mutex) DestroyMutex(mutex);
}

errnum AcquireNoiseState(NoiseState** state) {
    const pthread_t self = pthread_self();
    ScopedLock lock(gRegistry.mutex);
    return FindOrAddState(&gRegistry, self, state);
}

int64_t NoiseRegistryEntryCount() {
    ScopedLock lock(gRegistry.mutex);
    return gRegistry.entries ? static_cast<int64_t>(gRegistry.entries->size()) : 0;
}

bool NoiseRegistryLists(pthread_t thread) {
    ScopedLock lock(gRegistry.mutex);
    if (!gRegistry.entries) return false;
    const auto found = gRegistry.entries->find(thread);
    return found != gRegistry.entries->end() && !HasEnded(found->second);
}

namespace {

// The registry is built before any other load-time initialiser of the library
// (the plan cache's comes after it), so it is torn down last when the library
// unloads or the process exits.
struct RegistryLifetime {
    RegistryLifetime() { InitThreadNoiseRegistry(); }
    ~RegistryLifetime() { DestroyThreadNoiseRegistry(&gRegistry); }
};
const RegistryLifetime registryLifetime __attribute__((init_priority(101)));

}  // namespace
}  // namespace kozeb
