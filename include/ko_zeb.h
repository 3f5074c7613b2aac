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
 *  - A required array that is NULL while its counts give it elements, or a
 *    required result pointer that is NULL, makes the routine return -20003
 *    ("The number of samples must be > 0.") right after the count range test,
 *    before any result is computed. An empty array may be NULL; the pointers
 *    that may always be NULL are named with their routines.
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

/* ---- Waveform generation --------------------------------------------- */
/*
 * Frequencies are in cycles per sample and phases in degrees. SineWave,
 * TriangleWave and SquareWave take the phase of the first sample through
 * *phase and return there the phase of the sample that would follow the last
 * one, reduced to [0, 360), so that consecutive calls continue one wave.
 * The duty cycle is the percent of the period at +amplitude (clamped to
 * [0, 100]). Ramps: excludeEnd 0 ends exactly on end, any other value stops
 * one step short of it; rampType 0 is linear, 1 logarithmic (start and end
 * must then be positive).
 */

KOZEB_API errnum SineWave(int64_t n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency);
KOZEB_API errnum SinePattern(int64_t n, floatnum* out, floatnum amplitude, floatnum phase, floatnum cycles);
KOZEB_API errnum TriangleWave(int64_t n, floatnum* phase, floatnum* out, floatnum amplitude,
                              floatnum frequency);
KOZEB_API errnum SquareWave(int64_t n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency,
                            floatnum duty);
KOZEB_API errnum Ramp(int64_t n, floatnum* out, floatnum start, floatnum end);
KOZEB_API errnum RampWithRampType(int64_t n, intnum excludeEnd, intnum rampType, floatnum* out, floatnum start,
                                  floatnum end);
KOZEB_API errnum Triangle(int64_t n, floatnum* out, floatnum amplitude);

/* ---- Noise ----------------------------------------------------------- */
/*
 * Each calling thread owns three independent generators, one per routine.
 * seed > 0 restarts that generator from the seed (GaussNoise also drops a
 * value it kept back); 0 continues the thread's sequence; a negative seed on
 * the generator's first use in the thread seeds it from the clock through
 * srand/rand (which moves the host's rand sequence), later on continues.
 * UniformNoise gives [0, 1), WhiteNoise [-amplitude, amplitude), GaussNoise
 * normal values with standard deviation sigma.
 */

KOZEB_API errnum GaussNoise(int64_t n, intnum seed, floatnum* out, floatnum sigma);
KOZEB_API errnum UniformNoise(int64_t n, intnum seed, floatnum* out);
KOZEB_API errnum WhiteNoise(int64_t n, intnum seed, floatnum* out, floatnum amplitude);

/* ---- Statistics ------------------------------------------------------ */
/*
 * VarianceStdDev: mode 0 sample variance (divisor n - 1), mode 1 population
 * variance (divisor n); either output may be NULL, and both given outputs are
 * set to 0 on every error. Median returns -20104 and a NaN median when a
 * sample is NaN. Mode: intervals <= 0 looks for repeated values, intervals > 0
 * for the fullest bins of a histogram over [min, max]; an infinite sample
 * equals only itself, and the histogram form leaves infinite samples out as it
 * does NaNs. When more modes exist than capacity allows, Mode returns -20170
 * with *count set to the number of modes and modes untouched (modes may be
 * NULL when capacity <= 0, to learn that number); on any other error *count
 * is 0. Histogram: bins equal bins over [lo, hi], a sample equal to hi counts
 * in the last bin. MaxMin1D: NaNs are skipped, the first occurrence of an
 * extreme wins; the index pointers may be NULL.
 */

KOZEB_API errnum Mean(const floatnum* x, int64_t n, floatnum* mean);
KOZEB_API errnum RMS(const floatnum* x, int64_t n, floatnum* rms);
KOZEB_API errnum Median(const floatnum* x, int64_t n, floatnum* median);
KOZEB_API errnum Mode(const floatnum* x, int64_t n, int64_t intervals, floatnum* modes, intnum capacity,
                      int32_t* count);
KOZEB_API errnum VarianceStdDev(const floatnum* x, int64_t n, intnum mode, floatnum* variance,
                                floatnum* deviation);
KOZEB_API errnum Histogram(const floatnum* x, int64_t n, int64_t* counts, floatnum* centres, int64_t bins,
                           floatnum lo, floatnum hi);
KOZEB_API errnum MaxMin1D(const floatnum* x, int64_t n, floatnum* max, int64_t* maxIndex, floatnum* min,
                          int64_t* minIndex);

/* ---- Complex matrices ------------------------------------------------ */
/*
 * Matrices are row-major arrays of complexnum: element (i, j) of an r-by-c
 * matrix is entry i*c + j. The output of a product must not share storage
 * with its operands.
 */

/* Inverse of the n-by-n matrix A. type: 0 general, 1 Hermitian positive
 * definite (only the upper triangle with the diagonal is read), 2 lower
 * triangular, 3 upper triangular (the other strict triangle is copied as it
 * is). With Ainv NULL or equal to A the inverse replaces A. */
KOZEB_API errnum CxGenInvMatrix(complexnum* A, int64_t n, intnum type, complexnum* Ainv);

/* C = A*B with A rowsA-by-colsA and B colsA-by-colsB. */
KOZEB_API errnum CxMatrixMul(const complexnum* A, const complexnum* B, int64_t rowsA,
                             int64_t colsA, int64_t colsB, complexnum* C);

/* C = alpha*op(A)*op(B) + beta*C; A is dimA1-by-dimA2, B dimB1-by-dimB2 and C
 * dimC1-by-dimC2. trans: 0 none, 1 conjugate transpose, 2 transpose. C must
 * hold op(A)'s rows and op(B)'s columns; when the inner dimensions of op(A)
 * and op(B) differ the call returns 0 and leaves C as it is. */
KOZEB_API errnum blas_zgemm(const complexnum* A, int64_t dimA1, int64_t dimA2, intnum transA,
                            const complexnum* B, int64_t dimB1, int64_t dimB2, intnum transB,
                            complexnum* C, int64_t dimC1, int64_t dimC2,
                            floatnum alphaRe, floatnum alphaIm, floatnum betaRe, floatnum betaIm);

/* ---- Scaling, spline interpolation and calculus ---------------------- */
/*
 * Routines with an optional output array write over their input when the
 * output is NULL (or is the input itself).
 */

/* y = x / max|x|, and scale = max|x| (y a copy of x when every value is 0). */
KOZEB_API errnum QScale1D(floatnum* x, int64_t n, floatnum* y, floatnum* scale);

/* Second derivatives y2 of the cubic spline through (x[i], y[i]); d1 and dn
 * are the slopes at the first and last point, a value above 9.9e29 meaning a
 * natural end. */
KOZEB_API errnum Spline(const floatnum* x, const floatnum* y, int64_t n, floatnum* y2,
                        floatnum d1, floatnum dn);

/* The value at xval of the spline that Spline computed. */
KOZEB_API errnum SpInterp(const floatnum* x, const floatnum* y, const floatnum* y2, int64_t n,
                          floatnum* out, floatnum xval);

/* Running integral of samples spaced dt, out[0] = 0. rule: 0 trapezoid,
 * 1 Simpson, 2 Simpson 3/8, 3 Boole, 4 left rectangle, 5 right rectangle. */
KOZEB_API errnum Integrate(floatnum* x, int64_t n, intnum rule, floatnum* out, floatnum dt);

/* Derivative of samples spaced dt. method: 0 central, 1 four-point central,
 * 2 forward, 3 backward difference. init holds the values before x[0]
 * (init[0] is x[-1]; with method 1 init[0], init[1] are x[-2], x[-1]); final
 * those after x[n-1] (final[0] is x[n], with method 1 final[1] is x[n+1]).
 * Ends without such values use one-sided differences. */
KOZEB_API errnum Differentiate(floatnum* x, int64_t n, intnum method, const floatnum* init,
                               int64_t nInit, const floatnum* final, int64_t nFinal,
                               floatnum* out, floatnum dt);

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

/* ---- Spectra and single-tone analysis -------------------------------- */

/*
 * FFTSpectrumMagPhase multiplies x in place by the periodic window of the type
 * (the window table above; 12, 64 and 65 give -20061) divided by its coherent
 * gain, and writes *count magnitudes and phases of its spectrum: two-sided
 * (count n, every bin scaled by 1/n) or, with onesided non-zero, one-sided
 * (count n/2 + 1 for even n, (n + 1)/2 for odd n) with the bins other than DC
 * and Nyquist scaled by sqrt(2)/n so that they read as RMS amplitudes. dB
 * non-zero: magnitudes as 20 log10 (0 gives -inf); degrees non-zero: phases
 * in degrees, else radians; unwrap non-zero: each phase moved by whole periods
 * to within half a period of its predecessor. On an error *count is 0 and mag
 * and phase are untouched.
 *
 * SpectralAverage keeps N spectra of n values in the caller's history (N*n
 * values, N*n within the 32-bit range) with *count and *index beside it. A
 * call with reset non-zero clears the history and starts it with spec; later
 * calls pass history, count and index back unchanged. mode 0: exponential
 * average, out = ((N - 1) * previous + spec) / N; mode 1: peak hold, out = the
 * element-wise maximum of the last N spectra (-20017 for an index outside
 * 0..N-1). The result goes to out, or over spec when out is NULL (a reset
 * with out NULL writes only history, count and index).
 *
 * ConvertToLogScale: x = 20 log10(x) in place.
 *
 * SingleToneInfo estimates the dominant tone of x sampled every dt:
 * x[t] ~ amplitude * sin(2 pi frequency t dt + phase), frequency in cycles per
 * unit of dt, phase in degrees. range (optional) restricts the peak search to
 * approxFrequency +- searchWidthPercent percent of 1/dt; a range that leaves
 * no band searches everything. n < 3: -20007; dt <= 0: -20016. On an error the
 * three outputs are 0.
 *
 * A missing required array or output gives -20003 with nothing written.
 */

KOZEB_API errnum FFTSpectrumMagPhase(floatnum* x, int64_t n, intnum window, intnum onesided, intnum dB,
                                     intnum degrees, intnum unwrap, floatnum* mag, floatnum* phase,
                                     int32_t* count, floatnum winParam);
KOZEB_API errnum SpectralAverage(floatnum* spec, int64_t n, intnum reset, intnum mode, floatnum* history,
                                 int32_t averages, int32_t* count, int32_t* index, floatnum* out);
KOZEB_API errnum ConvertToLogScale(floatnum* x, int64_t n);
KOZEB_API errnum SingleToneInfo(const floatnum* x, int64_t n, const ToneSearchRange* range,
                                floatnum* frequency, floatnum* amplitude, floatnum* phase, floatnum dt);

/* ---- IIR filters ----------------------------------------------------- */

/*
 * Each routine designs its filter on every call and runs the n samples of x
 * through it once, from rest; nothing survives the call. Frequencies are in
 * the unit of fs; a NaN frequency or a sampling frequency that is not finite
 * gives -20023.
 *
 * Bessel filters (flat group delay; -3 dB at the cut-off, unit gain in the
 * passband): y must be given (-20003 without x or y) and may be x itself.
 * order: 1 or more (-20021); the band filters take an even order (-24032),
 * half of it per band edge. Low- and high-pass need 0 < fc < fs/2 (-20023);
 * band filters 0 < fLow < fHigh (-20023) and fHigh <= fs/2 (-20020). An order
 * whose design does not fit in memory gives -20046 or -20001, one too high
 * for the prototype's coefficients in double precision -20063. Outputs of
 * magnitude at most DBL_MIN are stored as +0. On an error y is not written.
 *
 * Bw_LPF (Butterworth) and Elp_LPF (elliptic: passband ripple rippleDB,
 * stopband attenuation attenuationDB, both in dB) filter in place when y is
 * NULL or x; otherwise x is copied to y first. They need n >= 1 (-20003),
 * order >= 1 (-20021), fc > 0 and fs > 0 (-20023), for Elp_LPF rippleDB > 0
 * (-20024), attenuationDB > 0 (-20025), rippleDB < attenuationDB (-20028),
 * then fc <= fs/2 (-20020); nothing is written before the checks pass. The
 * elliptic passband ripples between 0 and -rippleDB dB up to fc.
 */

KOZEB_API errnum LowPassBesselFilter(const floatnum* x, int64_t n, intnum order, floatnum* y,
                                     floatnum fs, floatnum fc);
KOZEB_API errnum HighPassBesselFilter(const floatnum* x, int64_t n, intnum order, floatnum* y,
                                      floatnum fs, floatnum fc);
KOZEB_API errnum BandPassBesselFilter(const floatnum* x, int64_t n, intnum order, floatnum* y,
                                      floatnum fs, floatnum fLow, floatnum fHigh);
KOZEB_API errnum BandStopBesselFilter(const floatnum* x, int64_t n, intnum order, floatnum* y,
                                      floatnum fs, floatnum fLow, floatnum fHigh);
KOZEB_API errnum Bw_LPF(floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc);
KOZEB_API errnum Elp_LPF(floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc,
                         floatnum rippleDB, floatnum attenuationDB);

/* ---- Variable-rate resampling ---------------------------------------- */

/*
 * A stream of samples, one or more channels, evaluated at times the caller
 * chooses. Times are stream positions in input samples: sample k of every
 * channel (counted from creation or the last reset) lies at position k.
 * Each ResampleVariable call appends n samples per channel (channel-major,
 * channel c at y + c*n) and m strictly ascending times, and answers, in
 * request order, every time whose filter is covered by the samples so far;
 * the others wait for later calls. The same stream cut into calls of any
 * sizes gives the same outputs (with adaptToSpacing and keepEarlyTimes 0,
 * once its first call with times has fixed, from its widest spacing, how far
 * back the filter reaches).
 *
 * CreateResampleState: attenuation in dB (<= 0: 120; up to 48, or NaN: 48),
 * cutoff in cycles per input sample (outside (0, 0.49): 0.4536). With
 * keepEarlyTimes 0, times closer to position 0 than the filter reaches back
 * are dropped; otherwise samples before position 0 count as 0. With
 * adaptToSpacing non-zero, the filter widens with the spacing of the output
 * times, so the same stream also decimates without aliasing. NULL for a
 * channel count below 1 or outside the 32-bit range, a NaN cutoff, an
 * attenuation too high to build, or no memory.
 *
 * ResampleVariable hands out the output times (*xOut) and the values
 * (*yOut, channel-major, *count per channel), both from malloc. Pass back
 * the arrays and count of the previous call (NULL, NULL and 0 the first
 * time): they are reused when the number of outputs is the same, else
 * freed and replaced. Release them with ZEBFree or DestroyResampleState.
 * A missing pointer gives -20331 and a negative count -20004, with *count
 * untouched; every other error sets *count to 0 (-20046, -20077 for times
 * not ascending, -20001) and leaves the state and the arrays as they were.
 * A NaN time is answered with NaN values. One state serves one thread at a
 * time.
 */

KOZEB_API ResampleState* CreateResampleState(int64_t channels, intnum keepEarlyTimes, intnum adaptToSpacing,
                                             floatnum attenuation, floatnum cutoff);
/* Starts a new stream on the same filter (NULL does nothing). */
KOZEB_API void ResetResampleState(ResampleState* state);
KOZEB_API errnum ResampleVariable(const floatnum* y, int64_t n, const floatnum* t, int64_t m,
                                  floatnum** xOut, floatnum** yOut, int64_t* count, ResampleState* state);
/* Frees the state and the two arrays last handed out; NULL state: nothing,
 * not even the arrays. */
KOZEB_API void DestroyResampleState(ResampleState* state, floatnum* xArr, floatnum* yArr);

/* ---- Waveform measurements: state levels, transitions, extremes, crossings --- */

/*
 * A waveform is n samples y[0..n-1], sample i taken at time t0 + i*dt.
 * State-level method: 0 histogram (the centres of the fullest bins of the
 * lower and upper 40% of a histSize-bin histogram over [min, max]), 1 peak
 * (the extremes), 2 automatic (histogram when both of its state bins hold
 * more than 5% of the samples, else peak); any other -20316. A state bin with
 * fewer than 5% of the samples gives the warning 20021 (no message) with
 * valid results. Reference units: 0 absolute, any other value percent of the
 * amplitude above the low state level. Most of these routines set their
 * numeric outputs to 0 on an error; a missing output pointer gives -20003
 * with nothing written.
 */

/* The state levels of y: high, low, amplitude = high - low and, when range is
 * not NULL, max - min. -20317 for histSize <= 0, -20312 for n <= 0 or a
 * missing y, -20309 for a flat waveform (histogram and automatic methods). */
KOZEB_API errnum StateLevels(const floatnum* y, int64_t n, intnum method, int64_t histSize, floatnum* high,
                             floatnum* low, floatnum* amplitude, floatnum* range);

/* The peak levels: high = max, low = min, amplitude = high - low. */
KOZEB_API errnum MaxMinMeas(const floatnum* y, int64_t n, floatnum* high, floatnum* low, floatnum* amplitude);

/* The extremes (first occurrences) with their times index*dt + t0. */
KOZEB_API errnum MaxMinMeasWithTime(const floatnum* y, int64_t n, floatnum* max, floatnum* min,
                                    floatnum* peakToPeak, floatnum* maxTime, floatnum* minTime, floatnum t0,
                                    floatnum dt);

/* The transition-th (from 1) rising (polarity 1) or falling (0) transition
 * between the low and high reference levels: the histogram state levels, slew
 * rate, duration, the times of the first and second reference crossings, the
 * absolute reference levels, and in percent of the amplitude, with their
 * levels and times, the undershoot and overshoot in a window before and after
 * the transition (0 where the waveform stays within half a histogram bin of
 * its state level). Outputs in this order: lowState, highState, slewRate,
 * duration, firstCrossingTime, secondCrossingTime, refLow, refMid, refHigh,
 * pre-/post-transition undershoot and overshoot percent (pre under, pre over,
 * post under, post over), then their levels, then their times. Statuses:
 * -20317, -20001, -20323 (transition <= 0), -20312, -20315, -20316, -20309,
 * -20313 (references out of order, or low = high), -20311, -20310 (no such
 * transition), -20326 (zero duration); warning 20021. */
KOZEB_API errnum TransitionMeasurement(const floatnum* y, int64_t n, intnum polarity, int64_t transition,
                                       intnum refUnits, intnum method, int64_t histSize, floatnum* lowState,
                                       floatnum* highState, floatnum* slewRate, floatnum* duration,
                                       floatnum* firstCrossingTime, floatnum* secondCrossingTime,
                                       floatnum* refLowOut, floatnum* refMidOut, floatnum* refHighOut,
                                       floatnum* preUndershoot, floatnum* preOvershoot, floatnum* postUndershoot,
                                       floatnum* postOvershoot, floatnum* preUndershootLevel,
                                       floatnum* preOvershootLevel, floatnum* postUndershootLevel,
                                       floatnum* postOvershootLevel, floatnum* preUndershootTime,
                                       floatnum* preOvershootTime, floatnum* postUndershootTime,
                                       floatnum* postOvershootTime, floatnum t0, floatnum dt, floatnum refLow,
                                       floatnum refMid, floatnum refHigh);

/* out[i] = the mean of sample i over `records` records of n samples stored
 * one after the other in y. -20003 for records or n <= 0; writes nothing on a
 * failure. out may be y itself. */
KOZEB_API errnum AverageWfms(const floatnum* y, int64_t records, int64_t n, floatnum* out);

/* Every point where waveforms a and b (n samples each) cross, as times and
 * values in sample order. *count receives the number of all crossings; when
 * it exceeds capacity the first capacity are stored and -20170 is returned
 * (no message), so a call with capacity 0 asks for the size. -20312 for
 * n <= 0 or a missing waveform, -20315 for dt <= 0. */
KOZEB_API errnum CrossPointAll(const floatnum* a, const floatnum* b, int64_t n, floatnum* times,
                               floatnum* values, intnum capacity, int32_t* count, floatnum t0, floatnum dt);

/* The crossing of a and b nearest the time target (the later of two equally
 * near): *found = 1 with its time and value, or *found = 0 with time and
 * value untouched when the waveforms do not cross. */
KOZEB_API errnum CrossPoint(const floatnum* a, const floatnum* b, int64_t n, floatnum* time, floatnum* value,
                            int32_t* found, floatnum t0, floatnum dt, floatnum target);

/* ---- Waveform measurements: pulses, cycles, edge and setup times, area, timing --- */

/*
 * Sample i of a waveform lies at time t0 + i*dt. State-level methods: 0
 * histogram, 1 peak, 2 automatic. Reference levels are absolute (refUnits 0)
 * or percent of the amplitude above the low state level; PulseMeasurement,
 * CycleRMSAverage and EdgeTimeMeasurement take every non-zero refUnits as
 * percent, SetupTimeMeasurement and Area only 1. The reference outputs give
 * the absolute levels used. On an error every numeric output is 0
 * (DigitalMeas: NaN) and every count 0; a missing output pointer gives
 * -20003 with nothing written. Warnings without a message: 20021 (a state
 * level came from a histogram bin with fewer than 5% of the samples; the
 * results are valid) and 20354 (only a partial measurement was possible;
 * the results it cannot give are 0, in DigitalMeas NaN).
 */

/* The pulse-th pulse (counted from 1) of polarity 1 (positive: it begins
 * with a rising crossing of the middle reference), 0 (negative) or -1 (the
 * pulse-th whatever its direction), between crossings of the middle
 * reference with hysteresis min(high - middle, middle - low). The period runs
 * from the pulse's first crossing of its cycle to the next such crossing;
 * duty is width / period (a fraction). Only the low 32 bits of pulse are
 * used. When the waveform ends before the period does, the pulse alone is
 * measured: 20354, with period, frequency, duty and period start and end 0. */
KOZEB_API errnum PulseMeasurement(const floatnum* y, int64_t n, intnum polarity, int64_t pulse, intnum refUnits,
                                  intnum method, int64_t histSize, floatnum* refLowOut, floatnum* refMidOut,
                                  floatnum* refHighOut, floatnum* period, floatnum* frequency, floatnum* width,
                                  floatnum* centre, floatnum* duty, floatnum* periodStart, floatnum* periodEnd,
                                  floatnum* firstEdge, floatnum* secondEdge, floatnum t0, floatnum dt,
                                  floatnum refLow, floatnum refMid, floatnum refHigh);

/* Mean and RMS over the cycle-th cycle (counted from 1), or over every whole
 * cycle when cycle is 0, with the times the span starts and ends. The
 * references come in, and go out, in the order high, middle, low. */
KOZEB_API errnum CycleRMSAverage(const floatnum* y, int64_t n, int64_t cycle, intnum refUnits, intnum method,
                                 int64_t histSize, floatnum* mean, floatnum* rms, floatnum* cycleStart,
                                 floatnum* cycleEnd, floatnum* refHighOut, floatnum* refMidOut,
                                 floatnum* refLowOut, floatnum t0, floatnum dt, floatnum refHigh,
                                 floatnum refMid, floatnum refLow);

/* For the edgeA-th and edgeB-th edge (counted from 1; 0 skips it) of
 * polarity 1 (rising) or 0 (falling) between the low and high references:
 * the times it crosses the reference it passes first (rising: low), the
 * other one, and the middle one; with the state levels. */
KOZEB_API errnum EdgeTimeMeasurement(const floatnum* y, int64_t n, intnum refUnits, int64_t histSize,
                                     intnum method, int64_t edgeA, int64_t edgeB, intnum polarity,
                                     floatnum* refLowOut, floatnum* refMidOut, floatnum* refHighOut,
                                     floatnum* lowState, floatnum* highState, floatnum* aFirstTime,
                                     floatnum* aSecondTime, floatnum* bFirstTime, floatnum* bSecondTime,
                                     floatnum* aMidTime, floatnum* bMidTime, floatnum t0, floatnum dt,
                                     floatnum refLow, floatnum refMid, floatnum refHigh);

/* The rising data edge whose middle crossing lies nearest sample refIndex,
 * and the first rising clock edge after it nearest refIndex: their middle
 * crossing times (the setup time is their difference) and the two middle
 * levels. */
KOZEB_API errnum SetupTimeMeasurement(const floatnum* data, const floatnum* clock, int64_t n, intnum refUnits,
                                      int64_t histSize, intnum method, int64_t refIndex,
                                      floatnum* dataThreshold, floatnum* clockThreshold,
                                      floatnum* dataEdgeTime, floatnum* clockEdgeTime, floatnum t0,
                                      floatnum dt, floatnum dataLow, floatnum dataMid, floatnum dataHigh,
                                      floatnum clockLow, floatnum clockMid, floatnum clockHigh);

/* The integral of y over the cycle-th cycle (three crossings of level,
 * counted from 1), or over every whole cycle when cycle <= 0, by rule
 * (0 trapezoid, 1 Simpson, 2 Simpson 3/8, 3 Boole, 4 left, 5 right
 * rectangles; lowered to what the samples between the crossings allow).
 * levelOut is the absolute level, cycles the number of whole cycles. */
KOZEB_API errnum Area(const floatnum* y, int64_t n, intnum cycle, intnum refUnits, intnum method,
                      int64_t histSize, intnum rule, floatnum* levelOut, floatnum* area, floatnum* startTime,
                      floatnum* endTime, int32_t* cycles, floatnum t0, floatnum dt, floatnum level);

/* Timing of a logic stream (one byte per sample, only 0 and 1 count) with
 * time stamps: over the transitions around the cycle-th cycle, averaged
 * over window cycles (at least 1). duty is a fraction. Exactly two
 * transitions give 20354 with the high or low time alone. */
KOZEB_API errnum DigitalMeas(const uint8_t* states, int64_t len, const uint32_t* times, intnum cycle,
                             intnum window, floatnum* period, floatnum* frequency, floatnum* highTime,
                             floatnum* lowTime, floatnum* duty);

/* Peaks (polarity 0) or valleys (1) that stand out by more than excursion
 * and, when useThreshold is non-zero, lie beyond threshold + excursion
 * (valleys: -y beyond it). Stores the first capacity of them; count is the
 * number of all, with -20170 when there are more than capacity. */
KOZEB_API errnum ExcursionPeakDetector(const floatnum* y, int64_t n, uint8_t useThreshold, intnum polarity,
                                       int32_t* indices, floatnum* values, intnum capacity, int32_t* count,
                                       floatnum threshold, floatnum excursion);

#ifdef __cplusplus
}
#endif

#endif /* KO_ZEB_H */
