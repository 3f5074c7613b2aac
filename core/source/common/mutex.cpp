/*
 * Wraps a heap-allocated pthread mutex as a handle, to be destroyed once no thread holds it.
 */
#include "common/mutex.h"

#include <new>

#include "common/status.h"

namespace kozeb {

errnum CreateRecursiveMutex(MutexHandle* out) {
    *out = nullptr;
    auto* mutex = new (std::nothrow) pthread_mutex_t;
    if (!mutex) return kNoMemory;
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    // The thread that holds the lock may take it again, and must unlock once per lock before
    // another thread can enter.
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    *out = mutex;
    return kSuccess;
}

void DestroyMutex(MutexHandle handle) {
    pthread_mutex_destroy(handle);
    delete handle;
}

void LockMutex(MutexHandle handle) {
    if (handle) pthread_mutex_lock(handle);
}

void UnlockMutex(MutexHandle handle) {
    if (handle) pthread_mutex_unlock(handle);
}

}  // namespace kozeb
