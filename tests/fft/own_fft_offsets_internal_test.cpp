// Element offsets beyond 2^31 doubles: passes address such positions exactly
// (offsets are 64-bit). The arrays are sparse reservations of which only the
// touched pages ever get memory.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>

#include "fft/engine/fft_plan.h"

namespace {

using kozeb::fft::Index;

class SparseDoubles {
public:
    explicit SparseDoubles(Index count) : bytes_(static_cast<size_t>(count) * sizeof(double)) {
        void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        data_ = p == MAP_FAILED ? nullptr : static_cast<double*>(p);
    }
    ~SparseDoubles() {
        if (data_) munmap(data_, bytes_);
    }
    double* get() const { return data_; }

private:
    size_t bytes_;
    double* data_;
};

constexpr Index kTwoTo31 = Index{1} << 31;

TEST(OwnFftOffsets, LeafPassReadsPastTwoToThe31) {
    SparseDoubles in(kTwoTo31 + 1);
    if (!in.get()) GTEST_SKIP() << "no sparse reservation of 16 GiB here";
    in.get()[0] = 3.0;
    in.get()[kTwoTo31] = 1.0;
    double out[2] = {0, 0};
    kozeb::fft::FFTStage stage{};
    stage.factor = 2;
    kozeb::fft::RealLeafTable[2](&stage, in.get(), out, kTwoTo31, 1, 1);
    EXPECT_EQ(out[0], 4.0);
    EXPECT_EQ(out[1], 2.0);
}

TEST(OwnFftOffsets, TwiddlePassWritesPastTwoToThe31) {
    // Radix 2 over two groups of stride 2^30: the elements of group 1 lie at
    // 2^30 and 2^30 + 2^31.
    const Index stride = Index{1} << 30;
    SparseDoubles re(3 * stride + 1), im(3 * stride + 1);
    if (!re.get() || !im.get()) GTEST_SKIP() << "no sparse reservation of 24 GiB here";
    double cosTw[1] = {0.0}, sinTw[1] = {-1.0};  // e^(-2 pi i / 4)
    kozeb::fft::FFTStage stage{};
    stage.factor = 2;
    stage.twiddleCos = cosTw;
    stage.twiddleSin = sinTw;
    double* r = re.get();
    double* i = im.get();
    // The sub-spectra of x = (1, 3, 2, 4): Y0 = DFT(1, 2) = (3, -1) and
    // Y1 = DFT(3, 4) = (7, -1), at positions (i * 2 + k) * stride.
    r[0] = 3.0, r[stride] = -1.0, r[2 * stride] = 7.0, r[3 * stride] = -1.0;
    i[0] = i[stride] = i[2 * stride] = i[3 * stride] = 0.0;
    kozeb::fft::CxTwiddleTable[2](&stage, r, i, stride, 2);
    // DFT of (1, 3, 2, 4): 10, -1+1i, -4, -1-1i.
    EXPECT_EQ(r[0], 10.0);
    EXPECT_EQ(r[stride], -1.0);
    EXPECT_EQ(i[stride], 1.0);
    EXPECT_EQ(r[2 * stride], -4.0);
    EXPECT_EQ(r[3 * stride], -1.0);
    EXPECT_EQ(i[3 * stride], -1.0);
}

}  // namespace
