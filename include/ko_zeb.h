/*
 * KO_ZEB: signal analysis for Linux x86-64.
 *
 * The one public header of KO_ZEB.so. It compiles as C99 and as C++.
 *
 * Conventions of every routine below:
 *  - A routine returns an errnum: 0 for success, a positive warning when it
 *    completed with a reservation, a negative error otherwise.
 *    GetAnalysisErrorString turns any code into its message.
 *  - Counts, lengths and sizes are 64-bit signed. A value outside the 32-bit
 *    signed range makes the routine return -20046 ("There is an overflow in the
 *    calculation") before it tests or computes anything else.
 *  - Parameter order: every integer and pointer parameter comes first, in the
 *    routine's documented order, then every double parameter, in its
 *    documented order.
 *  - Forward transforms are unscaled with the sign e^(-2*pi*i*j*k/n); inverse
 *    transforms scale by 1/n. Single-precision complex data are interleaved
 *    pairs of floats (real part, then imaginary part).
 *  - Every routine may be called from several threads at once.
 */
#ifndef KO_ZEB_H
#define KO_ZEB_H

#include <stdint.h>

#if defined(KOZEB_BUILDING)
#define KOZEB_API __attribute__((visibility("default")))
#else
#define KOZEB_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Scalar types ---------------------------------------------------- */

typedef int32_t errnum;   /* status: 0 success, < 0 error, > 0 warning */
typedef double floatnum;  /* samples and every double parameter */
typedef int32_t sizenum;  /* a count, length or index after the range test */
typedef int32_t intnum;   /* a selector, method, type, flag or capacity */

/* One double-precision complex value. */
typedef struct complexnum {
    floatnum re;
    floatnum im;
} complexnum;

/* A plan of the library's own FFT for one length, shared by all its holders. */
typedef struct FFTTable FFTTable;

/* The state of one variable-rate resampling stream. */
typedef struct ResampleState ResampleState;

/* Properties of a window: equivalent noise bandwidth in bins, and the mean
 * of the window values. */
typedef struct WindowProperties {
    floatnum enbw;
    floatnum coherentGain;
} WindowProperties;

/* The same properties in single precision (SGL and CSG window routines). */
typedef struct SGLWindowProperties {
    float enbw;
    float coherentGain;
} SGLWindowProperties;

/* The optional search band of the single-tone analysis. */
typedef struct ToneSearchRange {
    floatnum approxFrequency;
    floatnum searchWidthPercent;
} ToneSearchRange;

/* ---- Status messages and memory release ------------------------------ */

/* The message of a status code; "Unknown error number" for a code without
 * one. The text belongs to the library and is never NULL. */
KOZEB_API const char* GetAnalysisErrorString(intnum code);

/* Releases a block that the library handed to the caller (NULL allowed). */
KOZEB_API void ZEBFree(void* block);

/* ---- FFT through the platform transform ------------------------------ */
/*
 * Complex transforms write over x when out is NULL or equal to x. The real
 * forward transforms write the full n-point spectrum (the upper half by
 * conjugate symmetry); the real inverse transforms read only the first
 * n/2 + 1 values of x. Real transforms need a separate output array.
 */

KOZEB_API errnum DBLFFT(const floatnum* x, int64_t n, complexnum* out);
KOZEB_API errnum SGLFFT(const float* x, int64_t n, float* out);
KOZEB_API errnum CDBFFT(complexnum* x, int64_t n, complexnum* out);
KOZEB_API errnum CSGFFT(float* x, int64_t n, float* out);
KOZEB_API errnum InvDBLFFT(const complexnum* x, int64_t n, floatnum* out);
KOZEB_API errnum InvSGLFFT(const float* x, int64_t n, float* out);
KOZEB_API errnum InvCDBFFT(complexnum* x, int64_t n, complexnum* out);
KOZEB_API errnum InvCSGFFT(float* x, int64_t n, float* out);

/* ---- The library's own FFT ------------------------------------------- */
/*
 * A mixed-radix FFT of any length from 1 up. Plans are shared: every holder of
 * a length gets the same FFTTable. CreateFFTTable returns NULL for a length
 * below 1 or outside the 32-bit range, or when memory runs out; each non-NULL
 * result is released once with DestroyFFTTable (NULL does nothing), after the
 * last transform that uses it. FFTEx and InvFFTEx take a caller's table of
 * their transform length, or NULL to have a plan requested for the call
 * (-20070 for a table of another length). A non-zero shift selects the centred
 * order: position j holds bin (j - n/2) mod n. A missing array gives -20003.
 */

KOZEB_API FFTTable* CreateFFTTable(int64_t n);
KOZEB_API void DestroyFFTTable(FFTTable* table);
/* The fftSize-point spectrum of x, cut or zero-padded to fftSize samples
 * (fftSize <= 0: n); out receives fftSize bins. */
KOZEB_API errnum FFTEx(const floatnum* x, int64_t n, int64_t fftSize, FFTTable* table, intnum shift,
                       complexnum* out);
/* The n real samples whose spectrum is given (only the zero and positive
 * frequencies are read); scaled by 1/n. */
KOZEB_API errnum InvFFTEx(const complexnum* spectrum, int64_t n, FFTTable* table, intnum shift, floatnum* out);

/* ---- DZT: a run of bins of an n*m-point DFT -------------------------- */
/*
 * out[k] = X[(shift + k) mod (n*m)] for k = 0..outlen-1, where X is the
 * n*m-point DFT of x, zero-padded when xlen < n*m. When xlen > n*m the input
 * is first folded onto its first n*m samples, in the caller's array.
 */

KOZEB_API errnum DBLDZT(floatnum* x, int64_t xlen, int64_t n, int64_t m,
                        int64_t shift, complexnum* out, int64_t outlen);
KOZEB_API errnum SGLDZT(float* x, int64_t xlen, int64_t n, int64_t m,
                        int64_t shift, float* out, int64_t outlen);
KOZEB_API errnum CDBDZT(complexnum* x, int64_t xlen, int64_t n, int64_t m,
                        int64_t shift, complexnum* out, int64_t outlen);
KOZEB_API errnum CSGDZT(float* x, int64_t xlen, int64_t n, int64_t m,
                        int64_t shift, float* out, int64_t outlen);

/* ---- Windows --------------------------------------------------------- */
/*
 * Each routine multiplies the n samples of x in place by a window (both parts
 * of a complex sample by the same value). Window types: 0 none; cosine sums
 * 1 Hann, 2 Hamming, 3 three-term Blackman-Harris, 4 exact Blackman,
 * 5 Blackman, 6 flat top, 7 four-term Blackman-Harris, 8 seven-term
 * Blackman-Harris, 9 five-term low sidelobe, 11 Blackman-Nuttall; 12 tapered
 * cosine (param: taper ratio, default 0.2); 30 triangle; 31 Bartlett-Hann;
 * 32 Bohman; 33 Parzen; 34 Welch; 60 Kaiser (param: beta, default 0);
 * 61 Dolph-Chebyshev (param: side-lobe attenuation in dB, default 60);
 * 62 Gaussian (param: sigma, default 0.2); 64 force (param: percent of
 * samples kept, default 50); 65 exponential (param: final value, default 0.1).
 * Any other type gives -20061.
 *
 * Windows are periodic unless symmetric is non-zero (types 12, 64 and 65 have
 * no symmetric form). With scaled non-zero the periodic window is divided by
 * its coherent gain (types 12, 64 and 65 have no scaled form); scaled and
 * symmetric together give -20061. A NaN param (and for 61 and 62 a negative
 * one) takes the type's default in the AllWin routines.
 *
 * The AllCosWin routines take the cosine sums (types 0 to 9 and 11) only; the
 * GaussWin routines apply the periodic Gaussian window (sigma <= 0 acts as
 * 0.2). The ScaledWindow routines apply the scaled form and report the
 * window's equivalent noise bandwidth (bins) and coherent gain; their param
 * for type 61 is in dB (a negative value means a linear ratio of 1000) and
 * for type 62 a negative sigma means 0.2.
 *
 * A missing x (or properties record) with n > 0 gives -20003.
 */

KOZEB_API errnum DBLAllWin(floatnum* x, int64_t n, intnum type, intnum scaled, intnum symmetric, floatnum param);
KOZEB_API errnum SGLAllWin(float* x, int64_t n, intnum type, intnum scaled, intnum symmetric, float param);
KOZEB_API errnum CDBAllWin(complexnum* x, int64_t n, intnum type, intnum scaled, intnum symmetric, floatnum param);
KOZEB_API errnum CSGAllWin(float* x, int64_t n, intnum type, intnum scaled, intnum symmetric, float param);

KOZEB_API errnum DBLAllCosWin(floatnum* x, int64_t n, intnum type, intnum scaled);
KOZEB_API errnum SGLAllCosWin(float* x, int64_t n, intnum type, intnum scaled);
KOZEB_API errnum CDBAllCosWin(complexnum* x, int64_t n, intnum type, intnum scaled);
KOZEB_API errnum CSGAllCosWin(float* x, int64_t n, intnum type, intnum scaled);

KOZEB_API errnum DBLGaussWin(floatnum* x, int64_t n, floatnum sigma);
KOZEB_API errnum SGLGaussWin(float* x, int64_t n, float sigma);
KOZEB_API errnum CDBGaussWin(complexnum* x, int64_t n, floatnum sigma);
KOZEB_API errnum CSGGaussWin(float* x, int64_t n, float sigma);

KOZEB_API errnum DBLScaledWindow(floatnum* x, int64_t n, intnum type, WindowProperties* properties, floatnum param);
KOZEB_API errnum SGLScaledWindow(float* x, int64_t n, intnum type, SGLWindowProperties* properties, float param);
KOZEB_API errnum CDBScaledWindow(complexnum* x, int64_t n, intnum type, WindowProperties* properties,
                                 floatnum param);
KOZEB_API errnum CSGScaledWindow(float* x, int64_t n, intnum type, SGLWindowProperties* properties, float param);

#ifdef __cplusplus
}
#endif

#endif /* KO_ZEB_H */
