// Elliptic integrals and functions of the elliptic low-pass design, all by
// arithmetic-geometric means. Each takes the complementary modulus
// kc = sqrt(1 - k^2) of the modulus k it works with.
#pragma once

namespace kozeb {

// The complete integral K(k).
double EllipticK(double kc);

// The incomplete integral F(phi, k) with tan(phi) = t, t > 0.
double EllipticF(double t, double kc);

// sn, cn and dn of u for the modulus k, for 0 < u < 2K(k) (sn >= 0 there).
void JacobiSnCnDn(double* sn, double* cn, double* dn, double u, double kc);

// As JacobiSnCnDn, and (0, 1, 1) for u exactly 0.
void JacobiSnCnDnAt(double* sn, double* cn, double* dn, double u, double kc);

// The modulus k whose nome is exp(-pi*a); a result that rounds to 1 or above
// (or is not a number) is returned as 0.99999999999999.
double ModulusFromNome(double a);

// The modulus k and its complement kc = sqrt(1 - k^2) for the nome
// exp(-pi*a), both to full relative precision: when k is close to 1, kc comes
// from the nome of the complementary modulus, exp(-pi/a). kc is kept at or
// above the smallest normal double.
void ModulusPairFromNome(double* k, double* kc, double a);

}  // namespace kozeb
