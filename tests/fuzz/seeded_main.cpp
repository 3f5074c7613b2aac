// The export fuzz driver without libFuzzer: random byte strings from a seeded
// generator for a bounded time, each one call. Usage:
//   export_fuzz [--seconds S] [--seed N] [--exports FILE] [--trace]
// FILE lists the library's exports (one a line); the driver fails when it
// does not call one of them. Prints the seed, the calls made and a closing
// line; a failing call is reported by the sanitizers with its seed and index.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "export_fuzz.h"

int main(int argc, char** argv) {
    double seconds = 10.0;
    uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const char* exportsFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) kozeb_fuzz::trace = true;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--exports") == 0) {
            exportsFile = argv[i + 1];
        }
    }

    if (exportsFile) {
        const auto covered = kozeb_fuzz::CoveredExports();
        const std::set<std::string> known(covered.begin(), covered.end());
        std::ifstream in(exportsFile);
        std::string name;
        int missing = 0, listed = 0;
        while (std::getline(in, name)) {
            if (name.empty()) continue;
            ++listed;
            if (!known.count(name)) {
                std::printf("export not fuzzed: %s\n", name.c_str());
                ++missing;
            }
        }
        if (missing || listed == 0) return 1;
        std::printf("all %d exports fuzzed\n", listed);
    }

    std::printf("seed %llu, %.0f s\n", static_cast<unsigned long long>(seed), seconds);
    std::fflush(stdout);
    std::mt19937_64 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<uint8_t> bytes;
    long long calls = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 64; ++batch, ++calls) {
            bytes.resize(64 + random() % 1024);
            for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
            kozeb_fuzz::RunOne(bytes.data(), bytes.size());
        }
    }
    std::printf("%lld calls, none failed\n", calls);
    return 0;
}
