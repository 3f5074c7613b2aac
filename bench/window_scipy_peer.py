#!/usr/bin/python3
"""scipy.signal.windows timings beside bench/window_bench.cpp: each window of
10^6 points (periodic, sym=False), in ns per sample. Windows that scipy lacks
are timed through the closest numpy expression of the same formula.

Run: /usr/bin/python3 bench/window_scipy_peer.py
"""
import timeit

import numpy as np
import scipy.signal.windows as sw

N = 1_000_000

PEERS = {
    "Hann": lambda: sw.hann(N, sym=False),
    "FlatTop": lambda: sw.general_cosine(N, [0.215578948, 0.41663158, 0.277263158, 0.083578947, 0.006947368],
                                         sym=False),
    "BlackmanHarris7": lambda: sw.general_cosine(N, [0.27105140069342415, 0.43329793923448606, 0.21812299954311062,
                                                     0.0659254463880309, 0.010811742098372268,
                                                     0.0007765848252250934, 0.000013887217350903198], sym=False),
    "TaperedCosine": lambda: sw.tukey(N, 0.2, sym=False),
    "Triangle": lambda: sw.bartlett(N, sym=False),
    "BartlettHann": lambda: sw.barthann(N, sym=False),
    "Bohman": lambda: sw.bohman(N, sym=False),
    "Parzen": lambda: sw.parzen(N, sym=False),
    "Welch": lambda: 1 - ((np.arange(N) - N / 2) / (N / 2)) ** 2,
    "Kaiser": lambda: sw.kaiser(N, 8.6, sym=False),
    "DolphChebyshev": lambda: sw.chebwin(N, 60, sym=False),
    "Gaussian": lambda: sw.gaussian(N, 0.2 * (N + 1), sym=False),
    "Force": lambda: np.where(np.arange(N) < N // 2, 1.0, 0.0),
    "Exponential": lambda: sw.exponential(N, 0, -(N - 1) / np.log(0.1), sym=False),
}


def main():
    print(f"{'window':<18}{'scipy ns/sample':>16}")
    for name, make in PEERS.items():
        runs = 5
        best = min(timeit.repeat(make, number=1, repeat=runs))
        print(f"{name:<18}{best / N * 1e9:>16.2f}")


if __name__ == "__main__":
    main()
