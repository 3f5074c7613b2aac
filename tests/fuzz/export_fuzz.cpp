// Calls the exported routines with hostile arguments drawn from a byte
// string: missing arrays, counts at the 32-bit edges, NaN and infinite
// values, out-of-range selectors, outputs that alias inputs. A call may fail
// with any status; it must not crash, leak or touch memory it was not given
// (checked by the sanitizers the driver is built with).
//
// The arguments follow each routine's parameter types. Arrays are given room
// for every count the driver draws below kMaxCount; a count that fits 32 bits
// but exceeds that goes with missing arrays only, as a caller could not
// otherwise keep its promise of the array lengths.
#include "export_fuzz.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "ko_zeb.h"

namespace {

constexpr int64_t kMaxCount = 40;
constexpr size_t kRoom = 8192;  // elements of every array handed to a routine

// Reads the byte string; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint64_t Word() {
        uint64_t w = 0;
        for (int i = 0; i < 8; ++i) w = (w << 8) | Byte();
        return w;
    }
    template <class T, size_t N>
    T Pick(const T (&values)[N]) { return values[Byte() % N]; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// What the arguments of one call have in common.
struct Call {
    bool hugeCount = false;  // a count in range but beyond the arrays' room
    std::vector<std::shared_ptr<void>> keep;
    std::vector<void*> recent;  // earlier arrays, for aliasing
};

double DrawDouble(Bytes& b) {
    static const double kValues[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 1e-3, 1e3, 1e308, -1e308,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::denorm_min(),
                                     std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::epsilon(), 4294967296.0, -2147483649.0, 100.0,
                                     120.0, 0.25, 44100.0, 3.0};
    const uint8_t kind = b.Byte();
    if (kind < 96) return b.Pick(kValues);
    if (kind < 200) return (static_cast<double>(static_cast<int16_t>(b.Word() & 0xffff))) / 64.0;
    uint64_t bits = b.Word();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

int64_t DrawCount(Bytes& b, Call& call) {
    static const int64_t kEdges[] = {-1,
                                     -2,
                                     0,
                                     1,
                                     INT32_MAX,
                                     static_cast<int64_t>(INT32_MAX) + 1,
                                     INT32_MIN,
                                     static_cast<int64_t>(INT32_MIN) - 1,
                                     INT64_MAX,
                                     INT64_MIN,
                                     static_cast<int64_t>(1) << 32,
                                     (static_cast<int64_t>(1) << 32) + 3,
                                     1 << 20,
                                     kMaxCount};
    const uint8_t kind = b.Byte();
    int64_t n = kind < 200 ? static_cast<int64_t>(b.Byte() % (kMaxCount + 1)) : b.Pick(kEdges);
    if (n > kMaxCount && n <= INT32_MAX) call.hugeCount = true;
    return n;
}

// A plan length: as drawn, except that a length in range but beyond the
// driver's room becomes a prime of some thousands (a plan for two billion
// points is a valid request that takes minutes and gigabytes).
int64_t PlanLength(int64_t n) { return n > kMaxCount && n <= INT32_MAX ? 4099 : n; }

int32_t DrawInt(Bytes& b) {
    static const int32_t kEdges[] = {INT32_MIN, INT32_MIN + 1, -1000, -1, 0, 1, 2, 1000, 1 << 20, INT32_MAX - 1,
                                     INT32_MAX};
    const uint8_t kind = b.Byte();
    return kind < 210 ? static_cast<int32_t>(b.Byte() % 20) - 3 : b.Pick(kEdges);
}

// Array contents.
void Fill(Bytes& b, double* p, size_t n) {
    for (size_t i = 0; i < n; ++i) p[i] = i < 64 ? DrawDouble(b) : std::sin(0.1 * static_cast<double>(i));
}
void Fill(Bytes& b, float* p, size_t n) {
    std::vector<double> d(n);
    Fill(b, d.data(), n);
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<float>(d[i]);
}
void Fill(Bytes& b, complexnum* p, size_t n) { Fill(b, reinterpret_cast<double*>(p), 2 * n); }
void Fill(Bytes& b, WindowProperties* p, size_t n) { Fill(b, reinterpret_cast<double*>(p), 2 * n); }
void Fill(Bytes& b, SGLWindowProperties* p, size_t n) { Fill(b, reinterpret_cast<float*>(p), 2 * n); }
void Fill(Bytes& b, ToneSearchRange* p, size_t n) { Fill(b, reinterpret_cast<double*>(p), 2 * n); }
// In/out counts and positions start small (a running state the caller kept).
void Fill(Bytes& b, int32_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) p[i] = i == 0 ? DrawInt(b) : 0;
}
// Logic states (mostly 0 and 1) and their time stamps (mostly ascending).
void Fill(Bytes& b, uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) p[i] = i < 64 ? (b.Byte() < 240 ? b.Byte() & 1 : b.Byte()) : (i / 3) & 1;
}
void Fill(Bytes& b, uint32_t* p, size_t n) {
    uint32_t t = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kind = i < 64 ? b.Byte() : 0;
        t = kind < 220 ? t + 1 + kind % 7 : static_cast<uint32_t>(b.Word());
        p[i] = t;
    }
}
// Every int64_t array the routines take is an output, or a count that must
// match the arrays passed beside it (zero with missing arrays).
void Fill(Bytes&, int64_t* p, size_t n) { std::memset(p, 0, n * sizeof *p); }

// One argument of type T: drawn first (in parameter order), then bound once
// every count of the call is known.
template <class T, class Enable = void>
struct Arg;

template <>
struct Arg<int64_t> {
    int64_t value = 0;
    void Draw(Bytes& b, Call& call) { value = DrawCount(b, call); }
    void Bind(Bytes&, Call&) {}
    int64_t Get() const { return value; }
    void Release() {}
};

template <>
struct Arg<int32_t> {
    int32_t value = 0;
    void Draw(Bytes& b, Call&) { value = DrawInt(b); }
    void Bind(Bytes&, Call&) {}
    int32_t Get() const { return value; }
    void Release() {}
};

template <>
struct Arg<uint8_t> {
    uint8_t value = 0;
    void Draw(Bytes& b, Call&) { value = b.Byte() < 200 ? b.Byte() & 1 : b.Byte(); }
    void Bind(Bytes&, Call&) {}
    uint8_t Get() const { return value; }
    void Release() {}
};

template <>
struct Arg<double> {
    double value = 0;
    void Draw(Bytes& b, Call&) { value = DrawDouble(b); }
    void Bind(Bytes&, Call&) {}
    double Get() const { return value; }
    void Release() {}
};

template <>
struct Arg<float> {
    float value = 0;
    void Draw(Bytes& b, Call&) { value = static_cast<float>(DrawDouble(b)); }
    void Bind(Bytes&, Call&) {}
    float Get() const { return value; }
    void Release() {}
};

// An array (or a single result) of plain values.
template <class E>
struct Arg<E*, std::enable_if_t<!std::is_same_v<std::remove_const_t<E>, FFTTable> &&
                                !std::is_same_v<std::remove_const_t<E>, ResampleState> &&
                                !std::is_pointer_v<E> && !std::is_void_v<E>>> {
    using Value = std::remove_const_t<E>;
    Value* pointer = nullptr;
    uint8_t kind = 0;
    void Draw(Bytes& b, Call&) { kind = b.Byte(); }
    void Bind(Bytes& b, Call& call) {
        if (call.hugeCount || kind < 20) return;  // missing
        if (kind < 32 && !call.recent.empty()) {
            // The same memory as an earlier array (an output written over an input).
            pointer = static_cast<Value*>(call.recent[kind % call.recent.size()]);
            return;
        }
        std::shared_ptr<Value> block(new Value[kRoom], std::default_delete<Value[]>());
        Fill(b, block.get(), kRoom);
        pointer = block.get();
        call.keep.push_back(block);
        call.recent.push_back(pointer);
    }
    E* Get() const { return pointer; }
    void Release() {}
};

// A slot for an array the library hands out (NULL the first time), or none.
template <>
struct Arg<double**> {
    double* slot = nullptr;
    bool missing = false;
    void Draw(Bytes& b, Call&) { missing = b.Byte() < 24; }
    void Bind(Bytes&, Call&) {}
    double** Get() { return missing ? nullptr : &slot; }
    void Release() {
        ZEBFree(slot);
        slot = nullptr;
    }
};

// A plan of the library's own FFT, possibly of another length than the call's.
template <>
struct Arg<FFTTable*> {
    FFTTable* table = nullptr;
    int64_t n = 0;
    bool missing = true;
    void Draw(Bytes& b, Call&) {
        missing = b.Byte() < 100;
        Call scratch;
        n = DrawCount(b, scratch);
    }
    void Bind(Bytes&, Call&) {
        if (!missing) table = CreateFFTTable(PlanLength(n));
    }
    FFTTable* Get() const { return table; }
    void Release() { DestroyFFTTable(table); }
};

// Resampling filter settings. A cutoff just below 0.49 with adaptToSpacing,
// or an attenuation of some hundreds of dB, asks for a filter of up to two
// billion taps: valid, but minutes and gigabytes, so such values are left out.
void DrawResampleSettings(Bytes& b, int32_t* keep, int32_t* adapt, double* attenuation, double* cutoff) {
    static const double kAttenuations[] = {std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           -1.0, 0.0, 20.0, 48.0, 60.0, 120.0, 150.0, 1e308, -1e308};
    static const double kCutoffs[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      -1.0, -0.0, 0.0, 0.05, 0.25, 0.4, 0.4536, 0.49, 0.5, 1e308,
                                      std::numeric_limits<double>::denorm_min()};
    *keep = DrawInt(b);
    *adapt = DrawInt(b);
    *attenuation = b.Pick(kAttenuations);
    *cutoff = b.Pick(kCutoffs);
}

// A resampling stream made with hostile settings (NULL where they fail).
template <>
struct Arg<ResampleState*> {
    ResampleState* state = nullptr;
    void Draw(Bytes& b, Call&) {
        if (b.Byte() < 40) return;
        Call scratch;
        const int64_t channels = DrawCount(b, scratch);
        int32_t keep, adapt;
        double attenuation, cutoff;
        DrawResampleSettings(b, &keep, &adapt, &attenuation, &cutoff);
        // Streams with many channels would need arrays beyond the driver's room.
        if (channels > 4 && channels <= INT32_MAX) return;
        state = CreateResampleState(channels, keep, adapt, attenuation, cutoff);
    }
    void Bind(Bytes&, Call&) {}
    ResampleState* Get() const { return state; }
    void Release() { DestroyResampleState(state, nullptr, nullptr); }
};

// The only untyped block the library takes is one it handed out: NULL here.
template <>
struct Arg<void*> {
    void Draw(Bytes&, Call&) {}
    void Bind(Bytes&, Call&) {}
    void* Get() const { return nullptr; }
    void Release() {}
};

// What a call returns: a status, a message, or an object released at once.
template <class R>
void Finish(R) {}
inline void Finish(const char* text) {
    if (text == nullptr) __builtin_trap();
    volatile size_t length = std::strlen(text);
    (void)length;
}
inline void Finish(FFTTable* table) { DestroyFFTTable(table); }
inline void Finish(ResampleState* state) {
    ResetResampleState(state);
    DestroyResampleState(state, nullptr, nullptr);
}

template <class R, class... A, size_t... I>
void Invoke(R (*fn)(A...), Bytes& b, std::index_sequence<I...>) {
    Call call;
    std::tuple<Arg<std::remove_const_t<A>>...> args;
    (std::get<I>(args).Draw(b, call), ...);
    (std::get<I>(args).Bind(b, call), ...);
    if constexpr (std::is_void_v<R>) {
        fn(std::get<I>(args).Get()...);
    } else {
        Finish(fn(std::get<I>(args).Get()...));
    }
    (std::get<I>(args).Release(), ...);
}

template <class R, class... A>
void Fuzz(R (*fn)(A...), Bytes& b) {
    Invoke(fn, b, std::index_sequence_for<A...>{});
}

// The history of SpectralAverage holds `averages` spectra: the caller's
// promise of its length is kept by bounding that count to the room.
errnum SpectralAverageInRoom(floatnum* spec, int64_t n, intnum reset, intnum mode, floatnum* history,
                             int32_t averages, int32_t* count, int32_t* index, floatnum* out) {
    if (averages > static_cast<int32_t>(kRoom / kMaxCount)) averages = static_cast<int32_t>(kRoom / kMaxCount);
    return SpectralAverage(spec, n, reset, mode, history, averages, count, index, out);
}

FFTTable* CreateFFTTableInReach(int64_t n) { return CreateFFTTable(PlanLength(n)); }

void CreateResampleStateInReach(Bytes& b) {
    Call scratch;
    const int64_t channels = DrawCount(b, scratch);
    int32_t keep, adapt;
    double attenuation, cutoff;
    DrawResampleSettings(b, &keep, &adapt, &attenuation, &cutoff);
    Finish(CreateResampleState(channels, keep, adapt, attenuation, cutoff));
}

// Butterworth and elliptic filters of two billion sections on a record that
// NaN or infinite values keep from settling run for minutes: the order is
// bounded to a million.
int32_t OrderInReach(int32_t order) { return order > (1 << 20) ? (1 << 20) : order; }
errnum BwLowpassInReach(floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc) {
    return Bw_LPF(x, n, OrderInReach(order), y, fs, fc);
}
errnum ElpLowpassInReach(floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc,
                         floatnum rippleDB, floatnum attenuationDB) {
    return Elp_LPF(x, n, OrderInReach(order), y, fs, fc, rippleDB, attenuationDB);
}

// DestroyFFTTable, DestroyResampleState and ResetResampleState take only what
// the library handed out; they are called by the arguments above.
#define KOZEB_FUZZ(name) {#name, [](Bytes& b) { Fuzz(name, b); }}
#define KOZEB_FUZZ_BY_OTHERS(name) {#name, nullptr}

struct Entry {
    const char* name;
    void (*run)(Bytes&);
};

const Entry kEntries[] = {
    KOZEB_FUZZ(GetAnalysisErrorString),
    KOZEB_FUZZ(ZEBFree),
    KOZEB_FUZZ(DBLFFT),
    KOZEB_FUZZ(SGLFFT),
    KOZEB_FUZZ(CDBFFT),
    KOZEB_FUZZ(CSGFFT),
    KOZEB_FUZZ(InvDBLFFT),
    KOZEB_FUZZ(InvSGLFFT),
    KOZEB_FUZZ(InvCDBFFT),
    KOZEB_FUZZ(InvCSGFFT),
    {"CreateFFTTable", [](Bytes& b) { Fuzz(CreateFFTTableInReach, b); }},
    KOZEB_FUZZ_BY_OTHERS(DestroyFFTTable),
    KOZEB_FUZZ(FFTEx),
    KOZEB_FUZZ(InvFFTEx),
    KOZEB_FUZZ(DBLDZT),
    KOZEB_FUZZ(SGLDZT),
    KOZEB_FUZZ(CDBDZT),
    KOZEB_FUZZ(CSGDZT),
    KOZEB_FUZZ(SineWave),
    KOZEB_FUZZ(SinePattern),
    KOZEB_FUZZ(TriangleWave),
    KOZEB_FUZZ(SquareWave),
    KOZEB_FUZZ(Ramp),
    KOZEB_FUZZ(RampWithRampType),
    KOZEB_FUZZ(Triangle),
    KOZEB_FUZZ(GaussNoise),
    KOZEB_FUZZ(UniformNoise),
    KOZEB_FUZZ(WhiteNoise),
    KOZEB_FUZZ(Mean),
    KOZEB_FUZZ(RMS),
    KOZEB_FUZZ(Median),
    KOZEB_FUZZ(Mode),
    KOZEB_FUZZ(VarianceStdDev),
    KOZEB_FUZZ(Histogram),
    KOZEB_FUZZ(MaxMin1D),
    KOZEB_FUZZ(CxGenInvMatrix),
    KOZEB_FUZZ(CxMatrixMul),
    KOZEB_FUZZ(blas_zgemm),
    KOZEB_FUZZ(QScale1D),
    KOZEB_FUZZ(Spline),
    KOZEB_FUZZ(SpInterp),
    KOZEB_FUZZ(Integrate),
    KOZEB_FUZZ(Differentiate),
    KOZEB_FUZZ(DBLAllWin),
    KOZEB_FUZZ(SGLAllWin),
    KOZEB_FUZZ(CDBAllWin),
    KOZEB_FUZZ(CSGAllWin),
    KOZEB_FUZZ(DBLAllCosWin),
    KOZEB_FUZZ(SGLAllCosWin),
    KOZEB_FUZZ(CDBAllCosWin),
    KOZEB_FUZZ(CSGAllCosWin),
    KOZEB_FUZZ(DBLGaussWin),
    KOZEB_FUZZ(SGLGaussWin),
    KOZEB_FUZZ(CDBGaussWin),
    KOZEB_FUZZ(CSGGaussWin),
    KOZEB_FUZZ(DBLScaledWindow),
    KOZEB_FUZZ(SGLScaledWindow),
    KOZEB_FUZZ(CDBScaledWindow),
    KOZEB_FUZZ(CSGScaledWindow),
    KOZEB_FUZZ(FFTSpectrumMagPhase),
    {"SpectralAverage", [](Bytes& b) { Fuzz(SpectralAverageInRoom, b); }},
    KOZEB_FUZZ(ConvertToLogScale),
    KOZEB_FUZZ(SingleToneInfo),
    KOZEB_FUZZ(LowPassBesselFilter),
    KOZEB_FUZZ(HighPassBesselFilter),
    KOZEB_FUZZ(BandPassBesselFilter),
    KOZEB_FUZZ(BandStopBesselFilter),
    {"Bw_LPF", [](Bytes& b) { Fuzz(BwLowpassInReach, b); }},
    {"Elp_LPF", [](Bytes& b) { Fuzz(ElpLowpassInReach, b); }},
    {"CreateResampleState", CreateResampleStateInReach},
    KOZEB_FUZZ_BY_OTHERS(ResetResampleState),
    KOZEB_FUZZ(ResampleVariable),
    KOZEB_FUZZ_BY_OTHERS(DestroyResampleState),
    KOZEB_FUZZ(StateLevels),
    KOZEB_FUZZ(MaxMinMeas),
    KOZEB_FUZZ(MaxMinMeasWithTime),
    KOZEB_FUZZ(TransitionMeasurement),
    KOZEB_FUZZ(AverageWfms),
    KOZEB_FUZZ(CrossPointAll),
    KOZEB_FUZZ(CrossPoint),
    KOZEB_FUZZ(PulseMeasurement),
    KOZEB_FUZZ(CycleRMSAverage),
    KOZEB_FUZZ(EdgeTimeMeasurement),
    KOZEB_FUZZ(SetupTimeMeasurement),
    KOZEB_FUZZ(Area),
    KOZEB_FUZZ(DigitalMeas),
    KOZEB_FUZZ(ExcursionPeakDetector),
};

constexpr size_t kEntryCount = sizeof kEntries / sizeof kEntries[0];

}  // namespace

namespace kozeb_fuzz {

std::vector<std::string> CoveredExports() {
    std::vector<std::string> names;
    for (const Entry& e : kEntries) names.push_back(e.name);
    return names;
}

bool trace = false;

const char* RunOne(const uint8_t* data, size_t size) {
    Bytes b(data, size);
    size_t index = b.Byte() % kEntryCount;
    while (kEntries[index].run == nullptr) index = (index + 1) % kEntryCount;
    if (trace) std::fprintf(stderr, "%s\n", kEntries[index].name);
    kEntries[index].run(b);
    return kEntries[index].name;
}

}  // namespace kozeb_fuzz
