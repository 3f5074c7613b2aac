// The plan cache: one list of live plans, newest first, guarded by one
// recursive mutex that is held for a whole request (lookup or build, Rader
// sub-plans included) and a whole release. Transforms never take it.
#include "fft/engine/plan_cache.h"


#include "common/mutex.h"
#include "fft/own_fft.h"

namespace kozeb {
namespace fft {

namespace {

FFTTable* cacheHead = nullptr;
MutexHandle cacheMutex = nullptr;
bool cacheLockMissing = false;  // the mutex could not be made at load time

FFTTable* FindCachedFFTTable(sizenum n) {
    for (FFTTable* table = cacheHead; table; table = table->next) {
        if (table->n == n) {
            ++table->refCount;
            return table;
        }
    }
    return nullptr;
}

void LinkFFTTable(FFTTable* table) {
    table->refCount = 1;
    table->prev = nullptr;
    table->next = cacheHead;
    if (cacheHead) cacheHead->prev = table;
    cacheHead = table;
}

void UnlinkFFTTable(FFTTable* table) {
    if (table->prev) {
        table->prev->next = table->next;
    } else {
        cacheHead = table->next;
    }
    if (table->next) table->next->prev = table->prev;
    table->prev = table->next = nullptr;
}

// Creates the mutex when the library loads, after the noise registry, and
// destroys it when the library unloads or the process exits, before the
// registry.
struct CacheLockLifetime {
    CacheLockLifetime() { InitFFTTableCacheLock(); }
    ~CacheLockLifetime() { DestroyFFTTableCacheLock(); }
};
const CacheLockLifetime cacheLockLifetime __attribute__((init_priority(102)));

}  // namespace

void InitFFTTableCacheLock() {
    // Without memory for the mutex the cache hands out no plans (callers
    // report -20001) rather than run unlocked.
    cacheLockMissing = CreateRecursiveMutex(&cacheMutex) != kSuccess;
}

void DestroyFFTTableCacheLock() {
    MutexHandle mutex = cacheMutex;
    cacheMutex = nullptr;  // a late caller then locks nothing freed
    if (mutex) DestroyMutex(mutex);
}

FFTTable* FindOrBuildFFTTable(sizenum n) {
    if (n <= 0) return nullptr;
    if (FFTTable* listed = FindCachedFFTTable(n)) return listed;
    FFTTable* table = BuildFFTTable(n);
    if (table) LinkFFTTable(table);
    return table;
}

void ReleaseFFTTableUnlocked(FFTTable* table) {
    if (!table) return;
    if (--table->refCount > 0) return;
    UnlinkFFTTable(table);
    DestroyFFTTableRecord(table);
}

int CountListedFFTTables() {
    ScopedLock lock(cacheMutex);
    int count = 0;
    for (FFTTable* table = cacheHead; table; table = table->next) ++count;
    return count;
}

}  // namespace fft

FFTTable* AcquireFFTTable(sizenum n) {
    if (fft::cacheLockMissing) return nullptr;
    ScopedLock lock(fft::cacheMutex);
    return fft::FindOrBuildFFTTable(n);
}

void ReleaseFFTTable(FFTTable* table) {
    if (!table) return;
    ScopedLock lock(fft::cacheMutex);
    fft::ReleaseFFTTableUnlocked(table);
}

sizenum FFTTableLength(const FFTTable* table) { return table->n; }

}  // namespace kozeb
