#!/bin/sh
# Builds KO_ZEB.so and runs the example host program.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKOZEB_TESTS=OFF
cmake --build build -j"$(nproc)" --target fft_peak
./build/examples/fft_peak
