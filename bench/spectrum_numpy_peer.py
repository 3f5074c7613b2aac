#!/usr/bin/python3
"""FFTSpectrumMagPhase beside numpy's rfft + abs + angle on the same data.

The library is called through ctypes from this process, so both run on the
same arrays, alternately, and the medians of many rounds are compared:

- window 0: FFTSpectrumMagPhase (one-sided, linear, radians) against
  rfft(x), abs(X, out=mag), arctan2(X.imag, X.real, out=phase);
- Hann (1): the library's call on a fresh copy of x (it windows in place)
  against multiply(x, w, out=buffer) with a window made in advance, then
  the same three numpy steps.

numpy writes into preallocated arrays wherever it has an out= argument
(numpy.fft.rfft has none before numpy 2). The ctypes call costs about a
microsecond, which is counted against the library.

Run: /usr/bin/python3 bench/spectrum_numpy_peer.py [path/to/KO_ZEB.so]
"""
import ctypes
import os
import sys
import time

import numpy as np

ROUNDS = {1 << 16: 201, 1 << 20: 41}


def load(path):
    lib = ctypes.CDLL(path)
    f = lib.FFTSpectrumMagPhase
    dp = ctypes.POINTER(ctypes.c_double)
    f.argtypes = [dp, ctypes.c_int64, ctypes.c_int32, ctypes.c_int32, ctypes.c_int32, ctypes.c_int32,
                  ctypes.c_int32, dp, dp, ctypes.POINTER(ctypes.c_int32), ctypes.c_double]
    f.restype = ctypes.c_int32
    return f


def pointer(a):
    return a.ctypes.data_as(ctypes.POINTER(ctypes.c_double))


def record(n):
    t = np.arange(n, dtype=np.float64)
    return 1.3 * np.sin(2 * np.pi * 0.1234567 * t + 0.4) + 0.01 * np.cos(0.001 * t * t)


def compare(spectrum, n, window):
    pristine = record(n)
    x = pristine.copy()
    bins = n // 2 + 1
    mag, phase = np.empty(bins), np.empty(bins)
    peer_mag, peer_phase = np.empty(bins), np.empty(bins)
    count = ctypes.c_int32(0)
    w = 0.5 - 0.5 * np.cos(2 * np.pi * np.arange(n) / n)
    buffer = np.empty(n)
    args = (pointer(x), n, window, 1, 0, 0, 0, pointer(mag), pointer(phase), ctypes.byref(count), 0.0)

    def ours():
        if window:
            np.copyto(x, pristine)
        if spectrum(*args) != 0:
            raise RuntimeError("FFTSpectrumMagPhase failed")

    def theirs():
        data = np.multiply(pristine, w, out=buffer) if window else pristine
        X = np.fft.rfft(data)
        np.abs(X, out=peer_mag)
        np.arctan2(X.imag, X.real, out=peer_phase)

    wall = {ours: [], theirs: []}
    cpu = {ours: [], theirs: []}
    for r in range(ROUNDS[n]):
        for f in ((ours, theirs) if r % 2 == 0 else (theirs, ours)):
            start, start_cpu = time.perf_counter(), time.thread_time()
            f()
            cpu[f].append(time.thread_time() - start_cpu)
            wall[f].append(time.perf_counter() - start)
    # same spectrum up to the library's scale (and the Hann window's gain)
    scale = np.full(bins, np.sqrt(2) / n)
    scale[0] = scale[-1] = 1 / n
    gain = 0.5 if window else 1.0
    assert np.allclose(mag, peer_mag * scale / gain, rtol=1e-9, atol=1e-12 * mag.max())
    return [np.median(t[f]) for t in (wall, cpu) for f in (ours, theirs)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "core", "KO_ZEB.so")
    spectrum = load(path)
    print("medians; wall-clock time, then the thread's CPU time (which leaves out time spent waiting")
    print("for a processor on a loaded machine)")
    print(f"{'n':>8} {'window':>7} {'KO_ZEB ms':>10} {'numpy ms':>9} {'ratio':>6} {'KO_ZEB cpu':>11} {'numpy cpu':>10}"
          f" {'ratio':>6}")
    for n in ROUNDS:
        for window in (0, 1):
            ours, theirs, ours_cpu, theirs_cpu = compare(spectrum, n, window)
            print(f"{n:>8} {window:>7} {ours * 1e3:>10.3f} {theirs * 1e3:>9.3f} {ours / theirs:>6.2f}"
                  f" {ours_cpu * 1e3:>11.3f} {theirs_cpu * 1e3:>10.3f} {ours_cpu / theirs_cpu:>6.2f}")


if __name__ == "__main__":
    main()
