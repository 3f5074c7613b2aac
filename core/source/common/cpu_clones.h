// Marks a function to be compiled for AVX2-class processors as well as for the
// x86-64 baseline, the right version chosen when the library loads. The
// versions round alike: no FMA contraction in either.
//
// ThreadSanitizer builds keep the baseline only: the load-time resolvers run
// before that sanitizer's runtime is up.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define KOZEB_CPU_CLONES
#else
#define KOZEB_CPU_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
