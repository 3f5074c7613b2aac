// The four DZT exports: range test of every count, then the worker.
#include "fft/dzt.h"

using namespace kozeb;

namespace {

template <class Worker, class In, class Out>
errnum RunDzt(Worker worker, In* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, Out* out,
              int64_t outlen) {
    // The test comes before narrowing: 4294967297 would otherwise become 1 and pass the worker's
    // checks.
    if (!CountsFit(xlen, n, m, shift, outlen)) return kOverflow;
    return worker(x, static_cast<sizenum>(xlen), static_cast<sizenum>(n), static_cast<sizenum>(m),
                  static_cast<sizenum>(shift), out, static_cast<sizenum>(outlen));
}

}  // namespace

// x is not const because the worker adds samples beyond n*m onto its front, overwriting the
// caller's data.
errnum DBLDZT(floatnum* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, complexnum* out,
              int64_t outlen) {
    return RunDzt(DBLDZTImpl, x, xlen, n, m, shift, out, outlen);
}

// out takes outlen complex values, so it needs room for 2*outlen floats.
errnum SGLDZT(float* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, float* out, int64_t outlen) {
    return RunDzt(SGLDZTImpl, x, xlen, n, m, shift, out, outlen);
}

errnum CDBDZT(complexnum* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, complexnum* out,
              int64_t outlen) {
    return RunDzt(CDBDZTImpl, x, xlen, n, m, shift, out, outlen);
}

// Here xlen counts complex values too, so x holds 2*xlen floats.
errnum CSGDZT(float* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, float* out, int64_t outlen) {
    return RunDzt(CSGDZTImpl, x, xlen, n, m, shift, out, outlen);
}
