#!/bin/sh
# Builds KO_ZEB.so and its test suite, and runs every test.
# Set BUILD_DIR and extra CMake options (CMAKE_ARGS) for other builds, such as
# the sanitizer builds of .ci/run; BUILD_TARGETS and CTEST_ARGS to build and
# run only some of the tests.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOZEB_TESTS=ON $CMAKE_ARGS
cmake --build "$build" -j"$(nproc)" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
cd "$build"
ctest --output-on-failure -j"$(nproc)" $CTEST_ARGS
