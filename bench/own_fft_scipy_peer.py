#!/usr/bin/python3
"""FFTEx beside pocketfft (scipy.fft's engine) on the same data.

Both give the full complex spectrum of a real signal. The library runs
FFTEx with a plan held by CreateFFTTable (made before anything is timed);
the peer runs pocketfft's real transform straight into the lower half of a
preallocated complex array (its out= argument) and fills the upper half
with the conjugates, again into preallocated memory. The methods alternate
in rotating order over many rounds; the medians are compared. The ctypes
call costs about a microsecond, which is counted against the library.

Run: /usr/bin/python3 bench/own_fft_scipy_peer.py [path/to/KO_ZEB.so]
"""
import ctypes
import os
import sys
import time

import numpy as np
from scipy.fft._pocketfft import pypocketfft

LENGTHS = [64, 1024, 4096, 65536, 100000, 1000000, 1 << 20, 10007, 65537, 1000003, 47 << 14]


def load(path):
    lib = ctypes.CDLL(path)
    dp = ctypes.POINTER(ctypes.c_double)
    lib.CreateFFTTable.argtypes = [ctypes.c_int64]
    lib.CreateFFTTable.restype = ctypes.c_void_p
    lib.DestroyFFTTable.argtypes = [ctypes.c_void_p]
    lib.FFTEx.argtypes = [dp, ctypes.c_int64, ctypes.c_int64, ctypes.c_void_p, ctypes.c_int32, dp]
    lib.FFTEx.restype = ctypes.c_int32
    return lib


def pointer(a):
    return a.ctypes.data_as(ctypes.POINTER(ctypes.c_double))


def rounds_for(n):
    return max(15, min(2001, int(4e7 / (n * max(1, np.log2(n))))))


def compare(lib, n):
    x = np.random.default_rng(n).uniform(-0.5, 0.5, n)
    own = np.empty(n, dtype=np.complex128)
    peer = np.empty(n, dtype=np.complex128)
    half = peer[: n // 2 + 1]
    upper = peer[n // 2 + 1:]
    mirrored = peer[1:(n + 1) // 2][::-1]
    table = lib.CreateFFTTable(n)
    xp, op = pointer(x), pointer(own.view(np.float64))

    def run_own():
        lib.FFTEx(xp, n, n, table, 0, op)

    def run_peer():
        pypocketfft.r2c(x, (0,), True, 0, half, 1)
        np.conjugate(mirrored, out=upper)

    methods = [run_own, run_peer]
    for m in methods:
        m()
    error = np.max(np.abs(own - peer)) / np.max(np.abs(peer))
    times = [[], []]
    for r in range(rounds_for(n)):
        for i in range(2):
            j = (i + r) % 2
            t0 = time.perf_counter_ns()
            methods[j]()
            times[j].append(time.perf_counter_ns() - t0)
    lib.DestroyFFTTable(table)
    own_us, peer_us = (np.median(t) / 1e3 for t in times)
    print(f"{n:>10} {own_us:12.2f} {peer_us:12.2f} {own_us / peer_us:8.2f} {error:10.1e}")


def main():
    default = os.path.join(os.path.dirname(__file__), "..", "build", "core", "KO_ZEB.so")
    lib = load(sys.argv[1] if len(sys.argv) > 1 else default)
    print(f"{'n':>10} {'FFTEx us':>12} {'pocketfft us':>12} {'ratio':>8} {'max diff':>10}")
    for n in LENGTHS:
        compare(lib, n)


if __name__ == "__main__":
    main()
