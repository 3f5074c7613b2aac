// The platform math layer: aligned memory, and the LAPACK and CBLAS routines
// the library's numerical drivers call. The matrices are column-major, as
// LAPACK stores them; every routine returns LAPACK's info (0 success, < 0 an
// argument error, > 0 a numerical failure). Workspace queries pass lwork = -1.
// The BLAS underneath is serial: nothing here starts a thread.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb::platform {

// Aligned blocks (alignment a power of two, at least the size of a pointer);
// NULL when the block cannot be had. MathFree accepts NULL.
void* MathMalloc(uint64_t byteCount, int32_t alignment);
void MathFree(void* block);

// Eigenvalues of a general real matrix, no eigenvectors.
int32_t Dgeev(int32_t n, double* a, int32_t lda, double* wr, double* wi,
              double* work, int32_t lwork);
// Singular value decomposition by divide and conquer (jobz 'A', 'S', 'O' or 'N').
int32_t Dgesdd(char jobz, int32_t m, int32_t n, double* a, int32_t lda, double* s,
               double* u, int32_t ldu, double* vt, int32_t ldvt,
               double* work, int32_t lwork, int32_t* iwork);
// LQ factorisation, and the explicit orthogonal factor from it.
int32_t Dgelqf(int32_t m, int32_t n, double* a, int32_t lda, double* tau,
               double* work, int32_t lwork);
int32_t Dorglq(int32_t m, int32_t n, int32_t k, double* a, int32_t lda, const double* tau,
               double* work, int32_t lwork);
// Complex inverses: LU then inverse from it; Cholesky then inverse from it;
// triangular inverse. uplo is 'U' or 'L', diag 'N' or 'U'.
int32_t Zgetrf(int32_t m, int32_t n, complexnum* a, int32_t lda, int32_t* ipiv);
int32_t Zgetri(int32_t n, complexnum* a, int32_t lda, const int32_t* ipiv,
               complexnum* work, int32_t lwork);
int32_t Zpotrf(char uplo, int32_t n, complexnum* a, int32_t lda);
int32_t Zpotri(char uplo, int32_t n, complexnum* a, int32_t lda);
int32_t Ztrtri(char uplo, char diag, int32_t n, complexnum* a, int32_t lda);

// CBLAS level 1 and 2.
void Dcopy(int32_t n, const double* x, int32_t incx, double* y, int32_t incy);
void Zcopy(int32_t n, const complexnum* x, int32_t incx, complexnum* y, int32_t incy);
double Ddot(int32_t n, const double* x, int32_t incx, const double* y, int32_t incy);
// y = A*x for a row-major m-by-n matrix A.
void DgemvRowMajor(int32_t m, int32_t n, const double* a, int32_t lda,
                   const double* x, double* y);
// *result = sum conj(x[i]) * y[i], unit strides.
void Zdotc(int32_t n, const complexnum* x, const complexnum* y, complexnum* result);

}  // namespace kozeb::platform
