#!/usr/bin/python3
"""numpy/scipy timings beside bench/linalg_bench.cpp and bench/calculus_bench.cpp,
on inputs of the same sizes and kinds. numpy's BLAS here is the same serial
OpenBLAS that the benchmarks call directly.

Run: /usr/bin/python3 bench/calculus_linalg_peer.py
"""
import timeit

import numpy as np
import scipy.integrate
from scipy.interpolate import CubicSpline


def best_ms(statement, repeat=7, number=1):
    return 1e3 * min(timeit.repeat(statement, repeat=repeat, number=number)) / number


def random_matrix(n, seed):
    rng = np.random.default_rng(seed)
    return rng.uniform(-1, 1, (n, n)) + 1j * rng.uniform(-1, 1, (n, n))


def main():
    for n in (64, 256, 512):
        a, b = random_matrix(n, 1), random_matrix(n, 2)
        number = 200 if n == 64 else 5
        print(f"numpy matmul n={n}: {best_ms(lambda: a @ b, number=number):.3f} ms")
    for n in (64, 512):
        a = random_matrix(n, 3) + n * np.eye(n)
        number = 200 if n == 64 else 3
        print(f"numpy.linalg.inv n={n}: {best_ms(lambda: np.linalg.inv(a), number=number):.3f} ms")

    x = np.linspace(0, 10, 1000)
    spline = CubicSpline(x, np.sin(x), bc_type="natural")
    queries = 10.0 * np.arange(1_000_000) / 1_000_000
    print(f"CubicSpline evaluation of 10^6 points: {best_ms(lambda: spline(queries)):.3f} ms")
    y = np.sin(1e-4 * np.arange(10_000_000))
    print(f"cumulative_trapezoid of 10^7 samples: "
          f"{best_ms(lambda: scipy.integrate.cumulative_trapezoid(y, dx=1e-3, initial=0), repeat=5):.3f} ms")


if __name__ == "__main__":
    main()
