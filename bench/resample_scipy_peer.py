#!/usr/bin/python3
"""scipy.signal.resample_poly beside bench/resample_bench.cpp: 10^6 samples of
a sine at 0.1 cycles/sample resampled by 160/147 with the default Kaiser
window. Prints one line: the median time of REPEATS runs in seconds, and the
SINAD in dB of the steady-state outputs (residual of a least-squares fit of a
sine at the known frequency), measured as the C++ benchmark measures.

Run: /usr/bin/python3 bench/resample_scipy_peer.py   (resample_bench runs it)
"""
import statistics
import time

import numpy as np
import scipy.signal

N = 1_000_000
UP, DOWN = 160, 147
FREQUENCY = 0.1
REPEATS = 7
EDGE = 2000


def sinad(y, frequency_per_output):
    k = np.arange(EDGE, len(y) - EDGE)
    basis = np.stack([np.sin(2 * np.pi * frequency_per_output * k), np.cos(2 * np.pi * frequency_per_output * k)], 1)
    coef, *_ = np.linalg.lstsq(basis, y[k], rcond=None)
    fit = basis @ coef
    return 10 * np.log10(np.sum(fit ** 2) / np.sum((y[k] - fit) ** 2))


def main():
    x = np.sin(2 * np.pi * FREQUENCY * np.arange(N))
    times = []
    for _ in range(REPEATS):
        start = time.perf_counter()
        y = scipy.signal.resample_poly(x, UP, DOWN)
        times.append(time.perf_counter() - start)
    print(f"{statistics.median(times):.6f} {sinad(y, FREQUENCY * DOWN / UP):.2f}")


if __name__ == "__main__":
    main()
