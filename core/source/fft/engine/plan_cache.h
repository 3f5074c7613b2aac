// The process-wide list of live plans and its mutex.
#pragma once

#include "fft/engine/fft_plan.h"

namespace kozeb {
namespace fft {

// A new plan of length n > 0 with its tables, not listed; NULL when memory
// runs out (nothing is left allocated or held then).
FFTTable* BuildFFTTable(sizenum n);
// Frees every table of a plan (releasing its Rader sub-plans) and the record.
void DestroyFFTTableRecord(FFTTable* table);

// Load-time creation of the cache mutex, and its exit-time destruction.
void InitFFTTableCacheLock();
void DestroyFFTTableCacheLock();

// The number of listed plans (for tests).
int CountListedFFTTables();

}  // namespace fft
}  // namespace kozeb
