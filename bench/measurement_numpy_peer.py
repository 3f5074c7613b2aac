#!/usr/bin/python3
"""StateLevels and TransitionMeasurement beside numpy.histogram + argmax on the
same 10^7-sample waveform, in one process, interleaved round by round.

The waveform is measurement_bench's: a square wave of period 1000 samples
between 0 and 1, edges 20 samples long, Gaussian noise of 0.01. The numpy
peer does the state-level search's core at its best: a 10-bin histogram over
[min, max] and the fullest bin of its lower and upper 40%.

Run: /usr/bin/python3 bench/measurement_numpy_peer.py build-bench/core/KO_ZEB.so
Prints the median of each method over the rounds, in milliseconds, and the
ratios library / numpy.histogram (the named peer; at most 1 is the target) and
library / the faster of the two numpy forms.
"""
import ctypes
import statistics
import sys
import time

import numpy as np

N = 10_000_000
ROUNDS = 15
BINS = 10


def square_wave(n):
    rng = np.random.default_rng(2024)
    phase = np.arange(n) % 1000
    y = np.where(phase < 500, 0.0, 1.0)
    y = np.where(phase < 20, 1.0 - phase / 20.0, y)
    rising = (phase >= 500) & (phase < 520)
    y = np.where(rising, (phase - 500) / 20.0, y)
    return y + rng.normal(0.0, 0.01, n)


def levels_from_counts(counts, lo, width):
    """The fullest bin of the lower 40% (ties low) and of the upper 40% (ties high)."""
    top_low = int(0.4 * BINS)
    low_bin = int(np.argmax(counts[: top_low + 1]))
    upper = counts[int(0.6 * BINS):]
    high_bin = BINS - 1 - int(np.argmax(upper[::-1]))
    return lo + (low_bin + 0.5) * width, lo + (high_bin + 0.5) * width


def numpy_state_levels(y):
    """The named peer: numpy.histogram over [min, max], then argmax."""
    counts, edges = np.histogram(y, bins=BINS)
    return levels_from_counts(counts, edges[0], edges[1] - edges[0])


def numpy_bincount_levels(y, scratch, index):
    """numpy at its best for the same job: bin indices into preallocated
    arrays (out=), then bincount."""
    lo, hi = y.min(), y.max()
    width = (hi - lo) / BINS
    np.subtract(y, lo, out=scratch)
    np.multiply(scratch, 1.0 / width, out=scratch)
    np.minimum(scratch, BINS - 1, out=scratch)
    index[:] = scratch  # truncation toward zero, as astype would
    counts = np.bincount(index, minlength=BINS)
    return levels_from_counts(counts, lo, width)


def main():
    lib = ctypes.CDLL(sys.argv[1] if len(sys.argv) > 1 else "build-bench/core/KO_ZEB.so")
    dp = ctypes.POINTER(ctypes.c_double)
    lib.StateLevels.argtypes = [dp, ctypes.c_int64, ctypes.c_int32, ctypes.c_int64, dp, dp, dp, dp]
    lib.TransitionMeasurement.argtypes = (
        [dp, ctypes.c_int64, ctypes.c_int32, ctypes.c_int64, ctypes.c_int32, ctypes.c_int32, ctypes.c_int64]
        + [dp] * 21 + [ctypes.c_double] * 5)

    y = square_wave(N)
    yp = y.ctypes.data_as(dp)
    outs = [ctypes.c_double() for _ in range(21)]
    out_ptrs = [ctypes.byref(o) for o in outs]

    def state_levels():
        status = lib.StateLevels(yp, N, 0, BINS, *out_ptrs[:4])
        assert status >= 0, status
        return outs[0].value, outs[1].value

    def transition():
        status = lib.TransitionMeasurement(yp, N, 1, N // 1000 - 1, 1, 0, BINS, *out_ptrs, 0.0, 1.0, 10.0, 50.0, 90.0)
        assert status >= 0, status

    scratch = np.empty(N)
    index = np.empty(N, dtype=np.intp)
    low, high = numpy_state_levels(y)
    got_high, got_low = state_levels()
    assert abs(low - got_low) < 1e-12 and abs(high - got_high) < 1e-12, (low, high, got_low, got_high)
    assert np.allclose(numpy_bincount_levels(y, scratch, index), (low, high), atol=1e-12)

    methods = [("numpy histogram + argmax", lambda: numpy_state_levels(y)),
               ("numpy bincount, out= arrays", lambda: numpy_bincount_levels(y, scratch, index)),
               ("StateLevels", state_levels),
               ("TransitionMeasurement", transition)]
    times = {name: [] for name, _ in methods}
    for _ in range(ROUNDS):
        for name, job in methods:
            start = time.perf_counter()
            job()
            times[name].append(time.perf_counter() - start)

    print(f"numpy {np.__version__}, n = {N}, {ROUNDS} interleaved rounds, medians")
    histogram = statistics.median(times[methods[0][0]])
    best = min(histogram, statistics.median(times[methods[1][0]]))
    for name, _ in methods:
        med = statistics.median(times[name])
        print(f"{name:30s} {med * 1e3:9.2f} ms   ratio to numpy.histogram {med / histogram:5.2f}"
              f"   to the faster numpy {med / best:5.2f}")


if __name__ == "__main__":
    main()
