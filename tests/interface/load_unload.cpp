// Loads KO_ZEB.so at run time as a plugin host would, uses it, unloads it, and
// does so again: load-time set-up and exit-time teardown must pair up.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "ko_zeb.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    for (int round = 0; round < 3; ++round) {
        void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            std::fprintf(stderr, "dlopen: %s\n", dlerror());
            return 1;
        }
        auto fft = reinterpret_cast<decltype(&CDBFFT)>(dlsym(lib, "CDBFFT"));
        auto message = reinterpret_cast<decltype(&GetAnalysisErrorString)>(dlsym(lib, "GetAnalysisErrorString"));
        if (!fft || !message) return 1;
        complexnum x[3] = {{1, 0}, {1, 0}, {1, 0}};
        if (fft(x, 3, nullptr) != 0 || x[0].re != 3.0) return 1;
        if (std::strcmp(message(0), "The call was successful.") != 0) return 1;
        if (dlclose(lib) != 0) return 1;
    }
    return 0;
}
