// Wichmann-Hill steps with exactly defined integer arithmetic.
#include "signalgen/wichmann_hill.h"

#include <cmath>

namespace kozeb {
namespace {

constexpr int32_t kM1 = 30269, kM2 = 30307, kM3 = 30323;
constexpr uint32_t kA1 = 171, kA2 = 172, kA3 = 170;
constexpr double kR1 = 3.3037100664045725e-05;  // nearest doubles to 1/kM1, 1/kM2, 1/kM3
constexpr double kR2 = 3.2995677566238825e-05;
constexpr double kR3 = 3.297826732183491e-05;

// a*s in 32-bit two's complement (a large seed wraps on the first step), then
// the C remainder, which has the sign of the dividend. The product is formed
// unsigned so that the wrap is defined; the conversion back is modulo 2^32.
inline int32_t CongruentialStep(int32_t s, uint32_t a, int32_t m) {
    const int32_t product = static_cast<int32_t>(a * static_cast<uint32_t>(s));
    return product % m;
}

// The uniform value of a state: the sum of the scaled components modulo 1.
// The components stay in (-m, m), so |u| < 3 and truncation gives the floor.
inline double UniformOf(int32_t s1, int32_t s2, int32_t s3) {
    const double u = (s1 * kR1 + s2 * kR2) + s3 * kR3;
    double whole = static_cast<double>(static_cast<int32_t>(u));
    if (whole > u) whole -= 1.0;
    return u - whole;
}

}  // namespace

void WichmannHillSeed(int32_t v, int32_t* s1, int32_t* s2, int32_t* s3) {
    if (v == 0) return;
    const int32_t t2 = static_cast<int32_t>((static_cast<uint32_t>(v) * 8191u) & 0x3fffu);
    const int32_t t3 = static_cast<int32_t>((static_cast<uint32_t>(t2) * 8191u) & 0x3fffu);
    int32_t t1 = v;
    // A multiple of 16384 zeroes the second and third components; for the few
    // of them whose wrapped first product is also a multiple of kM1 the first
    // would follow, and the generator would be stuck at zero. Those seeds
    // start from v reduced modulo kM1 instead, the value the first step would
    // reach without the wrap.
    if (t2 == 0 && CongruentialStep(v, kA1, kM1) == 0) t1 = v % kM1;
    *s1 = t1;
    *s2 = t2;
    *s3 = t3;
}

double WichmannHillNext(int32_t* s1, int32_t* s2, int32_t* s3) {
    *s1 = CongruentialStep(*s1, kA1, kM1);
    *s2 = CongruentialStep(*s2, kA2, kM2);
    *s3 = CongruentialStep(*s3, kA3, kM3);
    return UniformOf(*s1, *s2, *s3);
}

namespace {

constexpr int kLanes = 8;

// a^j mod m for j = 0..kLanes.
struct LanePowers {
    int32_t p1[kLanes + 1], p2[kLanes + 1], p3[kLanes + 1];
};

constexpr LanePowers MakeLanePowers() {
    LanePowers p{};
    p.p1[0] = p.p2[0] = p.p3[0] = 1;
    for (int j = 1; j <= kLanes; ++j) {
        p.p1[j] = static_cast<int32_t>(int64_t{p.p1[j - 1]} * kA1 % kM1);
        p.p2[j] = static_cast<int32_t>(int64_t{p.p2[j - 1]} * kA2 % kM2);
        p.p3[j] = static_cast<int32_t>(int64_t{p.p3[j - 1]} * kA3 % kM3);
    }
    return p;
}

constexpr LanePowers kPowers = MakeLanePowers();

}  // namespace

// Once a component lies in (-m, m) its step never wraps, and j steps at once
// are one multiplication by a^j mod m: the truncating remainder is odd in its
// dividend, so this holds for negative components too. kLanes consecutive
// values then come from independent products, each advanced by a^kLanes per
// round, and match the single steps exactly. Every product stays below 2^30.
void WichmannHillFill(WichmannHill* state, double* out, int64_t n) {
    int32_t s1 = state->s1, s2 = state->s2, s3 = state->s3;
    int64_t i = 0;
    if (n > 0) out[i++] = WichmannHillNext(&s1, &s2, &s3);  // may wrap a large seed
    if (n - i >= kLanes) {
        int32_t l1[kLanes], l2[kLanes], l3[kLanes];
        for (int j = 0; j < kLanes; ++j) {
            l1[j] = s1 * kPowers.p1[j + 1] % kM1;
            l2[j] = s2 * kPowers.p2[j + 1] % kM2;
            l3[j] = s3 * kPowers.p3[j + 1] % kM3;
        }
        for (; n - i >= kLanes; i += kLanes) {
            for (int j = 0; j < kLanes; ++j) out[i + j] = UniformOf(l1[j], l2[j], l3[j]);
            s1 = l1[kLanes - 1];
            s2 = l2[kLanes - 1];
            s3 = l3[kLanes - 1];
            for (int j = 0; j < kLanes; ++j) {
                l1[j] = l1[j] * kPowers.p1[kLanes] % kM1;
                l2[j] = l2[j] * kPowers.p2[kLanes] % kM2;
                l3[j] = l3[j] * kPowers.p3[kLanes] % kM3;
            }
        }
    }
    for (; i < n; ++i) out[i] = WichmannHillNext(&s1, &s2, &s3);
    *state = {s1, s2, s3};
}

}  // namespace kozeb
