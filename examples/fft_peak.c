/*
 * A small host program: transforms a test signal with KO_ZEB.so, prints the
 * largest peak of its spectrum and the message of the status code returned.
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "ko_zeb.h"

/* Builds a two-tone real signal, transforms it with DBLFFT and reports the strongest bin as a
   frequency and amplitude. A second call with zero samples then shows how a status code becomes
   text through GetAnalysisErrorString. */
int main(void) {
    const int64_t n = 1024;
    const double sampleRate = 1024.0; /* Hz */
    const double toneHz = 123.0;
    floatnum* signal = malloc((size_t)n * sizeof *signal);
    complexnum* spectrum = malloc((size_t)n * sizeof *spectrum);
    int64_t k, peak = 0;
    double peakMagnitude = 0.0;
    errnum status;

    if (!signal || !spectrum) {
        fprintf(stderr, "out of memory\n");
        return 1;
    }
    for (k = 0; k < n; ++k) {
        const double t = (double)k / sampleRate;
        signal[k] = 1.5 * sin(2.0 * M_PI * toneHz * t) + 0.25 * cos(2.0 * M_PI * 40.0 * t);
    }

    status = DBLFFT(signal, n, spectrum);
    printf("DBLFFT status %d: %s\n", status, GetAnalysisErrorString(status));
    if (status == 0) {
        /* For real input the bins above n/2 mirror those below, so the scan stops there. */
        for (k = 0; k <= n / 2; ++k) {
            const double magnitude = hypot(spectrum[k].re, spectrum[k].im);
            if (magnitude > peakMagnitude) {
                peakMagnitude = magnitude;
                peak = k;
            }
        }
        /* The transform is unscaled: amplitude 1.5 gives a magnitude of 1.5 * 1024 / 2 = 768 at
           bin 123, and 2 * 768 / 1024 restores 1.5. */
        printf("largest peak: bin %lld, %.3f Hz, amplitude %.6f\n", (long long)peak,
               (double)peak * sampleRate / (double)n, 2.0 * peakMagnitude / (double)n);
    }

    status = DBLFFT(signal, 0, spectrum);
    printf("DBLFFT with no samples, status %d: %s\n", status, GetAnalysisErrorString(status));

    free(signal);
    free(spectrum);
    return 0;
}
