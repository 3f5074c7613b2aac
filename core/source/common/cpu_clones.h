// The one way the library picks processor-specific code at run time: the
// compiler's function versions, resolved once when the library loads (before
// any constructor runs). Every version rounds alike: no FMA contraction in any.
//
//   KOZEB_CPU_CLONES      before a function compiles it for AVX2-class
//                         processors as well as for the x86-64 baseline.
//   KOZEB_CPU_BASELINE /  before definitions of one function mark the
//   KOZEB_CPU_AVX /       baseline version and the versions for processors
//   KOZEB_CPU_AVX512      with AVX and with AVX-512 (F and VL) (kept only
//                         where KOZEB_CPU_DISPATCH is 1).
//   KOZEB_AVX_CODE_BEGIN/ around code compiled for AVX (or AVX-512: the
//   KOZEB_AVX_CODE_END    KOZEB_AVX512_ pair) in a file of its own; include
//                         every header with code of external linkage before
//                         the opening line.
//
// ThreadSanitizer builds keep the baseline only (KOZEB_CPU_DISPATCH is 0):
// the load-time resolvers run before that sanitizer's runtime is up.
#pragma once

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KOZEB_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define KOZEB_THREAD_SANITIZER 1
#endif

#if defined(KOZEB_THREAD_SANITIZER)
#define KOZEB_CPU_DISPATCH 0
#define KOZEB_CPU_CLONES
#define KOZEB_CPU_BASELINE
#else
#define KOZEB_CPU_DISPATCH 1
#define KOZEB_CPU_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#define KOZEB_CPU_BASELINE __attribute__((target("default")))
#define KOZEB_CPU_AVX __attribute__((target("avx")))
#define KOZEB_CPU_AVX512 __attribute__((target("avx512f,avx512vl")))
#endif

#if defined(__clang__)
#define KOZEB_AVX_CODE_BEGIN \
    _Pragma("clang attribute push(__attribute__((target(\"avx\"))), apply_to = function)")
#define KOZEB_AVX_CODE_END _Pragma("clang attribute pop")
#define KOZEB_AVX512_CODE_BEGIN \
    _Pragma("clang attribute push(__attribute__((target(\"avx512f,avx512vl\"))), apply_to = function)")
#define KOZEB_AVX512_CODE_END _Pragma("clang attribute pop")
#else
#define KOZEB_AVX_CODE_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx\")")
#define KOZEB_AVX_CODE_END _Pragma("GCC pop_options")
#define KOZEB_AVX512_CODE_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx512f,avx512vl\")")
#define KOZEB_AVX512_CODE_END _Pragma("GCC pop_options")
#endif
