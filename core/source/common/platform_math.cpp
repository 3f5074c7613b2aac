/*
 * Forwards each numerical call straight to LAPACKE or CBLAS with the matrix layout fixed, and
 * hands out aligned heap blocks. The LAPACKE calls are the _work forms, so the caller supplies and
 * sizes every workspace. Nothing is remembered between calls: factors and pivots stay in the
 * caller's arrays, which must go unchanged from the factoring routine to the one that inverts from
 * it.
 */
#include "common/platform_math.h"

#include <cstdlib>

// LAPACKE's complex types: the double one is laid out as complexnum.
struct LapackSingleComplex {
    float re, im;
};
// Both names must be defined before lapacke.h is read, or it picks its own complex types and the
// complexnum pointers below no longer match.
#define lapack_complex_float LapackSingleComplex
#define lapack_complex_double complexnum
#include <cblas.h>
#include <lapacke.h>

namespace kozeb::platform {

void* MathMalloc(uint64_t byteCount, int32_t alignment) {
    // A power of two no smaller than a pointer is also a multiple of its size, which
    // posix_memalign requires.
    if (alignment < static_cast<int32_t>(sizeof(void*)) || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (byteCount > SIZE_MAX - static_cast<uint64_t>(alignment)) return nullptr;
    void* block = nullptr;
    // Zero bytes become one, so a null result means failure and not an empty request.
    const size_t bytes = byteCount == 0 ? 1 : static_cast<size_t>(byteCount);
    return posix_memalign(&block, static_cast<size_t>(alignment), bytes) == 0 ? block : nullptr;
}

void MathFree(void* block) { std::free(block); }

int32_t Dgeev(int32_t n, double* a, int32_t lda, double* wr, double* wi,
              double* work, int32_t lwork) {
    // With both jobs 'N' the eigenvector arrays are not referenced, but their leading dimensions
    // must still be at least 1.
    double unused = 0.0;
    return LAPACKE_dgeev_work(LAPACK_COL_MAJOR, 'N', 'N', n, a, lda, wr, wi,
                              &unused, 1, &unused, 1, work, lwork);
}

int32_t Dgesdd(char jobz, int32_t m, int32_t n, double* a, int32_t lda, double* s,
               double* u, int32_t ldu, double* vt, int32_t ldvt,
               double* work, int32_t lwork, int32_t* iwork) {
    return LAPACKE_dgesdd_work(LAPACK_COL_MAJOR, jobz, m, n, a, lda, s, u, ldu, vt, ldvt,
                               work, lwork, iwork);
}

int32_t Dgelqf(int32_t m, int32_t n, double* a, int32_t lda, double* tau,
               double* work, int32_t lwork) {
    return LAPACKE_dgelqf_work(LAPACK_COL_MAJOR, m, n, a, lda, tau, work, lwork);
}

int32_t Dorglq(int32_t m, int32_t n, int32_t k, double* a, int32_t lda, const double* tau,
               double* work, int32_t lwork) {
    return LAPACKE_dorglq_work(LAPACK_COL_MAJOR, m, n, k, a, lda, tau, work, lwork);
}

int32_t Zgetrf(int32_t m, int32_t n, complexnum* a, int32_t lda, int32_t* ipiv) {
    return LAPACKE_zgetrf_work(LAPACK_COL_MAJOR, m, n, a, lda, ipiv);
}

int32_t Zgetri(int32_t n, complexnum* a, int32_t lda, const int32_t* ipiv,
               complexnum* work, int32_t lwork) {
    return LAPACKE_zgetri_work(LAPACK_COL_MAJOR, n, a, lda, ipiv, work, lwork);
}

int32_t Zpotrf(char uplo, int32_t n, complexnum* a, int32_t lda) {
    return LAPACKE_zpotrf_work(LAPACK_COL_MAJOR, uplo, n, a, lda);
}

// Takes the factor left by Zpotrf with the same uplo and writes the inverse into that triangle
// only.
int32_t Zpotri(char uplo, int32_t n, complexnum* a, int32_t lda) {
    return LAPACKE_zpotri_work(LAPACK_COL_MAJOR, uplo, n, a, lda);
}

int32_t Ztrtri(char uplo, char diag, int32_t n, complexnum* a, int32_t lda) {
    return LAPACKE_ztrtri_work(LAPACK_COL_MAJOR, uplo, diag, n, a, lda);
}

void Dcopy(int32_t n, const double* x, int32_t incx, double* y, int32_t incy) {
    cblas_dcopy(n, x, incx, y, incy);
}

void Zcopy(int32_t n, const complexnum* x, int32_t incx, complexnum* y, int32_t incy) {
    cblas_zcopy(n, x, incx, y, incy);
}

double Ddot(int32_t n, const double* x, int32_t incx, const double* y, int32_t incy) {
    return cblas_ddot(n, x, incx, y, incy);
}

void DgemvRowMajor(int32_t m, int32_t n, const double* a, int32_t lda,
                   const double* x, double* y) {
    // The zero beta makes y pure output, so its old contents do not matter.
    cblas_dgemv(CblasRowMajor, CblasNoTrans, m, n, 1.0, a, lda, x, 1, 0.0, y, 1);
}

void Zdotc(int32_t n, const complexnum* x, const complexnum* y, complexnum* result) {
    cblas_zdotc_sub(n, x, 1, y, 1, result);
}

}  // namespace kozeb::platform
