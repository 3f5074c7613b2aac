// The transform engine's routines of one precision behind one name, so that
// the plan cache plans, runs and destroys plans of both precisions with one
// body. Internal to the platform FFT layer.
#pragma once

#include <fftw3.h>

#include "common/platform_fft_plans.h"

namespace kozeb::platform {

template <class Real>
struct Engine;

template <>
struct Engine<double> {
    using Cx = fftw_complex;
    using Plan = fftw_plan;
    static constexpr auto PlanComplex = fftw_plan_dft_1d;
    static constexpr auto PlanComplexToReal = fftw_plan_dft_c2r_1d;
    static constexpr auto PlanRealToComplex = fftw_plan_dft_r2c_1d;
    static constexpr auto ExecuteComplex = fftw_execute_dft;
    static constexpr auto ExecuteComplexToReal = fftw_execute_dft_c2r;
    static constexpr auto ExecuteRealToComplex = fftw_execute_dft_r2c;
    static constexpr auto DestroyPlan = fftw_destroy_plan;
    static constexpr auto AlignmentOf = fftw_alignment_of;
};

template <>
struct Engine<float> {
    using Cx = fftwf_complex;
    using Plan = fftwf_plan;
    static constexpr auto PlanComplex = fftwf_plan_dft_1d;
    static constexpr auto PlanComplexToReal = fftwf_plan_dft_c2r_1d;
    static constexpr auto PlanRealToComplex = fftwf_plan_dft_r2c_1d;
    static constexpr auto ExecuteComplex = fftwf_execute_dft;
    static constexpr auto ExecuteComplexToReal = fftwf_execute_dft_c2r;
    static constexpr auto ExecuteRealToComplex = fftwf_execute_dft_r2c;
    static constexpr auto DestroyPlan = fftwf_destroy_plan;
    static constexpr auto AlignmentOf = fftwf_alignment_of;
};

// body(Real{}) with the key's precision.
template <class Body>
auto InPrecision(bool singlePrecision, Body&& body) {
    return singlePrecision ? body(float{}) : body(double{});
}

// A plan for the key on the arrays, with the engine's planning flags
// (FFTW_ESTIMATE or FFTW_MEASURE, and for a backward real key whether the
// plan may overwrite its input), or NULL. Called under the planner lock.
template <class Real>
void* PlanFor(const PlanKey& k, unsigned flags, void* in, void* out) {
    using E = Engine<Real>;
    using Cx = typename E::Cx;
    if (!k.real) {
        return E::PlanComplex(k.length, static_cast<Cx*>(in), static_cast<Cx*>(out),
                              k.backward ? FFTW_BACKWARD : FFTW_FORWARD, flags);
    }
    if (k.backward) return E::PlanComplexToReal(k.length, static_cast<Cx*>(in), static_cast<Real*>(out), flags);
    return E::PlanRealToComplex(k.length, static_cast<Real*>(in), static_cast<Cx*>(out), flags);
}

template <class Real>
void DestroyEnginePlan(void* plan) {
    Engine<Real>::DestroyPlan(static_cast<typename Engine<Real>::Plan>(plan));
}

template <class Real>
void Execute(const PlanKey& k, void* plan, void* in, void* out) {
    using E = Engine<Real>;
    using Cx = typename E::Cx;
    const auto p = static_cast<typename E::Plan>(plan);
    if (!k.real) {
        E::ExecuteComplex(p, static_cast<Cx*>(in), static_cast<Cx*>(out));
    } else if (k.backward) {
        E::ExecuteComplexToReal(p, static_cast<Cx*>(in), static_cast<Real*>(out));
    } else {
        E::ExecuteRealToComplex(p, static_cast<Real*>(in), static_cast<Cx*>(out));
    }
}

}  // namespace kozeb::platform
