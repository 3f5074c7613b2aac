// The eight fixed-precision FFT exports against FFTW executing FFTW_MEASURE
// plans prepared in advance on the same arrays (from fftw_malloc), each peer
// doing the whole job of its export:
//   DBLFFT, SGLFFT        r2c, then the upper half filled by conjugate symmetry
//   InvDBLFFT, InvSGLFFT  c2r, then the 1/n scale; the faster of two peers:
//                         FFTW_PRESERVE_INPUT on the caller's input, or a plan
//                         free to destroy its input run on a copy of the input
//                         made per call (into a buffer allocated once)
//   CDBFFT, CSGFFT        c2c forward, out of place
//   InvCDBFFT, InvCSGFFT  c2c backward, out of place, then the 1/n scale
// Every peer also runs from a second place in this program ("peer_again",
// the same body instantiated anew): on this machine the engine's time for one
// plan has moved by several per cent with nothing but where the calling code
// lies, so the second table (peer_again / peer) shows how far a ratio of the
// first can move for that reason alone.
// FFTW's wisdom is shared by the whole process, so the library plans first:
// every export is called five times per length (the case measured is a length
// used a few times; the library settles a length's plan on its fourth call),
// and only then does the host make its MEASURE plans.
// The lengths run one after another, each after five more calls of its
// exports: the library bounds the samples its cached plans cover (2^23), so
// the sixteen plans of the two lengths near a million do not all stay, and a
// run that mixed all lengths would time the library planning again.
// Within a length, every method runs interleaved with the others at random,
// repeated; the first table at the end gives median(export) / median(best
// peer) per length, where the best peer is the faster of "peer" and
// "peer_on_copy".
//
// Run:
//   build/bench/platform_fft_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//       --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true
// (one command line).
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ko_zeb.h"

namespace {

const int kLengths[] = {64, 1000, 1024, 4096, 65536, 1000000, 1 << 20};
constexpr int kWarmCalls = 5;

// FFTW's calls of one precision.
template <class Real>
struct Fftw;

template <>
struct Fftw<double> {
    using Cx = fftw_complex;
    using Plan = fftw_plan;
    static Plan R2c(int n, double* in, Cx* out, unsigned f) { return fftw_plan_dft_r2c_1d(n, in, out, f); }
    static Plan C2r(int n, Cx* in, double* out, unsigned f) { return fftw_plan_dft_c2r_1d(n, in, out, f); }
    static Plan C2c(int n, Cx* in, Cx* out, int sign, unsigned f) { return fftw_plan_dft_1d(n, in, out, sign, f); }
    static void ExecR2c(Plan p, double* in, Cx* out) { fftw_execute_dft_r2c(p, in, out); }
    static void ExecC2r(Plan p, Cx* in, double* out) { fftw_execute_dft_c2r(p, in, out); }
    static void ExecC2c(Plan p, Cx* in, Cx* out) { fftw_execute_dft(p, in, out); }
    static void Destroy(Plan p) { fftw_destroy_plan(p); }
};

template <>
struct Fftw<float> {
    using Cx = fftwf_complex;
    using Plan = fftwf_plan;
    static Plan R2c(int n, float* in, Cx* out, unsigned f) { return fftwf_plan_dft_r2c_1d(n, in, out, f); }
    static Plan C2r(int n, Cx* in, float* out, unsigned f) { return fftwf_plan_dft_c2r_1d(n, in, out, f); }
    static Plan C2c(int n, Cx* in, Cx* out, int sign, unsigned f) { return fftwf_plan_dft_1d(n, in, out, sign, f); }
    static void ExecR2c(Plan p, float* in, Cx* out) { fftwf_execute_dft_r2c(p, in, out); }
    static void ExecC2r(Plan p, Cx* in, float* out) { fftwf_execute_dft_c2r(p, in, out); }
    static void ExecC2c(Plan p, Cx* in, Cx* out) { fftwf_execute_dft(p, in, out); }
    static void Destroy(Plan p) { fftwf_destroy_plan(p); }
};

// The exports of one precision, with complex arrays as FFTW's complex type.
template <class Real>
struct Exports;

template <>
struct Exports<double> {
    using Cx = fftw_complex;
    static const char* Prefix(bool complex) { return complex ? "CDB" : "DBL"; }
    static errnum RealForward(const double* x, int64_t n, Cx* out) {
        return DBLFFT(x, n, reinterpret_cast<complexnum*>(out));
    }
    static errnum RealInverse(const Cx* x, int64_t n, double* out) {
        return InvDBLFFT(reinterpret_cast<const complexnum*>(x), n, out);
    }
    static errnum ComplexForward(Cx* x, int64_t n, Cx* out) {
        return CDBFFT(reinterpret_cast<complexnum*>(x), n, reinterpret_cast<complexnum*>(out));
    }
    static errnum ComplexInverse(Cx* x, int64_t n, Cx* out) {
        return InvCDBFFT(reinterpret_cast<complexnum*>(x), n, reinterpret_cast<complexnum*>(out));
    }
};

template <>
struct Exports<float> {
    using Cx = fftwf_complex;
    static const char* Prefix(bool complex) { return complex ? "CSG" : "SGL"; }
    static errnum RealForward(const float* x, int64_t n, Cx* out) { return SGLFFT(x, n, &out[0][0]); }
    static errnum RealInverse(const Cx* x, int64_t n, float* out) { return InvSGLFFT(&x[0][0], n, out); }
    static errnum ComplexForward(Cx* x, int64_t n, Cx* out) { return CSGFFT(&x[0][0], n, &out[0][0]); }
    static errnum ComplexInverse(Cx* x, int64_t n, Cx* out) { return InvCSGFFT(&x[0][0], n, &out[0][0]); }
};

template <class T>
struct FftwDeleter {
    void operator()(T* p) const { fftw_free(p); }
};
template <class T>
using Buffer = std::unique_ptr<T[], FftwDeleter<T>>;

template <class T>
Buffer<T> Allocate(size_t count) {
    return Buffer<T>(static_cast<T*>(fftw_malloc(count * sizeof(T))));
}

template <class Cx>
void ConjugateFill(Cx* out, int n) {
    for (int k = 1; k < n - k; ++k) {
        out[n - k][0] = out[k][0];
        out[n - k][1] = -out[k][1];
    }
}

template <class Real>
void ScaleBy(Real* data, size_t count, Real factor) {
    for (size_t i = 0; i < count; ++i) data[i] *= factor;
}

// The arrays of one length and precision, shared by the exports and their
// peers, and the peers' plans.
template <class Real>
struct LengthCase {
    using F = Fftw<Real>;
    using Cx = typename F::Cx;
    using E = Exports<Real>;

    explicit LengthCase(int length)
        : n(length),
          realIn(Allocate<Real>(n)),
          realOut(Allocate<Real>(n)),
          cxIn(Allocate<Cx>(n)),
          cxOut(Allocate<Cx>(n)),
          scratch(Allocate<Cx>(n)) {}

    ~LengthCase() {
        for (auto p : {r2c, c2rPreserve, c2rDestroy, c2cForward, c2cBackward}) F::Destroy(p);
    }

    void FillInputs() {
        for (int t = 0; t < n; ++t) {
            realIn[t] = static_cast<Real>(std::sin(0.001 * t * t) + 0.25 * std::cos(3.0 * t));
            cxIn[t][0] = realIn[t];
            cxIn[t][1] = static_cast<Real>(std::cos(0.002 * t));
        }
    }

    // The library's first calls of every export at this length.
    void WarmExports() {
        FillInputs();
        for (int i = 0; i < kWarmCalls; ++i) {
            bool ok = E::RealForward(realIn.get(), n, cxOut.get()) == 0;
            ok = ok && E::RealInverse(cxIn.get(), n, realOut.get()) == 0;
            ok = ok && E::ComplexForward(cxIn.get(), n, cxOut.get()) == 0;
            ok = ok && E::ComplexInverse(cxIn.get(), n, cxOut.get()) == 0;
            if (!ok) std::fprintf(stderr, "an export failed at n=%d\n", n);
        }
    }

    // The host's plans, made after the library's (planning overwrites the arrays).
    void PlanPeers() {
        const unsigned m = FFTW_MEASURE;
        r2c = F::R2c(n, realIn.get(), cxOut.get(), m);
        c2rPreserve = F::C2r(n, cxIn.get(), realOut.get(), m | FFTW_PRESERVE_INPUT);
        c2rDestroy = F::C2r(n, scratch.get(), realOut.get(), m | FFTW_DESTROY_INPUT);
        c2cForward = F::C2c(n, cxIn.get(), cxOut.get(), FFTW_FORWARD, m);
        c2cBackward = F::C2c(n, cxIn.get(), cxOut.get(), FFTW_BACKWARD, m);
        FillInputs();
    }

    int n;
    Buffer<Real> realIn, realOut;
    Buffer<Cx> cxIn, cxOut, scratch;
    typename F::Plan r2c = nullptr, c2rPreserve = nullptr, c2rDestroy = nullptr, c2cForward = nullptr,
                     c2cBackward = nullptr;
};

// A body run from its own place in the program: each Site instantiates the
// benchmark loop, and the body inlined into it, anew.
template <int Site, class Body>
struct AtSite {
    Body body;
    void operator()() const { body(); }
};

template <class Real>
void Register(LengthCase<Real>* c) {
    using F = Fftw<Real>;
    using E = Exports<Real>;
    using Cx = typename F::Cx;
    const int n = c->n;
    const Real inverseScale = static_cast<Real>(1.0 / n);
    auto add = [n](std::string exportName, const char* method, auto body) {
        const std::string name = exportName + "/" + method + "/" + std::to_string(n);
        benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
            for (auto _ : state) {
                body();
                benchmark::ClobberMemory();
            }
        });
    };
    auto addPeer = [&add](const std::string& exportName, auto body) {
        using Body = decltype(body);
        add(exportName, "peer", AtSite<0, Body>{body});
        add(exportName, "peer_again", AtSite<1, Body>{body});
    };
    const std::string real = E::Prefix(false), cx = E::Prefix(true);
    add(real + "FFT", "ours", [c, n] { E::RealForward(c->realIn.get(), n, c->cxOut.get()); });
    addPeer(real + "FFT", [c, n] {
        F::ExecR2c(c->r2c, c->realIn.get(), c->cxOut.get());
        ConjugateFill(c->cxOut.get(), n);
    });
    add("Inv" + real + "FFT", "ours", [c, n] { E::RealInverse(c->cxIn.get(), n, c->realOut.get()); });
    addPeer("Inv" + real + "FFT", [c, n, inverseScale] {
        F::ExecC2r(c->c2rPreserve, c->cxIn.get(), c->realOut.get());
        ScaleBy(c->realOut.get(), static_cast<size_t>(n), inverseScale);
    });
    add("Inv" + real + "FFT", "peer_on_copy", [c, n, inverseScale] {
        std::memcpy(c->scratch.get(), c->cxIn.get(), static_cast<size_t>(n / 2 + 1) * sizeof(Cx));
        F::ExecC2r(c->c2rDestroy, c->scratch.get(), c->realOut.get());
        ScaleBy(c->realOut.get(), static_cast<size_t>(n), inverseScale);
    });
    add(cx + "FFT", "ours", [c, n] { E::ComplexForward(c->cxIn.get(), n, c->cxOut.get()); });
    addPeer(cx + "FFT", [c] { F::ExecC2c(c->c2cForward, c->cxIn.get(), c->cxOut.get()); });
    add("Inv" + cx + "FFT", "ours", [c, n] { E::ComplexInverse(c->cxIn.get(), n, c->cxOut.get()); });
    addPeer("Inv" + cx + "FFT", [c, n, inverseScale] {
        F::ExecC2c(c->c2cBackward, c->cxIn.get(), c->cxOut.get());
        ScaleBy(&c->cxOut.get()[0][0], 2 * static_cast<size_t>(n), inverseScale);
    });
}

// Prints the usual console lines and keeps the median of every method.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    // Per export and length: median(ours) / median(best peer), then the peer
    // against its copy run from a second place.
    void PrintRatios(const char* const exportNames[], size_t count) const {
        PrintTable("ours / best peer", exportNames, count, [this](const std::string& base, const std::string& tail) {
            const double peer = std::fmin(Median(base + "peer" + tail), Median(base + "peer_on_copy" + tail));
            return Median(base + "ours" + tail) / peer;
        });
        PrintTable("peer_again / peer", exportNames, count, [this](const std::string& base, const std::string& tail) {
            return Median(base + "peer_again" + tail) / Median(base + "peer" + tail);
        });
    }

private:
    // ratio(base, tail) for the methods named base + method + tail; "-" for NaN.
    template <class Ratio>
    void PrintTable(const char* title, const char* const exportNames[], size_t count, Ratio ratio) const {
        std::printf("\nmedian ns per call, %s\n%-10s", title, "n");
        for (size_t e = 0; e < count; ++e) std::printf("%12s", exportNames[e]);
        std::printf("\n");
        for (int n : kLengths) {
            std::printf("%-10d", n);
            for (size_t e = 0; e < count; ++e) {
                const double r = ratio(std::string(exportNames[e]) + "/", "/" + std::to_string(n));
                if (std::isnan(r)) {
                    std::printf("%12s", "-");
                } else {
                    std::printf("%12.3f", r);
                }
            }
            std::printf("\n");
        }
    }

    // NaN for a method that did not run.
    double Median(const std::string& name) const {
        const auto found = medians_.find(name);
        return found == medians_.end() ? std::nan("") : found->second;
    }

    std::map<std::string, double> medians_;
};

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string line;
    std::getline(file, line);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("load average at start: %s\n", LoadAverage().c_str());

    std::vector<std::unique_ptr<LengthCase<double>>> doubles;
    std::vector<std::unique_ptr<LengthCase<float>>> singles;
    for (int n : kLengths) {
        doubles.push_back(std::make_unique<LengthCase<double>>(n));
        singles.push_back(std::make_unique<LengthCase<float>>(n));
    }
    // The library plans first, then the host.
    for (auto& c : doubles) c->WarmExports();
    for (auto& c : singles) c->WarmExports();
    for (auto& c : doubles) c->PlanPeers();
    for (auto& c : singles) c->PlanPeers();

    RatioReporter reporter;
    for (size_t i = 0; i < doubles.size(); ++i) {
        doubles[i]->WarmExports();
        singles[i]->WarmExports();
        Register(doubles[i].get());
        Register(singles[i].get());
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
    }
    const char* const exportNames[] = {"DBLFFT", "InvDBLFFT", "CDBFFT", "InvCDBFFT",
                                       "SGLFFT", "InvSGLFFT", "CSGFFT", "InvCSGFFT"};
    reporter.PrintRatios(exportNames, sizeof exportNames / sizeof exportNames[0]);
    std::printf("load average at end: %s\n", LoadAverage().c_str());
    benchmark::Shutdown();
    return 0;
}
