// The recursive mutex that guards each of the library's two process-wide
// registries. A NULL handle stands for no mutex: locking it does nothing.
#pragma once

#include <pthread.h>

#include "ko_zeb.h"

namespace kozeb {

using MutexHandle = pthread_mutex_t*;

// Stores a new recursive mutex through out; -20001 (and NULL) when the
// mutex object cannot be allocated.
errnum CreateRecursiveMutex(MutexHandle* out);
void DestroyMutex(MutexHandle handle);  // needs a handle CreateRecursiveMutex made
void LockMutex(MutexHandle handle);
void UnlockMutex(MutexHandle handle);

// Holds a handle's lock for one scope.
class ScopedLock {
public:
    explicit ScopedLock(MutexHandle handle) : handle_(handle) { LockMutex(handle_); }
    ~ScopedLock() { UnlockMutex(handle_); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    MutexHandle handle_;
};

}  // namespace kozeb
