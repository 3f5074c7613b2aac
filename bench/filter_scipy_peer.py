#!/usr/bin/python3
"""scipy.signal.sosfilt beside the library's filters, in one process.

The library is called through ctypes on the same numpy arrays (output into a
preallocated array), scipy's designs are made once outside the timing, and
the methods take turns round after round; the figures are medians. The
design times are given apart: scipy's butter/ellip/bessel(output='sos') and
the library's whole call on one sample.

Run: /usr/bin/python3 bench/filter_scipy_peer.py [path/to/KO_ZEB.so]
"""
import ctypes
import statistics
import sys
import time

import numpy as np
from scipy import signal

N = 10_000_000
FS = 48000.0
ROUNDS = 7

lib = ctypes.CDLL(sys.argv[1] if len(sys.argv) > 1 else "build/core/KO_ZEB.so")
P = ctypes.POINTER(ctypes.c_double)
I64, INT, DBL = ctypes.c_int64, ctypes.c_int32, ctypes.c_double
lib.Bw_LPF.argtypes = [P, I64, INT, P, DBL, DBL]
lib.Elp_LPF.argtypes = [P, I64, INT, P, DBL, DBL, DBL, DBL]
lib.LowPassBesselFilter.argtypes = [P, I64, INT, P, DBL, DBL]
lib.BandPassBesselFilter.argtypes = [P, I64, INT, P, DBL, DBL, DBL]


def ptr(a):
    return a.ctypes.data_as(P)


CASES = [
    ("Bw_LPF order 8", lambda: signal.butter(8, 1000, fs=FS, output="sos"),
     lambda x, n, y: lib.Bw_LPF(ptr(x), n, 8, ptr(y), FS, 1000.0)),
    ("Elp_LPF order 6", lambda: signal.ellip(6, 1, 60, 1000, fs=FS, output="sos"),
     lambda x, n, y: lib.Elp_LPF(ptr(x), n, 6, ptr(y), FS, 1000.0, 1.0, 60.0)),
    ("LowPassBessel order 8", lambda: signal.bessel(8, 1000, fs=FS, norm="mag", output="sos"),
     lambda x, n, y: lib.LowPassBesselFilter(ptr(x), n, 8, ptr(y), FS, 1000.0)),
    ("BandPassBessel order 8", lambda: signal.bessel(4, [500, 2000], "bandpass", fs=FS, norm="mag", output="sos"),
     lambda x, n, y: lib.BandPassBesselFilter(ptr(x), n, 8, ptr(y), FS, 500.0, 2000.0)),
]


def timed(fn):
    start = time.perf_counter()
    fn()
    return time.perf_counter() - start


def main():
    t = np.arange(N, dtype=np.float64)
    x = np.sin(0.001 * t) + 0.25 * np.sin(0.9 * t)
    y = np.empty_like(x)
    one, out1 = np.ones(1), np.empty(1)
    soses = [design() for _, design, _ in CASES]
    for (name, _, ours), sos in zip(CASES, soses):
        assert ours(x, N, y) == 0
        ref = signal.sosfilt(sos, x)
        print(f"{name}: max |ours - scipy| / max |scipy| = {np.max(np.abs(y - ref)) / np.max(np.abs(ref)):.2e}")
    times = {name: ([], [], [], []) for name, _, _ in CASES}
    for _ in range(ROUNDS):
        for (name, design, ours), sos in zip(CASES, soses):
            scipy_t, ours_t, scipy_d, ours_d = times[name]
            scipy_t.append(timed(lambda: signal.sosfilt(sos, x)))
            ours_t.append(timed(lambda: ours(x, N, y)))
            scipy_d.append(min(timed(design) for _ in range(20)))
            ours_d.append(min(timed(lambda: ours(one, 1, out1)) for _ in range(20)))
    print(f"\n{'filter (10^7 samples)':<24}{'scipy ns/sample':>16}{'ours ns/sample':>16}{'ratio':>8}"
          f"{'scipy design us':>17}{'ours design us':>16}")
    for name, (scipy_t, ours_t, scipy_d, ours_d) in times.items():
        s, o = statistics.median(scipy_t) / N * 1e9, statistics.median(ours_t) / N * 1e9
        print(f"{name:<24}{s:>16.2f}{o:>16.2f}{o / s:>8.2f}"
              f"{statistics.median(scipy_d) * 1e6:>17.1f}{statistics.median(ours_d) * 1e6:>16.1f}")


if __name__ == "__main__":
    main()
