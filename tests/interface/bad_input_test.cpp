// Every export that returns a status, fed counts outside the range, counts of
// 0 and -1, and each required array missing in turn: the status its contract
// names, and not one byte of the caller's arrays written, except the outputs
// that a routine's rule for errors clears.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ko_zeb.h"

namespace {

constexpr int64_t kTooBig = int64_t{1} << 31;
constexpr int64_t kTooSmall = -(int64_t{1} << 31) - 1;
constexpr errnum kMayPass = 1;  // the count is valid for the routine: it may compute and write

constexpr int kSlotCount = 5;
constexpr size_t kSlotBytes = 1024;  // room for every array of the valid counts below
constexpr unsigned char kSentinel = 0xA5;

// The pointer arguments of one call, each a sentinel-filled slot or missing,
// and its count arguments.
struct Args {
    void* slot[kSlotCount];
    std::vector<int64_t> count;

    template <class T>
    T* As(int i) const { return static_cast<T*>(slot[i]); }
    double* D(int i) const { return As<double>(i); }
    float* F(int i) const { return As<float>(i); }
    complexnum* C(int i) const { return As<complexnum>(i); }
    int32_t* I32(int i) const { return As<int32_t>(i); }
    int64_t* I64(int i) const { return As<int64_t>(i); }
};

// Bytes of a slot that the routine's rule for errors may set: to 0, or to NaN
// in elements of the given size.
struct Cleared {
    int slot;
    size_t bytes;
    size_t element;
};

struct Export {
    std::string name;
    std::function<errnum(const Args&)> call;
    int required;                      // slots 0 .. required-1 must be given; later slots are optional
    std::vector<int64_t> validCounts;  // one valid value per count argument
    // For each count argument, the routine's own status for 0 and for -1.
    std::vector<std::pair<errnum, errnum>> own;
    std::vector<Cleared> cleared = {};
};

class Slots {
public:
    Slots() { std::memset(bytes_, kSentinel, sizeof bytes_); }

    Args With(std::vector<int64_t> counts, int missing = -1) {
        Args a{{}, std::move(counts)};
        for (int i = 0; i < kSlotCount; ++i) a.slot[i] = i == missing ? nullptr : bytes_[i];
        return a;
    }

    // Empty when every byte is the sentinel, or, inside a cleared range, an
    // element of zeros or a NaN; else the first slot and byte that differ.
    std::string Changes(const std::vector<Cleared>& cleared) const {
        for (int s = 0; s < kSlotCount; ++s) {
            for (size_t b = 0; b < kSlotBytes; ++b) {
                if (bytes_[s][b] == kSentinel || MayClear(cleared, s, b)) continue;
                return "slot " + std::to_string(s) + " byte " + std::to_string(b);
            }
        }
        return "";
    }

private:
    bool MayClear(const std::vector<Cleared>& cleared, int s, size_t b) const {
        for (const Cleared& c : cleared) {
            if (c.slot != s || b >= c.bytes) continue;
            const unsigned char* e = bytes_[s] + b / c.element * c.element;
            bool zero = true;
            for (size_t i = 0; i < c.element; ++i) zero = zero && e[i] == 0;
            if (zero) return true;
            if (c.element == sizeof(double)) {
                double v;
                std::memcpy(&v, e, sizeof v);
                if (std::isnan(v)) return true;
            } else if (c.element == sizeof(float)) {
                float v;
                std::memcpy(&v, e, sizeof v);
                if (std::isnan(v)) return true;
            }
        }
        return false;
    }

    alignas(64) unsigned char bytes_[kSlotCount][kSlotBytes];
};

// The window routines of one element type (Elem: the sample type).
template <class Elem, class Real, class Properties>
void AddWindows(std::vector<Export>& rows, const std::string& prefix,
                errnum (*allWin)(Elem*, int64_t, intnum, intnum, intnum, Real),
                errnum (*allCosWin)(Elem*, int64_t, intnum, intnum), errnum (*gaussWin)(Elem*, int64_t, Real),
                errnum (*scaledWindow)(Elem*, int64_t, intnum, Properties*, Real)) {
    const std::pair<errnum, errnum> count = {-20003, -20003};
    rows.push_back({prefix + "AllWin",
                    [=](const Args& a) { return allWin(a.As<Elem>(0), a.count[0], 1, 0, 0, Real(0)); }, 1, {4},
                    {count}});
    rows.push_back({prefix + "AllCosWin", [=](const Args& a) { return allCosWin(a.As<Elem>(0), a.count[0], 1, 0); },
                    1, {4}, {count}});
    rows.push_back({prefix + "GaussWin", [=](const Args& a) { return gaussWin(a.As<Elem>(0), a.count[0], Real(0.2)); },
                    1, {4}, {count}});
    // the scaled road tests a negative count first (an empty cosine sum has
    // properties); the properties record is set to NaN on the errors after
    // the road is chosen
    rows.push_back({prefix + "ScaledWindow",
                    [=](const Args& a) {
                        return scaledWindow(a.As<Elem>(0), a.count[0], 1, a.As<Properties>(1), Real(0));
                    },
                    2, {4}, {{kMayPass, -20004}}, {{1, sizeof(Properties), sizeof(Real)}}});
}

std::vector<Export> Exports() {
    const std::pair<errnum, errnum> below1 = {-20003, -20003};
    const std::pair<errnum, errnum> below2 = {-20006, -20006};
    const std::pair<errnum, errnum> mayPass = {kMayPass, kMayPass};
    std::vector<Export> rows = {
        // platform FFTs: the complex ones work in place when out is NULL
        {"DBLFFT", [](const Args& a) { return DBLFFT(a.D(0), a.count[0], a.C(1)); }, 2, {4}, {below1}},
        {"SGLFFT", [](const Args& a) { return SGLFFT(a.F(0), a.count[0], a.F(1)); }, 2, {4}, {below1}},
        {"CDBFFT", [](const Args& a) { return CDBFFT(a.C(0), a.count[0], a.C(1)); }, 1, {4}, {below1}},
        {"CSGFFT", [](const Args& a) { return CSGFFT(a.F(0), a.count[0], a.F(1)); }, 1, {4}, {below1}},
        {"InvDBLFFT", [](const Args& a) { return InvDBLFFT(a.C(0), a.count[0], a.D(1)); }, 2, {4}, {below1}},
        {"InvSGLFFT", [](const Args& a) { return InvSGLFFT(a.F(0), a.count[0], a.F(1)); }, 2, {4}, {below1}},
        {"InvCDBFFT", [](const Args& a) { return InvCDBFFT(a.C(0), a.count[0], a.C(1)); }, 1, {4}, {below1}},
        {"InvCSGFFT", [](const Args& a) { return InvCSGFFT(a.F(0), a.count[0], a.F(1)); }, 1, {4}, {below1}},
        // the own FFT: an FFT size of 0 or less means the sample count
        {"FFTEx", [](const Args& a) { return FFTEx(a.D(0), a.count[0], a.count[1], nullptr, 0, a.C(1)); }, 2,
         {4, 4}, {below1, mayPass}},
        {"InvFFTEx", [](const Args& a) { return InvFFTEx(a.C(0), a.count[0], nullptr, 0, a.D(1)); }, 2, {4},
         {below1}},
        // waveforms
        {"SineWave", [](const Args& a) { return SineWave(a.count[0], a.D(0), a.D(1), 1, 0.1); }, 2, {4}, {below1}},
        {"SinePattern", [](const Args& a) { return SinePattern(a.count[0], a.D(0), 1, 0, 1); }, 1, {4}, {below1}},
        {"TriangleWave", [](const Args& a) { return TriangleWave(a.count[0], a.D(0), a.D(1), 1, 0.1); }, 2, {4},
         {below1}},
        {"SquareWave", [](const Args& a) { return SquareWave(a.count[0], a.D(0), a.D(1), 1, 0.1, 50); }, 2, {4},
         {below1}},
        {"Ramp", [](const Args& a) { return Ramp(a.count[0], a.D(0), 0, 1); }, 1, {4}, {below2}},
        {"RampWithRampType", [](const Args& a) { return RampWithRampType(a.count[0], 0, 0, a.D(0), 0, 1); }, 1,
         {4}, {below2}},
        {"Triangle", [](const Args& a) { return Triangle(a.count[0], a.D(0), 1); }, 1, {4}, {below2}},
        // noise
        {"GaussNoise", [](const Args& a) { return GaussNoise(a.count[0], 1, a.D(0), 1); }, 1, {4}, {below1}},
        {"UniformNoise", [](const Args& a) { return UniformNoise(a.count[0], 1, a.D(0)); }, 1, {4}, {below1}},
        {"WhiteNoise", [](const Args& a) { return WhiteNoise(a.count[0], 1, a.D(0), 1); }, 1, {4}, {below1}},
        // statistics: VarianceStdDev zeroes its outputs and Mode its count on an error
        {"Mean", [](const Args& a) { return Mean(a.D(0), a.count[0], a.D(1)); }, 2, {4}, {below1}},
        {"RMS", [](const Args& a) { return RMS(a.D(0), a.count[0], a.D(1)); }, 2, {4}, {below1}},
        {"Median", [](const Args& a) { return Median(a.D(0), a.count[0], a.D(1)); }, 2, {4}, {below1}},
        {"Mode", [](const Args& a) { return Mode(a.D(0), a.count[0], a.count[1], a.D(1), 8, a.I32(2)); }, 3,
         {4, 0}, {below1, mayPass}, {{2, sizeof(int32_t), sizeof(int32_t)}}},
        {"VarianceStdDev", [](const Args& a) { return VarianceStdDev(a.D(0), a.count[0], 0, a.D(1), a.D(2)); }, 1,
         {4}, {below1}, {{1, sizeof(double), sizeof(double)}, {2, sizeof(double), sizeof(double)}}},
        {"Histogram",
         [](const Args& a) { return Histogram(a.D(0), a.count[0], a.I64(1), a.D(2), a.count[1], 0, 1); }, 3,
         {4, 4}, {below1, below1}},
        {"MaxMin1D",
         [](const Args& a) { return MaxMin1D(a.D(0), a.count[0], a.D(1), a.I64(3), a.D(2), a.I64(4)); }, 3, {4},
         {below1}},
        // complex matrices (2-by-2); a count of 0 makes an empty product
        {"CxGenInvMatrix", [](const Args& a) { return CxGenInvMatrix(a.C(0), a.count[0], 0, a.C(1)); }, 1, {2},
         {below1}},
        {"CxMatrixMul",
         [](const Args& a) {
             return CxMatrixMul(a.C(0), a.C(1), a.count[0], a.count[1], a.count[2], a.C(2));
         },
         3, {2, 2, 2}, {{kMayPass, -20004}, {kMayPass, -20004}, {kMayPass, -20004}}},
        {"blas_zgemm",
         [](const Args& a) {
             return blas_zgemm(a.C(0), a.count[0], a.count[1], 0, a.C(1), a.count[2], a.count[3], 0, a.C(2),
                               a.count[4], a.count[5], 1, 0, 0, 0);
         },
         3, {2, 2, 2, 2, 2, 2},
         // an empty or mismatched operand leaves C alone; a C too small for the product is refused
         {mayPass, mayPass, mayPass, mayPass, {-20058, -20058}, {-20058, -20058}}},
        // scaling, splines and calculus: QScale1D and Integrate work in place
        // when their output is NULL, Differentiate too; Differentiate clears its
        // output on an error
        {"QScale1D", [](const Args& a) { return QScale1D(a.D(0), a.count[0], a.D(2), a.D(1)); }, 2, {4}, {below1}},
        {"Spline", [](const Args& a) { return Spline(a.D(0), a.D(1), a.count[0], a.D(2), 0, 0); }, 3, {4},
         {below1}},
        {"SpInterp", [](const Args& a) { return SpInterp(a.D(0), a.D(1), a.D(2), a.count[0], a.D(3), 0); }, 4,
         {4}, {below1}},
        {"Integrate", [](const Args& a) { return Integrate(a.D(0), a.count[0], 0, a.D(1), 1); }, 1, {4},
         {below1}},
        {"Differentiate",
         [](const Args& a) {
             return Differentiate(a.D(0), a.count[0], 0, a.D(1), a.count[1], a.D(2), a.count[2], a.D(3), 1);
         },
         3, {4, 1, 1}, {below1, mayPass, mayPass}, {{3, 4 * sizeof(double), sizeof(double)}}},
    };
    // The DZT routines: input length, rows, row length, first bin, output length.
    using Dzt = std::function<errnum(const Args&, const std::vector<int64_t>&)>;
    const std::pair<std::string, Dzt> dzts[] = {
        {"DBLDZT", [](const Args& a, const auto& c) { return DBLDZT(a.D(0), c[0], c[1], c[2], c[3], a.C(1), c[4]); }},
        {"SGLDZT", [](const Args& a, const auto& c) { return SGLDZT(a.F(0), c[0], c[1], c[2], c[3], a.F(1), c[4]); }},
        {"CDBDZT", [](const Args& a, const auto& c) { return CDBDZT(a.C(0), c[0], c[1], c[2], c[3], a.C(1), c[4]); }},
        {"CSGDZT", [](const Args& a, const auto& c) { return CSGDZT(a.F(0), c[0], c[1], c[2], c[3], a.F(1), c[4]); }},
    };
    for (const auto& [name, dzt] : dzts) {
        rows.push_back({name, [dzt = dzt](const Args& a) { return dzt(a, a.count); }, 2, {8, 2, 4, 1, 4},
                        {below1, {-20115, -20115}, {-20115, -20115}, mayPass, {kMayPass, -20004}}});
    }
    AddWindows<double, double, WindowProperties>(rows, "DBL", DBLAllWin, DBLAllCosWin, DBLGaussWin, DBLScaledWindow);
    AddWindows<float, float, SGLWindowProperties>(rows, "SGL", SGLAllWin, SGLAllCosWin, SGLGaussWin, SGLScaledWindow);
    AddWindows<complexnum, double, WindowProperties>(rows, "CDB", CDBAllWin, CDBAllCosWin, CDBGaussWin,
                                                     CDBScaledWindow);
    AddWindows<float, float, SGLWindowProperties>(rows, "CSG", CSGAllWin, CSGAllCosWin, CSGGaussWin, CSGScaledWindow);
    return rows;
}

TEST(BadInput, EveryStatusExportIsInTheTable) {
    // 59 exports, less the four that return no status: CreateFFTTable,
    // DestroyFFTTable, ZEBFree and GetAnalysisErrorString.
    EXPECT_EQ(Exports().size(), 55u);
}

TEST(BadInput, CountsOutsideTheRangeAndBelowOne) {
    for (const Export& e : Exports()) {
        ASSERT_EQ(e.own.size(), e.validCounts.size()) << e.name;
        for (size_t j = 0; j < e.validCounts.size(); ++j) {
            for (int64_t value : {kTooBig, kTooSmall, int64_t{0}, int64_t{-1}}) {
                std::vector<int64_t> counts = e.validCounts;
                counts[j] = value;
                const errnum expected =
                    value == 0 ? e.own[j].first : value == -1 ? e.own[j].second : errnum{-20046};
                Slots slots;
                const errnum status = e.call(slots.With(counts));
                const std::string where = e.name + " count " + std::to_string(j) + " = " + std::to_string(value);
                if (expected == kMayPass) {
                    EXPECT_GE(status, 0) << where;
                    continue;
                }
                EXPECT_EQ(status, expected) << where;
                EXPECT_EQ(slots.Changes(e.cleared), "") << where;
            }
        }
    }
}

TEST(BadInput, MissingArraysOneAtATime) {
    for (const Export& e : Exports()) {
        for (int missing = 0; missing < e.required; ++missing) {
            Slots slots;
            const std::string where = e.name + " without slot " + std::to_string(missing);
            EXPECT_EQ(e.call(slots.With(e.validCounts, missing)), -20003) << where;
            EXPECT_EQ(slots.Changes(e.cleared), "") << where;
        }
    }
}

TEST(BadInput, EmptyArraysMayBeNull) {
    int32_t count = -1;
    double mean = 0;
    EXPECT_EQ(Mean(nullptr, 0, &mean), -20003);
    EXPECT_EQ(Mode(nullptr, 0, 0, nullptr, 0, &count), -20003);
    EXPECT_EQ(count, 0);
    const double x[] = {1, 2, 2, 3, 3};
    EXPECT_EQ(Mode(x, 5, 0, nullptr, 0, &count), -20170) << "a list of capacity 0 may be NULL";
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Histogram(nullptr, 0, nullptr, nullptr, 0, 1, 0), -20003);
    EXPECT_EQ(Histogram(nullptr, 0, nullptr, nullptr, 3, 1, 0), -20003);
    std::vector<int64_t> counts(3, -5);
    std::vector<double> centres(3, -5);
    EXPECT_EQ(Histogram(nullptr, 0, counts.data(), centres.data(), 3, 1, 0), -20101) << "lo > hi, even with n 0";
    EXPECT_EQ(Ramp(0, nullptr, 0, 1), -20006);
    EXPECT_EQ(GaussNoise(0, 1, nullptr, 1), -20003);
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
    std::vector<double> in(256, 0.5), out(256, -123.0);
    EXPECT_EQ(DBLFFT(in.data(), -(int64_t{1} << 31), reinterpret_cast<complexnum*>(out.data())), -20003);
    EXPECT_EQ(DBLDZT(in.data(), 8, 65536, 32768, 0, reinterpret_cast<complexnum*>(out.data()), 1), -20046)
        << "n*m = 2^31 does not fit";
    EXPECT_EQ(DBLDZT(in.data(), 8, 2, 4, -(int64_t{1} << 31), reinterpret_cast<complexnum*>(out.data()), 4), 0);
}

TEST(BadInput, RoutinesWithoutStatus) {
    EXPECT_EQ(CreateFFTTable(0), nullptr);
    EXPECT_EQ(CreateFFTTable(-1), nullptr);
    EXPECT_EQ(CreateFFTTable(kTooBig), nullptr);
    EXPECT_EQ(CreateFFTTable(kTooSmall), nullptr);
    DestroyFFTTable(nullptr);
    ZEBFree(nullptr);
    EXPECT_STREQ(GetAnalysisErrorString(INT32_MIN), "Unknown error number");
    EXPECT_STREQ(GetAnalysisErrorString(INT32_MAX), "Unknown error number");
}

}  // namespace
