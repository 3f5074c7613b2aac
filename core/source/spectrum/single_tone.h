// Single-tone analysis: the frequency, amplitude and phase of the dominant
// sinusoid of a real record.
//
// The record, scaled by 2 sqrt(2)/n and Hann-windowed, is transformed with the
// library's own FFT; the largest bin of the searched band and its neighbours
// are fitted with the spectrum of a real sinusoid seen through the Hann
// window (its positive- and negative-frequency images), and the frequency is
// refined between those bins by Newton steps on the disagreement of two
// amplitude estimates. Inside, frequencies are in cycles per sample (bin k of
// n lies at k/n); only the result is divided by dt.
#pragma once

#include "common/status.h"

struct FFTTable;

namespace kozeb {

// The three fitted bins around the peak: Y[h], Y[h + 1], Y[h + 2], with
// c_j = firstBinFrequency + j binWidth the frequency of bin[j].
struct TonePeakBins {
    sizenum firstBin;          // h
    double firstBinFrequency;  // h / n
    double binWidth;           // 1 / n
    complexnum bin[3];
};

// The worker of SingleToneInfo: n < 3 gives -20007, dt <= 0 -20016 (a NaN dt
// passes and yields a NaN frequency), no plan or no memory -20001; on every
// error the three outputs are 0. A plan of length n is requested from the plan
// cache and released before the call returns.
errnum SingleToneAnalysis(const double* x, sizenum n, const ToneSearchRange* range, double* frequency,
                          double* amplitude, double* phase, double dt);

// Y[k], k = 0..n-1, of x scaled by 2 sqrt(2)/n and multiplied by the periodic
// Hann window: a tone A cos(2 pi k t / n + theta) on bin k reads A/sqrt(2).
// With alternate non-zero sample t is also multiplied by (-1)^t, which moves
// a tone at nu cycles per sample to 1/2 - nu. Returns 0, -20001 without
// memory, or the transform's status.
errnum ToneSpectrum(const FFTTable* plan, const double* x, sizenum n, complexnum* spectrum, int32_t alternate);

// The three bins of the spectrum from bin h on.
void FillTonePeakBins(const complexnum* spectrum, sizenum n, sizenum h, TonePeakBins* peak);

// True when the fitted bins meet their own mirror images: the Nyquist bin of
// an even n, or a bin past n/2. There the bins that the comparison of three
// against two adds carry nothing new, and the fit cannot place the tone; it
// then runs on the lowest bins of the alternated spectrum instead (n >= 5;
// shorter records have no three bins free of mirror images).
bool ToneBinsMeetTheirMirror(const TonePeakBins& peak, sizenum n);

// The peak of the searched band and the three bins from the one below it.
// The band is bins 0..(n+1)/2-1, or, with a usable range, the bins from
// (approxFrequency - e) to (approxFrequency + e), e = |searchWidthPercent|
// percent of the sample rate, kept within [0, sampleRate/2] and converted to
// bins clamped to [0, n/2]. Returns 0.
errnum FindTonePeak(const complexnum* spectrum, sizenum n, const ToneSearchRange* range, TonePeakBins* peak,
                    double binWidthHz, double sampleRate);

// Spectrum of a unit complex exponential at nu (cycles per sample) seen at 0
// through the rectangular window of n samples (the Dirichlet kernel), and
// through the periodic Hann window.
void RectToneKernel(sizenum n, complexnum* out, double nu);
void HannToneKernel(sizenum n, complexnum* out, double nu);

// The fit at a trial frequency nu: amplitude and phase (degrees) of the
// complex amplitude that explains the bins, and the disagreement between the
// amplitude fitted to all three bins and to the first two.
void ToneFit(const TonePeakBins& peak, sizenum n, double* amplitude, double* phase, double* error, double nu);
// The slope of ToneFit's error at nu (central difference, step 2^-30).
void ToneFitSlope(const TonePeakBins& peak, sizenum n, double* slope, double nu);
// The disagreement of the bins' summed moduli with the Hann kernel's at nu,
// over three bins against two; and its slope.
void ToneRatioError(const TonePeakBins& peak, sizenum n, double* error, double nu);
void ToneRatioSlope(const TonePeakBins& peak, sizenum n, double* slope, double nu);

// A start frequency between the fitted bins by one secant step on the ratio
// error, and the bounds [low, high] of the Newton refinement.
void ToneStartFrequency(const TonePeakBins& peak, sizenum n, double* start, double* high, double* low);
// Newton steps on ToneFit's error from the start frequency, at most 100; the
// frequency, amplitude and phase of the last fitted frequency.
void ToneRefineFrequency(const TonePeakBins& peak, sizenum n, double* frequency, double* amplitude,
                         double* phase);

}  // namespace kozeb
