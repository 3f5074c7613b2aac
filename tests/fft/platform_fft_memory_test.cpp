// The platform FFT exports when the memory of a transform cannot be had: each
// returns -20001 and the process goes on. Run in a child process under an
// address-space limit; the transforms are refused before any sample is read,
// so small caller arrays stand in for the huge ones.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "ko_zeb.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KOZEB_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KOZEB_TEST_SANITIZED 1
#endif
#endif

namespace {

constexpr rlim_t kAddressLimit = rlim_t{4} << 30;

// Runs call in a child process limited to kAddressLimit bytes of address
// space and returns its status; a child that did not finish (an abort inside
// the transform) fails the test.
errnum StatusUnderAddressLimit(const std::function<errnum()>& call) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "pipe";
        return 1;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        const rlimit limit{kAddressLimit, kAddressLimit};
        errnum status = 1;
        if (setrlimit(RLIMIT_AS, &limit) == 0) status = call();
        const bool written = write(pipeEnds[1], &status, sizeof status) == sizeof status;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    errnum status = 1;
    const bool read_ = read(pipeEnds[0], &status, sizeof status) == sizeof status;
    close(pipeEnds[0]);
    int wait = 0;
    waitpid(pid, &wait, 0);
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0)
        << "the child ended by signal " << (WIFSIGNALED(wait) ? WTERMSIG(wait) : 0);
    EXPECT_TRUE(read_);
    return status;
}

struct HugeCall {
    const char* what;
    std::function<errnum(std::vector<double>&, std::vector<double>&)> call;
};

TEST(PlatformFftMemory, TransformsBeyondTheAddressSpaceGiveNoMemory) {
#ifdef KOZEB_TEST_SANITIZED
    GTEST_SKIP() << "the sanitizer runtime reserves more address space than the limit allows";
#endif
    constexpr int64_t kLargestPrime = 2147483647;  // 2^31 - 1
    constexpr int64_t kPrimeBelow2To27 = 134217689;
    constexpr int64_t kPrimeBelow2To26 = 67108859;
    auto cx = [](std::vector<double>& v) { return reinterpret_cast<complexnum*>(v.data()); };
    auto fl = [](std::vector<double>& v) { return reinterpret_cast<float*>(v.data()); };
    const HugeCall calls[] = {
        {"CDBFFT 2^31-1 in place", [&](auto& v, auto&) { return CDBFFT(cx(v), kLargestPrime, nullptr); }},
        {"CDBFFT 2^30 in place", [&](auto& v, auto&) { return CDBFFT(cx(v), int64_t{1} << 30, nullptr); }},
        {"InvCSGFFT 2^31-1 in place", [&](auto& v, auto&) { return InvCSGFFT(fl(v), kLargestPrime, nullptr); }},
        // The arrays fit under the limit; the transform engine's own work
        // memory for a large prime length does not.
        {"InvCSGFFT prime of 1 GiB", [&](auto& v, auto&) { return InvCSGFFT(fl(v), kPrimeBelow2To27, nullptr); }},
        {"CDBFFT prime of 1 GiB", [&](auto& v, auto&) { return CDBFFT(cx(v), kPrimeBelow2To26, nullptr); }},
        {"DBLFFT prime", [&](auto& v, auto& w) { return DBLFFT(v.data(), kPrimeBelow2To26, cx(w)); }},
    };
    for (const auto& c : calls) {
        EXPECT_EQ(StatusUnderAddressLimit([&] {
                      std::vector<double> in(64, 1.0), out(64);
                      return c.call(in, out);
                  }),
                  -20001)
            << c.what;
    }
    // The limit leaves room for ordinary work.
    EXPECT_EQ(StatusUnderAddressLimit([] {
                  std::vector<double> x(2 * 1021, 1.0);
                  return CDBFFT(reinterpret_cast<complexnum*>(x.data()), 1021, nullptr);
              }),
              0);
}

}  // namespace
