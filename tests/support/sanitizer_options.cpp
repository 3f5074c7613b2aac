// Test programs built with a sanitizer: an allocation too large to satisfy
// returns NULL, as it does without the sanitizer, so the tests of the
// library's out-of-memory paths run there too.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }
