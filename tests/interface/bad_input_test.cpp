// Every export built so far, fed bad counts and missing arrays: the status
// its contract names, and not one byte written to the caller's arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ko_zeb.h"

namespace {

constexpr int64_t kTooBig = int64_t{1} << 31;
constexpr int64_t kTooSmall = -(int64_t{1} << 31) - 1;

// Input and output arrays filled with a recognisable pattern.
struct Arrays {
    std::vector<double> in = std::vector<double>(256, 0.5);
    std::vector<double> out = std::vector<double>(256, -123.0);
    bool Untouched() const {
        return in == std::vector<double>(256, 0.5) && out == std::vector<double>(256, -123.0);
    }
};

// One count argument of one export: call(count, arrays, missing) runs the
// export with that count (other counts valid) and with both arrays missing
// when asked.
struct CountArgument {
    std::string name;
    std::function<errnum(int64_t, Arrays&, bool)> call;
    errnum forZero, forMinusOne;  // the routine's own statuses; 0 means it may succeed
    errnum forMissingArrays;
};

complexnum* Cx(std::vector<double>& v, bool missing) {
    return missing ? nullptr : reinterpret_cast<complexnum*>(v.data());
}
float* Fl(std::vector<double>& v, bool missing) { return missing ? nullptr : reinterpret_cast<float*>(v.data()); }
double* Db(std::vector<double>& v, bool missing) { return missing ? nullptr : v.data(); }

std::vector<CountArgument> Arguments() {
    std::vector<CountArgument> args = {
        {"DBLFFT", [](int64_t n, Arrays& a, bool m) { return DBLFFT(Db(a.in, m), n, Cx(a.out, m)); }, -20003, -20003, -20003},
        {"SGLFFT", [](int64_t n, Arrays& a, bool m) { return SGLFFT(Fl(a.in, m), n, Fl(a.out, m)); }, -20003, -20003, -20003},
        {"CDBFFT", [](int64_t n, Arrays& a, bool m) { return CDBFFT(Cx(a.in, m), n, Cx(a.out, m)); }, -20003, -20003, -20003},
        {"CSGFFT", [](int64_t n, Arrays& a, bool m) { return CSGFFT(Fl(a.in, m), n, Fl(a.out, m)); }, -20003, -20003, -20003},
        {"InvDBLFFT", [](int64_t n, Arrays& a, bool m) { return InvDBLFFT(Cx(a.in, m), n, Db(a.out, m)); }, -20003, -20003, -20003},
        {"InvSGLFFT", [](int64_t n, Arrays& a, bool m) { return InvSGLFFT(Fl(a.in, m), n, Fl(a.out, m)); }, -20003, -20003, -20003},
        {"InvCDBFFT", [](int64_t n, Arrays& a, bool m) { return InvCDBFFT(Cx(a.in, m), n, Cx(a.out, m)); }, -20003, -20003, -20003},
        {"InvCSGFFT", [](int64_t n, Arrays& a, bool m) { return InvCSGFFT(Fl(a.in, m), n, Fl(a.out, m)); }, -20003, -20003, -20003},
    };
    // The DZT routines range-test five counts: input length, rows, row length,
    // first bin and output length. Valid values: xlen 8, n 2, m 4, shift 1, outlen 4.
    struct Dzt {
        const char* name;
        std::function<errnum(Arrays&, bool, int64_t, int64_t, int64_t, int64_t, int64_t)> call;
    };
    const Dzt dzts[] = {
        {"DBLDZT", [](Arrays& a, bool m, int64_t xl, int64_t n, int64_t rl, int64_t s, int64_t ol) {
             return DBLDZT(Db(a.in, m), xl, n, rl, s, Cx(a.out, m), ol); }},
        {"SGLDZT", [](Arrays& a, bool m, int64_t xl, int64_t n, int64_t rl, int64_t s, int64_t ol) {
             return SGLDZT(Fl(a.in, m), xl, n, rl, s, Fl(a.out, m), ol); }},
        {"CDBDZT", [](Arrays& a, bool m, int64_t xl, int64_t n, int64_t rl, int64_t s, int64_t ol) {
             return CDBDZT(Cx(a.in, m), xl, n, rl, s, Cx(a.out, m), ol); }},
        {"CSGDZT", [](Arrays& a, bool m, int64_t xl, int64_t n, int64_t rl, int64_t s, int64_t ol) {
             return CSGDZT(Fl(a.in, m), xl, n, rl, s, Fl(a.out, m), ol); }},
    };
    for (const auto& d : dzts) {
        auto call = d.call;
        args.push_back({std::string(d.name) + " xlen", [call](int64_t v, Arrays& a, bool m) { return call(a, m, v, 2, 4, 1, 4); }, -20003, -20003, -20003});
        args.push_back({std::string(d.name) + " n", [call](int64_t v, Arrays& a, bool m) { return call(a, m, 8, v, 4, 1, 4); }, -20115, -20115, -20003});
        args.push_back({std::string(d.name) + " m", [call](int64_t v, Arrays& a, bool m) { return call(a, m, 8, 2, v, 1, 4); }, -20115, -20115, -20003});
        args.push_back({std::string(d.name) + " shift", [call](int64_t v, Arrays& a, bool m) { return call(a, m, 8, 2, 4, v, 4); }, 0, 0, -20003});
        args.push_back({std::string(d.name) + " outlen", [call](int64_t v, Arrays& a, bool m) { return call(a, m, 8, 2, 4, 1, v); }, 0, -20004, -20003});
    }
    return args;
}

TEST(BadInput, CountsOutsideTheRangeAndBelowOne) {
    for (const auto& arg : Arguments()) {
        for (int64_t count : {kTooBig, kTooSmall}) {
            Arrays a;
            EXPECT_EQ(arg.call(count, a, false), -20046) << arg.name << " count " << count;
            EXPECT_TRUE(a.Untouched()) << arg.name << " count " << count;
        }
        for (int64_t count : {int64_t{0}, int64_t{-1}}) {
            const errnum expected = count == 0 ? arg.forZero : arg.forMinusOne;
            Arrays a;
            EXPECT_EQ(arg.call(count, a, false), expected) << arg.name << " count " << count;
            if (expected != 0) {
                EXPECT_TRUE(a.Untouched()) << arg.name << " count " << count;
            }
        }
    }
}

TEST(BadInput, MissingArrays) {
    for (const auto& arg : Arguments()) {
        Arrays a;
        // a valid count (the shift and output length of the DZT rows stay valid)
        EXPECT_EQ(arg.call(4, a, true), arg.forMissingArrays) << arg.name;
    }
}

TEST(BadInput, RealTransformsRefuseTheirInputAsOutput) {
    std::vector<double> x(16, 1.0);
    const auto before = x;
    EXPECT_EQ(DBLFFT(x.data(), 4, reinterpret_cast<complexnum*>(x.data())), -20003);
    EXPECT_EQ(InvDBLFFT(reinterpret_cast<complexnum*>(x.data()), 4, x.data()), -20003);
    EXPECT_EQ(SGLFFT(reinterpret_cast<float*>(x.data()), 4, reinterpret_cast<float*>(x.data())), -20003);
    EXPECT_EQ(InvSGLFFT(reinterpret_cast<float*>(x.data()), 4, reinterpret_cast<float*>(x.data())), -20003);
    EXPECT_EQ(x, before);
}

TEST(BadInput, LargestValidCountsPassTheRangeTest) {
    // 2^31 - 1 and -2^31 fit: the routines' own tests answer.
    Arrays a;
    EXPECT_EQ(DBLFFT(a.in.data(), -(int64_t{1} << 31), reinterpret_cast<complexnum*>(a.out.data())), -20003);
    EXPECT_EQ(DBLDZT(a.in.data(), 8, 65536, 32768, 0, reinterpret_cast<complexnum*>(a.out.data()), 1), -20046)
        << "n*m = 2^31 does not fit";
    EXPECT_EQ(DBLDZT(a.in.data(), 8, 2, 4, -(int64_t{1} << 31), reinterpret_cast<complexnum*>(a.out.data()), 4), 0);
}

TEST(BadInput, ReleaseAndMessageRoutinesTakeAnything) {
    ZEBFree(nullptr);
    EXPECT_STREQ(GetAnalysisErrorString(INT32_MIN), "Unknown error number");
    EXPECT_STREQ(GetAnalysisErrorString(INT32_MAX), "Unknown error number");
}

}  // namespace
