#!/usr/bin/python3
"""numpy doing the work comparable to bench/measurement2_bench.cpp on the same
pulse train: a threshold crossing search (comparison, numpy.diff, nonzero and
linear interpolation of the crossing positions), then for the pulse the
width, period and duty, for the cycles the mean and RMS over every whole
cycle, and for the area numpy.trapz over every whole cycle. Temporaries are
preallocated and written with out= where numpy allows it. The numpy side
takes its level as given; the library also finds the state levels by
histogram for the pulse and cycle measurements.

Run: /usr/bin/python3 bench/measurement2_peer.py
"""
import timeit

import numpy as np

PERIOD = 1000


def pulse_train(n):
    i = np.arange(n)
    phase = i % PERIOD
    y = np.zeros(n)
    y[phase < 10] = phase[phase < 10] / 10.0
    y[(phase >= 10) & (phase < 400)] = 1.0
    fall = (phase >= 400) & (phase < 410)
    y[fall] = 1.0 - (phase[fall] - 400) / 10.0
    return y + 0.01 * np.sin(0.37 * i)


class Crossings:
    """Crossings of a level, with its work arrays allocated once."""

    def __init__(self, n):
        self.above = np.empty(n, dtype=bool)
        self.change = np.empty(n - 1, dtype=bool)

    def positions(self, y, level):
        np.greater(y, level, out=self.above)
        np.not_equal(self.above[1:], self.above[:-1], out=self.change)
        i = np.flatnonzero(self.change)
        return i + (level - y[i]) / (y[i + 1] - y[i])


def pulse(y, c):
    p = c.positions(y, 0.5)
    k = len(p) // 2 - 1
    first, second, end = p[2 * k - 2], p[2 * k - 1], p[2 * k]
    width = second - first
    return width, end - first, width / (end - first)


def cycle_rms(y, c):
    p = c.positions(y, 0.5)
    cycles = (len(p) - 1) // 2
    a, b = int(p[0] + 0.5), int(p[2 * cycles] + 0.5)
    span = y[a:b]
    return span.mean(), np.sqrt(np.dot(span, span) / len(span))


def area(y, c):
    p = c.positions(y, 0.5)
    cycles = (len(p) - 1) // 2
    a, b = int(np.ceil(p[0])), int(np.floor(p[2 * cycles]))
    trapz = getattr(np, "trapezoid", None) or np.trapz
    return trapz(y[a:b + 1], dx=1e-6)


def main():
    for n in (10**5, 10**6, 10**7):
        y = pulse_train(n)
        c = Crossings(n)
        for name, fn in (("pulse", pulse), ("cycle RMS, all cycles", cycle_rms), ("area, all cycles", area)):
            number = max(1, 10**7 // n)
            times = timeit.repeat(lambda: fn(y, c), repeat=9, number=number)
            median = sorted(times)[len(times) // 2] / number
            print(f"numpy {name:24s} n={n:>8d}: {1e3 * median:8.3f} ms  {1e9 * median / n:6.3f} ns/sample")


if __name__ == "__main__":
    main()
