#include "linalg/approximate_gcd.h"

#include <algorithm>
#include <cmath>

#include "common/status.h"
#include "linalg/least_squares.h"
#include "linalg/poly_arith.h"
#include "linalg/svd_qr.h"

namespace kozeb {
namespace {

using Poly = std::vector<double>;

constexpr int kMaxRefinementSteps = 200;
// A drop of the smallest singular value by this factor from one size to the
// next also marks a candidate degree.
constexpr double kSingularValueDrop = 5e-5;

void MakeMonic(Poly* p) {
    const double lead = (*p)[0];
    if (lead == 0.0 || lead == 1.0) return;
    for (size_t i = 1; i < p->size(); ++i) (*p)[i] /= lead;
    (*p)[0] = 1.0;
}

// Writes the convolution matrix T_cols(f) into columns [firstCol, firstCol +
// cols) of a row-major matrix with rowStride columns.
void PlaceConvolution(const Poly& f, int64_t cols, double* M, int64_t rowStride, int64_t firstCol) {
    const int64_t L = static_cast<int64_t>(f.size());
    for (int64_t c = 0; c < cols; ++c) {
        for (int64_t i = 0; i < L; ++i) {
            M[(c + i) * rowStride + firstCol + c] = f[i];
        }
    }
}

Poly Product(const Poly& x, const Poly& y) {
    Poly out(x.size() + y.size() - 1);
    PolyMultiply(x.data(), static_cast<sizenum>(x.size()), y.data(), static_cast<sizenum>(y.size()), out.data());
    return out;
}

// The residual of the refinement and its weights.
class Refinement {
public:
    Refinement(const Poly& u, const Poly& du) : u_(u), du_(du) {
        const int64_t k = Degree();
        weights_.resize(2 * k - 1);
        for (int64_t i = 1; i <= k; ++i) weights_[i - 1] = DefaultWeight(u[i]);
        for (int64_t i = 1; i <= k - 1; ++i) weights_[k + i - 1] = DefaultWeight(du[i]);
    }

    // Refines g, v and h in place; returns the weighted residual of the kept
    // point.
    double Run(Poly* g, Poly* v, Poly* h) const {
        Poly residual;
        double rho = Residual(*g, *v, *h, &residual);
        for (int step = 0; step < kMaxRefinementSteps; ++step) {
            Poly g1 = *g, v1 = *v, h1 = *h;
            if (!NewtonStep(residual, &g1, &v1, &h1)) break;
            Poly residual1;
            const double rho1 = Residual(g1, v1, h1, &residual1);
            if (!(rho1 < rho)) break;
            *g = std::move(g1);
            *v = std::move(v1);
            *h = std::move(h1);
            residual = std::move(residual1);
            rho = rho1;
        }
        return rho;
    }

private:
    int64_t Degree() const { return static_cast<int64_t>(u_.size()) - 1; }

    // F = (g*v - u, g*h - u') without the two leading entries;
    // rho = max |F_i| * weight_i.
    double Residual(const Poly& g, const Poly& v, const Poly& h, Poly* F) const {
        const int64_t k = Degree();
        const Poly gv = Product(g, v), gh = Product(g, h);
        F->assign(2 * k - 1, 0.0);
        for (int64_t i = 1; i <= k; ++i) (*F)[i - 1] = gv[i] - u_[i];
        for (int64_t i = 1; i <= k - 1; ++i) (*F)[k + i - 1] = gh[i] - du_[i];
        double rho = 0.0;
        for (size_t i = 0; i < F->size(); ++i) {
            const double term = std::fabs((*F)[i]) * weights_[i];
            if (std::isnan(term)) return NAN;
            rho = std::fmax(rho, term);
        }
        return rho;
    }

    // One Gauss-Newton step on the non-leading coefficients of g, v and h.
    bool NewtonStep(const Poly& F, Poly* g, Poly* v, Poly* h) const {
        const int64_t k = Degree();
        const int64_t ng = static_cast<int64_t>(g->size()) - 1;
        const int64_t nv = static_cast<int64_t>(v->size()) - 1;
        const int64_t nh = static_cast<int64_t>(h->size()) - 1;
        const int64_t rows = 2 * k - 1, cols = ng + nv + nh;
        Poly J(rows * cols, 0.0);
        // Column a of the g block is v (first block row) and h (second)
        // shifted down by a; the v and h columns are g shifted likewise. The
        // leading row of each product is dropped.
        for (int64_t a = 1; a <= ng; ++a) {
            for (size_t b = 0; b < v->size(); ++b) {
                const int64_t r = a + static_cast<int64_t>(b);
                if (r >= 1 && r <= k) J[(r - 1) * cols + (a - 1)] = (*v)[b];
            }
            for (size_t b = 0; b < h->size(); ++b) {
                const int64_t r = a + static_cast<int64_t>(b);
                if (r >= 1 && r <= k - 1) J[(k + r - 1) * cols + (a - 1)] = (*h)[b];
            }
        }
        for (size_t a = 0; a < g->size(); ++a) {
            for (int64_t b = 1; b <= nv; ++b) {
                const int64_t r = static_cast<int64_t>(a) + b;
                if (r <= k) J[(r - 1) * cols + ng + (b - 1)] = (*g)[a];
            }
            for (int64_t b = 1; b <= nh; ++b) {
                const int64_t r = static_cast<int64_t>(a) + b;
                if (r <= k - 1) J[(k + r - 1) * cols + ng + nv + (b - 1)] = (*g)[a];
            }
        }
        Poly delta(cols);
        if (WeightedLeastSquaresQR(J.data(), static_cast<sizenum>(rows), static_cast<sizenum>(cols), F.data(),
                                   weights_.data(), delta.data()) != kSuccess)
            return false;
        for (int64_t a = 1; a <= ng; ++a) (*g)[a] -= delta[a - 1];
        for (int64_t b = 1; b <= nv; ++b) (*v)[b] -= delta[ng + b - 1];
        for (int64_t b = 1; b <= nh; ++b) (*h)[b] -= delta[ng + nv + b - 1];
        return true;
    }

    const Poly& u_;
    const Poly& du_;
    Poly weights_;
};

// The smallest singular value of S_j = [T_(j+1)(u') | T_j(u)] and its right
// singular vector.
errnum SmallestSingularPair(const Poly& u, const Poly& du, int64_t j, double* sigma, Poly* y) {
    const int64_t k = static_cast<int64_t>(u.size()) - 1;
    const int64_t rows = k + j, cols = 2 * j + 1;
    const int64_t kk = std::min(rows, cols);
    Poly S(rows * cols, 0.0), U(rows * kk), singular(kk), V(cols * kk);
    PlaceConvolution(du, j + 1, S.data(), cols, 0);
    PlaceConvolution(u, j, S.data(), cols, j + 1);
    if (errnum status = zeSVD(S.data(), static_cast<sizenum>(rows), static_cast<sizenum>(cols), U.data(),
                              singular.data(), V.data(), 0);
        status != kSuccess)
        return status;
    *sigma = singular[kk - 1];
    y->resize(cols);
    for (int64_t i = 0; i < cols; ++i) (*y)[i] = V[i * kk + kk - 1];
    return kSuccess;
}

// The least-squares g of T_(k-j+1)(v)*g = u, made monic.
errnum InitialDivisor(const Poly& u, const Poly& v, Poly* g) {
    const int64_t k = static_cast<int64_t>(u.size()) - 1;
    const int64_t j = static_cast<int64_t>(v.size()) - 1;
    const int64_t cols = k - j + 1, rows = k + 1;
    Poly T(rows * cols, 0.0);
    PlaceConvolution(v, cols, T.data(), cols, 0);
    g->assign(cols, 0.0);
    if (errnum status = WeightedLeastSquaresQR(T.data(), static_cast<sizenum>(rows), static_cast<sizenum>(cols),
                                               u.data(), nullptr, g->data());
        status != kSuccess)
        return status;
    MakeMonic(g);
    return kSuccess;
}

}  // namespace

errnum FindGcdLevel(const Poly& u, bool firstLevel, GcdThresholds* th, GcdLevel* level) {
    const int64_t k = static_cast<int64_t>(u.size()) - 1;
    Poly du(k);
    for (int64_t i = 0; i < k; ++i) du[i] = static_cast<double>(k - i) * u[i];
    MakeMonic(&du);
    double umax = 0.0;
    for (double value : u) umax = std::fmax(umax, std::fabs(value));
    const Refinement refinement(u, du);

    for (int64_t j = 1;; ++j) {
        if (j == k) {
            // Every root of u is distinct: v = u and g = 1 is exact. (The
            // economy decomposition of S_k, which has more columns than rows,
            // does not hold its null vector.)
            level->distinctCount = k;
            level->v = u;
            level->g.assign(1, 1.0);
            return kSuccess;
        }
        double sigma = 0.0;
        Poly y;
        if (errnum status = SmallestSingularPair(u, du, j, &sigma, &y); status != kSuccess) return status;
        if (sigma < th->thresh * umax || sigma < kSingularValueDrop * th->sigmaPrev) {
            Poly v(y.begin(), y.begin() + j + 1), h(y.begin() + j + 1, y.end()), g;
            MakeMonic(&v);
            MakeMonic(&h);
            if (errnum status = InitialDivisor(u, v, &g); status != kSuccess) return status;
            const double rho = refinement.Run(&g, &v, &h);
            if (rho < th->tol) {
                th->tol = std::fmax(th->tol, 100.0 * rho);
                th->thresh = std::fmax(th->thresh, 100.0 * sigma / umax);
                th->sigmaPrev = sigma;
                level->distinctCount = j;
                level->v = std::move(v);
                level->g = std::move(g);
                return kSuccess;
            }
        }
        th->sigmaPrev = sigma;
        if (firstLevel && j + 1 == k) {
            level->multipleRootsFree = true;
            return kSuccess;
        }
    }
}

}  // namespace kozeb
