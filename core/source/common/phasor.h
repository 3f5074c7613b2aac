// A phasor turned by a fixed angle theta per step through angle addition,
// with the step written as 1 - 2 sin^2(theta / 2) and sin(theta) so that its
// modulus stays close to where it started over long runs. The caller passes
// sin(theta / 2) and sin(theta) as its routine computes them (in its own
// precision R), which fixes every value the phasor takes.
#pragma once

namespace kozeb {

template <class R>
class Phasor {
public:
    Phasor() = default;
    Phasor(R halfSine, R sine) : a_(halfSine * (halfSine + halfSine)), b_(sine) {}

    // Restarts from re + i im (1 + 0i unless set).
    void Set(R re, R im) {
        re_ = re;
        im_ = im;
    }
    // Turns by theta.
    void Turn() {
        const R re = re_;
        const R im = im_;
        re_ = re - (a_ * re + b_ * im);
        im_ = im - (a_ * im - b_ * re);
    }
    R Re() const { return re_; }
    R Im() const { return im_; }

private:
    R a_ = R(0);  // 2 sin^2(theta / 2)
    R b_ = R(0);  // sin(theta)
    R re_ = R(1);
    R im_ = R(0);
};

}  // namespace kozeb
