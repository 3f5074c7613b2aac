/* A plain C99 host: includes the public header and calls the library. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "ko_zeb.h"

/* Runs a four-point forward and inverse transform, then checks error statuses and their messages.
   A failed check prints to stderr and the run goes on, so one run reports each failure; main turns
   the shared counter into the exit code. */
static int failures = 0;

static void expect(int ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "c_host: %s\n", what);
        ++failures;
    }
}

int main(void) {
    floatnum x[4] = {1.0, 2.0, 3.0, 4.0};
    complexnum spectrum[4];
    floatnum back[4];
    int i;

    expect(DBLFFT(x, 4, spectrum) == 0, "DBLFFT succeeds");
    expect(spectrum[0].re == 10.0 && spectrum[0].im == 0.0, "DC bin is the sum");
    /* Bin 3 is 1 + 2i - 3 - 4i = -2 - 2i. */
    expect(spectrum[3].re == -2.0 && spectrum[3].im == -2.0, "upper bin is the conjugate");
    expect(InvDBLFFT(spectrum, 4, back) == 0, "InvDBLFFT succeeds");
    for (i = 0; i < 4; ++i) expect(fabs(back[i] - x[i]) < 1e-15, "round trip");

    expect(DBLFFT(x, 0, spectrum) == -20003, "n = 0 is refused");
    expect(strcmp(GetAnalysisErrorString(-20003), "The number of samples must be > 0.") == 0,
           "message of -20003");
    expect(strcmp(GetAnalysisErrorString(1), "Unknown error number") == 0, "unknown code");
    ZEBFree(NULL);
    return failures == 0 ? 0 : 1;
}
