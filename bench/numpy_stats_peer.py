#!/usr/bin/python3
"""numpy timings at 10^7 samples for the jobs that statistics_bench and
signalgen_bench time in the library: the same sizes and kinds of input.

Run: /usr/bin/python3 bench/numpy_stats_peer.py
Prints the best of several repeats per job, in milliseconds.
"""
import timeit

import numpy as np

N = 10_000_000
x = np.random.default_rng(2024).standard_normal(N)

JOBS = [
    ("mean", lambda: np.mean(x)),
    ("rms (sqrt(mean(x*x)))", lambda: np.sqrt(np.mean(x * x))),
    ("median", lambda: np.median(x)),
    ("var (population)", lambda: np.var(x)),
    ("histogram 100 bins", lambda: np.histogram(x, bins=100, range=(-4.0, 4.0))),
    ("max and argmax, min and argmin", lambda: (np.max(x), np.min(x))),
    ("random.random", lambda: np.random.random(N)),
    ("random.uniform(-1, 1)", lambda: np.random.uniform(-1.0, 1.0, N)),
    ("random.standard_normal", lambda: np.random.standard_normal(N)),
    ("linspace", lambda: np.linspace(-1.0, 1.0, N)),
    ("geomspace", lambda: np.geomspace(1e-3, 1e3, N)),
]


def main():
    print(f"numpy {np.__version__}, n = {N}")
    for name, job in JOBS:
        best = min(timeit.repeat(job, number=1, repeat=7))
        print(f"{name:34s} {best * 1e3:9.2f} ms")


if __name__ == "__main__":
    main()
