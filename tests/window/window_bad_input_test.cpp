// Statuses of the window exports for counts out of range, invalid type codes
// on each road, forms that a type refuses, and missing arrays; on every
// failure the caller's samples are unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "window_api.h"

namespace kozeb_test {
namespace {

constexpr int64_t kTooBig = int64_t{1} << 31;
constexpr int64_t kTooSmall = -(int64_t{1} << 31) - 1;

template <class Api>
class WindowBadInput : public ::testing::Test {};
TYPED_TEST_SUITE(WindowBadInput, WindowApis);

// One call of an export: its count, type, flags and parameter, and the status
// it must return.
struct BadCall {
    const char* what;
    enum Export { kAllWin, kAllCosWin, kGaussWin, kScaled } which;
    int64_t n;
    intnum type, scaled, symmetric;
    double param;
    errnum status;
};

const BadCall kBadCalls[] = {
    // count range first, before any other test
    {"AllWin 2^31", BadCall::kAllWin, kTooBig, 1, 1, 1, 0, -20046},
    {"AllWin below -2^31", BadCall::kAllWin, kTooSmall, 0, 0, 0, 0, -20046},
    {"AllCosWin 2^31", BadCall::kAllCosWin, kTooBig, 77, 0, 0, 0, -20046},
    {"GaussWin 2^31", BadCall::kGaussWin, kTooBig, 0, 0, 0, 0.2, -20046},
    {"Scaled 2^31", BadCall::kScaled, kTooBig, 77, 0, 0, 0, -20046},
    {"Scaled below -2^31", BadCall::kScaled, kTooSmall, 1, 0, 0, 0, -20046},
    // the largest count passes the range test
    {"AllWin 2^31-1 type 0", BadCall::kAllWin, kTooBig - 1, 0, 0, 0, 0, 0},
    {"AllCosWin 2^31-1 type 10", BadCall::kAllCosWin, kTooBig - 1, 10, 0, 0, 0, -20061},
    {"Scaled 2^31-1 type 12", BadCall::kScaled, kTooBig - 1, 12, 0, 0, 0, -20061},
    // scaled and symmetric together, whatever the type, count or parameter
    {"scaled and symmetric", BadCall::kAllWin, 8, 1, 1, 1, 0, -20061},
    {"scaled and symmetric, n -5", BadCall::kAllWin, -5, 77, 1, 1, NAN, -20061},
    // periodic road: type 0 does not look at n; other codes
    {"type 0 n 0", BadCall::kAllWin, 0, 0, 0, 0, 0, 0},
    {"type 0 n -5", BadCall::kAllWin, -5, 0, 0, 0, 0, 0},
    {"type 10", BadCall::kAllWin, 8, 10, 0, 0, 0, -20061},
    {"type 63 n 0", BadCall::kAllWin, 0, 63, 0, 0, 0, -20061},
    {"type -1", BadCall::kAllWin, 8, -1, 0, 0, 0, -20061},
    {"type 66", BadCall::kAllWin, 8, 66, 0, 0, 0, -20061},
    {"Hann n 0", BadCall::kAllWin, 0, 1, 0, 0, 0, -20003},
    {"Kaiser n -1", BadCall::kAllWin, -1, 60, 0, 0, 0, -20003},
    {"Dolph-Chebyshev n 0", BadCall::kAllWin, 0, 61, 0, 0, 0, -20003},
    {"exponential n 1", BadCall::kAllWin, 1, 65, 0, 0, -1, -20006},
    {"exponential final -1", BadCall::kAllWin, 8, 65, 0, 0, -1, -20027},
    {"force n 1", BadCall::kAllWin, 1, 64, 0, 0, 50, -20006},
    // symmetric road: count first, then memory, then the type
    {"symmetric n -5", BadCall::kAllWin, -5, 0, 0, 1, 0, -20003},
    {"symmetric n 0 unknown type", BadCall::kAllWin, 0, 10, 0, 1, 0, -20003},
    {"symmetric tapered cosine", BadCall::kAllWin, 8, 12, 0, 1, 0.5, -20061},
    {"symmetric force", BadCall::kAllWin, 8, 64, 0, 1, 50, -20061},
    {"symmetric exponential", BadCall::kAllWin, 8, 65, 0, 1, 0.1, -20061},
    {"symmetric type 63", BadCall::kAllWin, 8, 63, 0, 1, 0, -20061},
    // scaled road: n < 0 first
    {"scaled n -5", BadCall::kAllWin, -5, 1, 1, 0, 0, -20004},
    {"scaled n -5 unknown", BadCall::kScaled, -5, 77, 0, 0, 0, -20004},
    {"scaled tapered cosine", BadCall::kScaled, 8, 12, 0, 0, 0.5, -20061},
    {"scaled force", BadCall::kAllWin, 8, 64, 1, 0, 50, -20061},
    {"scaled exponential", BadCall::kScaled, 8, 65, 0, 0, 0.1, -20061},
    {"scaled type 35", BadCall::kScaled, 8, 35, 0, 0, 0, -20061},
    {"scaled triangle n 0", BadCall::kScaled, 0, 30, 0, 0, 0, -20003},
    // cosine sums only
    {"AllCosWin n 0", BadCall::kAllCosWin, 0, 77, 0, 0, 0, -20003},
    {"AllCosWin tapered cosine", BadCall::kAllCosWin, 8, 12, 0, 0, 0, -20061},
    {"AllCosWin type 10", BadCall::kAllCosWin, 8, 10, 1, 0, 0, -20061},
    {"GaussWin n 0", BadCall::kGaussWin, 0, 0, 0, 0, 0.2, -20003},
};

TYPED_TEST(WindowBadInput, StatusesInTheOrderOfTests) {
    using R = typename TypeParam::Real;
    for (const auto& c : kBadCalls) {
        auto x = Ones<TypeParam>(8);
        const auto before = x;
        typename TypeParam::Properties props{R(-1), R(-1)};
        const R p = static_cast<R>(c.param);
        errnum status = 1;
        switch (c.which) {
            case BadCall::kAllWin: status = TypeParam::AllWin(x.data(), c.n, c.type, c.scaled, c.symmetric, p); break;
            case BadCall::kAllCosWin: status = TypeParam::AllCosWin(x.data(), c.n, c.type, c.scaled); break;
            case BadCall::kGaussWin: status = TypeParam::GaussWin(x.data(), c.n, p); break;
            case BadCall::kScaled: status = TypeParam::ScaledWindow(x.data(), c.n, c.type, &props, p); break;
        }
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(x, before) << c.what;
        if (c.which == BadCall::kScaled && c.status != 0) {
            // the record is left alone before the road is chosen, NaN after
            const bool early = c.status == -20046 || c.status == -20004;
            EXPECT_EQ(early, props.enbw == R(-1)) << c.what;
            EXPECT_EQ(early, !std::isnan(props.coherentGain) && props.coherentGain == R(-1)) << c.what;
        }
    }
}

TYPED_TEST(WindowBadInput, MissingArrays) {
    using R = typename TypeParam::Real;
    typename TypeParam::Properties props{R(-1), R(-1)};
    EXPECT_EQ(TypeParam::AllWin(nullptr, 4, 1, 0, 0, R(0)), -20003);
    EXPECT_EQ(TypeParam::AllCosWin(nullptr, 4, 1, 0), -20003);
    EXPECT_EQ(TypeParam::GaussWin(nullptr, 4, R(0.2)), -20003);
    EXPECT_EQ(TypeParam::ScaledWindow(nullptr, 4, 1, &props, R(0)), -20003);
    EXPECT_EQ(props.enbw, R(-1));
    auto x = Ones<TypeParam>(4);
    const auto before = x;
    EXPECT_EQ(TypeParam::ScaledWindow(x.data(), 4, 1, nullptr, R(0)), -20003);
    EXPECT_EQ(x, before);
    // nothing to touch: the counts decide
    EXPECT_EQ(TypeParam::AllWin(nullptr, 0, 0, 0, 0, R(0)), 0);
    EXPECT_EQ(TypeParam::AllCosWin(nullptr, 0, 1, 0), -20003);
}

}  // namespace
}  // namespace kozeb_test
