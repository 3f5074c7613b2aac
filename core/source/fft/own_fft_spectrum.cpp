#include "fft/own_fft_spectrum.h"

#include "common/memory.h"
#include "common/status.h"
#include "fft/own_fft.h"

namespace kozeb {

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

errnum RealSignalSpectrum(const floatnum* x, sizenum n, sizenum fftSize, FFTTable* table, intnum shift,
                          complexnum* out) {
    if (n <= 0) return kSamplesNotPositive;
    const sizenum length = fftSize <= 0 ? n : fftSize;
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
    return RealFFTSpectrum(plan.get(), input, reinterpret_cast<double*>(out), length, shift);
}

errnum RealSignalFromSpectrum(const complexnum* spectrum, sizenum n, FFTTable* table, intnum shift,
                              floatnum* out) {
    if (n <= 0) return kSamplesNotPositive;
    if (table && FFTTableLength(table) != n) return kTableLengthDiffers;

    Buffer<double> work;
    if (MakeBuffer(&work, n) != kSuccess) return kNoMemory;
    ComplexToHalfComplex(spectrum, n, shift, work.get());
    CallPlan plan(table);
    if (!plan.Ensure(n)) return kNoMemory;
    return RealFFTInverse(plan.get(), work.get(), out, 1, 1, n);
}

}  // namespace kozeb
