// The exports of the own FFT: plans from the shared cache, the real forward
// transform to a full spectrum and its inverse.
#include <cstddef>

#include "common/memory.h"
#include "common/status.h"
#include "fft/own_fft.h"

using namespace kozeb;

namespace {

// Holds a plan for one call: the caller's, or one requested from the cache
// and released when the call ends.
class CallPlan {
public:
    explicit CallPlan(FFTTable* callers) : plan_(callers) {}
    ~CallPlan() {
        if (owned_) ReleaseFFTTable(plan_);
    }
    CallPlan(const CallPlan&) = delete;
    CallPlan& operator=(const CallPlan&) = delete;

    // Requests a plan of length n when the caller gave none; false when none
    // can be had.
    bool Ensure(sizenum n) {
        if (plan_) return true;
        plan_ = AcquireFFTTable(n);
        owned_ = plan_ != nullptr;
        return owned_;
    }
    const FFTTable* get() const { return plan_; }

private:
    FFTTable* plan_;
    bool owned_ = false;
};

}  // namespace

FFTTable* CreateFFTTable(int64_t n) { return CountsFit(n) ? AcquireFFTTable(static_cast<sizenum>(n)) : nullptr; }

void DestroyFFTTable(FFTTable* table) { ReleaseFFTTable(table); }

errnum FFTEx(const floatnum* x, int64_t n, int64_t fftSize, FFTTable* table, intnum shift, complexnum* out) {
    if (!CountsFit(n, fftSize)) return kOverflow;
    if (n <= 0 || !x || !out) return kSamplesNotPositive;
    const sizenum length = fftSize <= 0 ? static_cast<sizenum>(n) : static_cast<sizenum>(fftSize);
    if (table && FFTTableLength(table) != length) return kTableLengthDiffers;

    Buffer<double> padded;
    const double* input = x;
    if (n < length) {
        if (MakeBuffer(&padded, length) != kSuccess) return kNoMemory;
        for (sizenum t = 0; t < length; ++t) padded[t] = t < n ? x[t] : 0.0;
        input = padded.get();
    }
    CallPlan plan(table);
    if (!plan.Ensure(length)) return kNoMemory;
    // The transform runs contiguously in the upper half of out (half the
    // memory traffic of writing every other double); the spectrum then
    // spreads over the whole buffer.
    double* buffer = reinterpret_cast<double*>(out);
    const errnum status = RealFFTForward(plan.get(), input, buffer + length, 1, 1, length);
    if (status < 0) return status;
    SpreadHalfComplex(buffer, length, shift);
    return status;
}

errnum InvFFTEx(const complexnum* spectrum, int64_t n, FFTTable* table, intnum shift, floatnum* out) {
    if (!CountsFit(n)) return kOverflow;
    if (n <= 0 || !spectrum || !out) return kSamplesNotPositive;
    const sizenum length = static_cast<sizenum>(n);
    if (table && FFTTableLength(table) != length) return kTableLengthDiffers;

    Buffer<double> work;
    if (MakeBuffer(&work, length) != kSuccess) return kNoMemory;
    ComplexToHalfComplex(spectrum, length, shift, work.get());
    CallPlan plan(table);
    if (!plan.Ensure(length)) return kNoMemory;
    return RealFFTInverse(plan.get(), work.get(), out, 1, 1, length);
}
