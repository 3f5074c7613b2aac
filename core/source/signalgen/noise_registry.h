// The process-wide registry of per-thread noise states: an ordered map from a
// thread's identity to its NoiseState, guarded by one recursive mutex. Entries
// of threads that have ended are removed before a new thread's entry is added.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <map>

#include "common/mutex.h"
#include "ko_zeb.h"
#include "signalgen/noise_generators.h"

namespace kozeb {

// One thread's three generators. Only the owning thread touches them; the
// registry frees the state once the thread has ended.
struct NoiseState {
    GaussGenerator gauss;
    NoiseGenerator uniform;
    NoiseGenerator white;
    std::atomic<int32_t> ended{0};  // set by the thread's exit hook
};

struct ThreadNoiseRegistry {
    std::map<pthread_t, NoiseState*>* entries;
    MutexHandle mutex;
    pthread_key_t exitHook;  // its destructor marks the thread's state as ended
    bool hasExitHook;
};

// Load-time set-up and exit-time teardown of the one registry.
void InitThreadNoiseRegistry();
void DestroyThreadNoiseRegistry(ThreadNoiseRegistry* registry);

// The calling thread's state, made on its first call; -20001 when the state
// or its entry cannot be made (or the registry is not in place).
errnum AcquireNoiseState(NoiseState** state);

// Diagnostics: the number of entries (those of ended threads count until they
// are removed), and whether a running thread has its entry.
int64_t NoiseRegistryEntryCount();
bool NoiseRegistryLists(pthread_t thread);

}  // namespace kozeb
