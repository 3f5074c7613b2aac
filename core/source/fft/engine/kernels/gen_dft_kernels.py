#!/usr/bin/python3
"""Writes dft_kernels_generated.h: straight-line size-r DFT kernels of the
own FFT engine, complex (SplitComplex in and out) and real (real in,
HalfComplex block out), for the 21 table radices.

Usage: /usr/bin/python3 gen_dft_kernels.py > dft_kernels_generated.h
       /usr/bin/python3 gen_dft_kernels.py --radices > table_radices_generated.h
(the second writes the list of table radices that the engine reads).

Each kernel is built as an expression graph: composite sizes by a
decimation-in-time, split-radix or prime-factor split, prime sizes by the
symmetric direct form (x_j + x_(r-j), x_j - x_(r-j)) or by Rader's cyclic
convolution of length r - 1 through DFTs of that length, whichever needs
fewer operations. Every sub-DFT whose inputs are all real takes the form of
fewest operations for real input, and the real forms build only the bins
from which the rest follow as conjugates.
Trivial constants are folded, equal subexpressions are shared, and for the
real kernels every value the HalfComplex block does not need is dropped.
The constants are computed with 40 significant digits and rounded once.
"""
import sys
from decimal import Decimal, getcontext

getcontext().prec = 50

RADICES = [2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 29, 31, 32, 37, 41, 43]


# ---- exact constants ------------------------------------------------------

def dec_pi():
    # Machin: pi = 16 atan(1/5) - 4 atan(1/239)
    def atan_inv(x):
        x = Decimal(x)
        term = 1 / x
        total = term
        x2 = x * x
        k = 1
        while True:
            term /= -x2
            add = term / (2 * k + 1)
            if abs(add) < Decimal(10) ** -48:
                break
            total += add
            k += 1
        return total
    return 16 * atan_inv(5) - 4 * atan_inv(239)


PI = dec_pi()


def dec_cos_sin(num, den):
    """cos and sin of 2*pi*num/den as Decimals, with exact zeros and ones."""
    num %= den
    # Exact values at multiples of pi/2.
    if (4 * num) % den == 0:
        q = 4 * num // den
        return [(1, 0), (0, 1), (-1, 0), (0, -1)][q]
    x = 2 * PI * num / den
    c = Decimal(1)
    s = x
    term_c = Decimal(1)
    term_s = x
    x2 = x * x
    k = 1
    while True:
        term_c *= -x2 / ((2 * k - 1) * (2 * k))
        term_s *= -x2 / ((2 * k) * (2 * k + 1))
        c += term_c
        s += term_s
        if abs(term_c) < Decimal(10) ** -48 and abs(term_s) < Decimal(10) ** -48:
            break
        k += 1
    return c, s


def to_double(d):
    return float(d) if not isinstance(d, int) else float(d)


# ---- expression graph -----------------------------------------------------

class Graph:
    def __init__(self):
        self.nodes = []   # (op, a, b) ; op in 'in', 'k', 'add', 'sub', 'mul', 'neg'
        self.index = {}
        self.zero = self._make(('zero', None, None))

    def _make(self, key):
        if key not in self.index:
            self.index[key] = len(self.nodes)
            self.nodes.append(key)
        return self.index[key]

    def op(self, i):
        return self.nodes[i][0]

    def arg(self, i, which=1):
        return self.nodes[i][which]

    def input(self, name):
        return self._make(('in', name, None))

    def neg(self, a):
        if a == self.zero:
            return a
        if self.op(a) == 'neg':
            return self.arg(a)
        return self._make(('neg', a, None))

    def add(self, a, b):
        if a == self.zero:
            return b
        if b == self.zero:
            return a
        if self.op(b) == 'neg':
            return self.sub(a, self.arg(b))
        if self.op(a) == 'neg':
            return self.sub(b, self.arg(a))
        return self._make(('add', a, b))

    def sub(self, a, b):
        if b == self.zero:
            return a
        if a == self.zero:
            return self.neg(b)
        if a == b:
            return self.zero
        if self.op(b) == 'neg':
            return self.add(a, self.arg(b))
        if self.op(a) == 'neg':
            return self.neg(self.add(self.arg(a), b))
        return self._make(('sub', a, b))

    def mul(self, c, a):
        """Product of the constant c (a float) and node a."""
        if c == 0.0 or a == self.zero:
            return self.zero
        if c == 1.0:
            return a
        if c == -1.0:
            return self.neg(a)
        if c < 0:
            return self.neg(self.mul(-c, a))
        if self.op(a) == 'neg':
            return self.neg(self.mul(c, self.arg(a)))
        return self._make(('mul', c, a))

    def sum(self, terms):
        total = self.zero
        for t in terms:
            total = self.add(total, t)
        return total


# Complex values are pairs of nodes.

def cadd(g, a, b):
    return (g.add(a[0], b[0]), g.add(a[1], b[1]))


def csub(g, a, b):
    return (g.sub(a[0], b[0]), g.sub(a[1], b[1]))


def ctwiddle(g, z, num, den):
    """z * e^(-2*pi*i*num/den)."""
    c, s = dec_cos_sin(num, den)
    c, s = to_double(c), -to_double(s)
    re, im = z
    if s == 0.0:
        return (g.mul(c, re), g.mul(c, im))
    if c == 0.0:
        return (g.mul(-s, im), g.mul(s, re))
    if c == s:
        return (g.mul(c, g.sub(re, im)), g.mul(c, g.add(re, im)))
    if c == -s:
        return (g.mul(c, g.add(re, im)), g.mul(c, g.sub(im, re)))
    return (g.sub(g.mul(c, re), g.mul(s, im)), g.add(g.mul(c, im), g.mul(s, re)))


def dft_direct(g, x):
    """Symmetric direct form, for odd sizes (and 2)."""
    n = len(x)
    if n == 1:
        return list(x)
    if n == 2:
        return [cadd(g, x[0], x[1]), csub(g, x[0], x[1])]
    h = (n - 1) // 2
    S = [cadd(g, x[j], x[n - j]) for j in range(1, h + 1)]
    D = [csub(g, x[j], x[n - j]) for j in range(1, h + 1)]
    out = [None] * n
    out[0] = (g.sum([x[0][0]] + [s[0] for s in S]), g.sum([x[0][1]] + [s[1] for s in S]))
    for k in range(1, h + 1):
        cs = [dec_cos_sin(j * k, n) for j in range(1, h + 1)]
        cos_k = [to_double(c) for c, _ in cs]
        sin_k = [to_double(s) for _, s in cs]
        a_re = g.sum([x[0][0]] + [g.mul(cos_k[j], S[j][0]) for j in range(h)])
        a_im = g.sum([x[0][1]] + [g.mul(cos_k[j], S[j][1]) for j in range(h)])
        b_re = g.sum([g.mul(sin_k[j], D[j][0]) for j in range(h)])
        b_im = g.sum([g.mul(sin_k[j], D[j][1]) for j in range(h)])
        out[k] = (g.add(a_re, b_im), g.sub(a_im, b_re))
        out[n - k] = (g.sub(a_re, b_im), g.add(a_im, b_re))
    return out


def cmul_const(g, z, c):
    """z * c for the constant c = (re, im) (floats)."""
    cr, ci = c
    re, im = z
    if ci == 0.0:
        return (g.mul(cr, re), g.mul(cr, im))
    if cr == 0.0:
        return (g.neg(g.mul(ci, im)), g.mul(ci, re))
    return (g.sub(g.mul(cr, re), g.mul(ci, im)), g.add(g.mul(cr, im), g.mul(ci, re)))


def is_prime(n):
    return n >= 2 and all(n % d for d in range(2, int(n ** 0.5) + 1))


def primitive_root(n):
    """The least generator of the multiplicative group modulo the prime n."""
    for g in range(2, n):
        if len({pow(g, p, n) for p in range(n - 1)}) == n - 1:
            return g


RADER_CONSTANTS = {}


def rader_constants(n):
    """DFT of b_j = e^(-2 pi i g^(-j) / n), j < n - 1, divided by n - 1, as
    floats; values that are zero in exact arithmetic come out exactly zero."""
    if n not in RADER_CONSTANTS:
        m = n - 1
        g = primitive_root(n)
        inverse_powers = [pow(g, (m - j) % m, n) for j in range(m)]
        tiny = Decimal(10) ** -40
        consts = []
        for k in range(m):
            re = im = Decimal(0)
            for j in range(m):
                c1, s1 = (Decimal(v) for v in dec_cos_sin(inverse_powers[j], n))
                c2, s2 = (Decimal(v) for v in dec_cos_sin(j * k, m))
                re += c1 * c2 - s1 * s2
                im -= c1 * s2 + s1 * c2
            consts.append(tuple(0.0 if abs(v) < tiny else to_double(v / m) for v in (re, im)))
        RADER_CONSTANTS[n] = consts
    return RADER_CONSTANTS[n]


def dft_rader(g, x):
    """Rader, for a prime size n: with a generator r, X_(r^-q) - x_0 is the
    cyclic convolution of a_p = x_(r^p) with b_j = e^(-2 pi i r^-j / n),
    formed as DFT(DFT(a) . DFT(b) / (n - 1)) read backwards (x_0 joins the
    zero bin before the second DFT, so it reaches every output)."""
    n = len(x)
    m = n - 1
    root = primitive_root(n)
    A = choose_dft(g, [x[pow(root, p, n)] for p in range(m)])
    C = [cmul_const(g, A[k], b) for k, b in enumerate(rader_constants(n))]
    C[0] = cadd(g, C[0], x[0])
    D = choose_dft(g, C)
    out = [None] * n
    out[0] = cadd(g, x[0], A[0])
    for q in range(m):
        out[pow(root, (m - q) % m, n)] = D[(-q) % m]
    return out


def exact_constant(d):
    """A Decimal constant as a float, exactly zero where it is zero in exact
    arithmetic (below 1e-40)."""
    return 0.0 if abs(d) < Decimal(10) ** -40 else to_double(d)


def dft_prime_real(g, x, form):
    """Symmetric form for real input of prime size n, h = (n - 1) / 2: with a
    generator r, s_a = x_(r^a) + x_(-r^a) and d_a = x_(r^a) - x_(-r^a), the
    bin at r^-b is x_0 + A_b - i B_b, where A is the cyclic correlation of s
    with cos(2 pi r^t / n) and B the negacyclic one of d with
    sin(2 pi r^t / n), both of length h. Each is formed through a forward
    and an inverse real DFT, the inverse in Hartley form (the inverse of a
    Hermitian spectrum P is Re F - Im F with F the DFT of Re P - Im P); x_0
    joins the zero bin of the cyclic one, so it reaches every output. The
    negacyclic one works at half-bin frequencies k + 1/2. form = (padded,
    wide): its forward transform of d is taken as the odd bins of a 2h-point
    DFT of d padded with zeros (padded), or as an h-point DFT of d twisted by
    e^(-pi i a / h); its inverse as a 2h-point DFT with the even bins zero
    (wide), or as an h-point DFT twisted back."""
    padded, wide = form
    n = len(x)
    h = (n - 1) // 2
    root = primitive_root(n)
    xs = [z[0] for z in x]
    e = [pow(root, a, n) for a in range(h)]
    s = [g.add(xs[j], xs[n - j]) for j in e]
    d = [g.sub(xs[j], xs[n - j]) for j in e]
    cos_t = [Decimal(dec_cos_sin(j, n)[0]) for j in e]
    sin_t = [Decimal(dec_cos_sin(j, n)[1]) for j in e]

    def weights(values, shift):
        """sum_t values_t e^(2 pi i t (k + shift / 2) / h) / h for k < h."""
        out = []
        for k in range(h):
            wr = wi = Decimal(0)
            for t, v in enumerate(values):
                c, sn = (Decimal(u) for u in dec_cos_sin(t * (2 * k + shift), 2 * h))
                wr += v * c
                wi += v * sn
            out.append((wr / h, wi / h))
        return out

    def hartley_terms(spectrum, weights):
        """Re Q - Im Q for Q_k = spectrum_k times the constant weights_k."""
        return [g.sub(g.mul(exact_constant(wr - wi), z[0]), g.mul(exact_constant(wr + wi), z[1]))
                for z, (wr, wi) in zip(spectrum, weights)]

    def hartley(terms):
        F = choose_dft(g, [(t, g.zero) for t in terms])
        return [g.sub(F[b][0], F[b][1]) for b in range(h)]

    terms = hartley_terms(choose_dft(g, [(v, g.zero) for v in s]), weights(cos_t, 0))
    terms[0] = g.add(terms[0], xs[0])
    A = hartley(terms)
    if padded:
        odd = choose_dft(g, [(v, g.zero) for v in d] + [(g.zero, g.zero)] * h)
        shifted = [odd[2 * k + 1] for k in range(h)]
    else:
        shifted = choose_dft(g, [ctwiddle(g, (v, g.zero), a, 2 * h) for a, v in enumerate(d)])
    terms = hartley_terms(shifted, weights(sin_t, 1))
    if wide:
        B = hartley([t for k in range(h) for t in (g.zero, terms[k])])
    else:
        F = choose_dft(g, [(t, g.zero) for t in terms])
        B = []
        for b in range(h):
            c, sn = (Decimal(u) for u in dec_cos_sin(b, 2 * h))
            B.append(g.add(g.mul(exact_constant(c + sn), F[b][0]), g.mul(exact_constant(sn - c), F[b][1])))
    out = [None] * n
    out[0] = (g.add(xs[0], g.sum(s)), g.zero)
    for b in range(h):
        k = pow(root, (n - 1 - b) % (n - 1), n)
        out[k] = (A[b], g.neg(B[b]))
        out[n - k] = (A[b], B[b])
    return out


def dft_real_pair(g, x):
    """A complex DFT as the real DFTs A of the real parts and B of the
    imaginary parts: X = A + iB."""
    A = choose_dft(g, [(z[0], g.zero) for z in x])
    B = choose_dft(g, [(z[1], g.zero) for z in x])
    return [(g.sub(a[0], b[1]), g.add(a[1], b[0])) for a, b in zip(A, B)]


def conj(g, z):
    return (z[0], g.neg(z[1]))


def conjugate_fill(g, out):
    """The bins of a real-input spectrum not yet formed, as conjugates."""
    n = len(out)
    for k in range(n):
        if out[k] is None:
            out[k] = conj(g, out[(n - k) % n])
    return out


def dft_split(g, x, n1, real, choose):
    """Decimation in time: n1 sub-sequences of length n2, twiddles, n2 DFTs of
    size n1; with real, only the columns k2 <= n2/2 are formed, the others
    being conjugates of them."""
    n = len(x)
    n2 = n // n1
    sub = [choose(g, [x[j1 + n1 * j2] for j2 in range(n2)]) for j1 in range(n1)]
    out = [None] * n
    for k2 in range(n2 // 2 + 1 if real else n2):
        col = [ctwiddle(g, sub[j1][k2], j1 * k2, n) for j1 in range(n1)]
        res = choose(g, col)
        for k1 in range(n1):
            out[k2 + n2 * k1] = res[k1]
    return conjugate_fill(g, out) if real else out


def dft_split_radix(g, x, real, choose):
    """Split radix: one half-length DFT of the even inputs and two
    quarter-length DFTs of the odd ones; for real input only k <= n/8 is
    formed directly."""
    n = len(x)
    q = n // 4
    u = choose(g, x[0::2])
    z1 = choose(g, x[1::4])
    z3 = choose(g, x[3::4])
    out = [None] * n
    for k in range(q if not real else q // 2 + 1):
        a = ctwiddle(g, z1[k], k, n)
        b = ctwiddle(g, z3[k], 3 * k, n)
        s = cadd(g, a, b)
        d = csub(g, a, b)
        jd = (d[1], g.neg(d[0]))   # -i * d
        out[k] = cadd(g, u[k], s)
        out[k + 2 * q] = csub(g, u[k], s)
        out[k + q] = cadd(g, u[k + q], jd)
        out[k + 3 * q] = csub(g, u[k + q], jd)
    return conjugate_fill(g, out) if real else out


def dft_pfa(g, x, n1, choose):
    """Prime-factor split for coprime n1, n2: no twiddles."""
    n = len(x)
    n2 = n // n1
    inner = [choose(g, [x[(n2 * j1 + n1 * j2) % n] for j2 in range(n2)]) for j1 in range(n1)]
    out = [None] * n
    for k2 in range(n2):
        res = choose(g, [inner[j1][k2] for j1 in range(n1)])
        for k1 in range(n1):
            k = next(k for k in range(n) if k % n1 == k1 and k % n2 == k2)
            out[k] = res[k1]
    return out


def gcd(a, b):
    while b:
        a, b = b, a % b
    return a


def count_ops(g, outputs):
    seen = set()
    stack = list(outputs)
    ops = 0
    while stack:
        i = stack.pop()
        if i in seen:
            continue
        seen.add(i)
        op, a, b = g.nodes[i]
        if op in ('add', 'sub', 'mul'):
            ops += 1
        if op in ('add', 'sub'):
            stack += [a, b]
        elif op in ('mul', 'neg'):
            stack.append(b if op == 'mul' else a)
    return ops


BEST = {}


def plans_for(n, real):
    plans = [('direct', None)] if n % 2 == 1 else []
    if n >= 5 and is_prime(n):
        plans.append(('rader', None))
        plans += ([('primereal', (padded, wide)) for padded in (True, False) for wide in (True, False)]
                  if real else [('realpair', None)])
    if n % 4 == 0 and n >= 8:
        plans.append(('splitradix', None))
    for n1 in range(2, n):
        if n % n1 == 0:
            plans.append(('split', n1))
            if real:
                plans.append(('realsplit', n1))
            if gcd(n1, n // n1) == 1:
                plans.append(('pfa', n1))
    return plans


def run_plan(g, x, plan):
    kind, n1 = plan
    if kind == 'direct':
        return dft_direct(g, x)
    if kind == 'rader':
        return dft_rader(g, x)
    if kind == 'primereal':
        return dft_prime_real(g, x, n1)
    if kind == 'realpair':
        return dft_real_pair(g, x)
    if kind == 'splitradix':
        return dft_split_radix(g, x, is_real(g, x), choose_dft)
    if kind in ('split', 'realsplit'):
        return dft_split(g, x, n1, kind == 'realsplit', choose_dft)
    return dft_pfa(g, x, n1, choose_dft)


def real_outputs(X):
    """The values of a real-input spectrum X that a HalfComplex block holds."""
    n = len(X)
    return ([X[0][0]] + [X[k][0] for k in range(1, n // 2 + 1)] +
            [X[k][1] for k in range(1, (n - 1) // 2 + 1)])


def best_plan(n, real):
    """The plan of fewest operations for a size-n DFT of complex (or, with
    real, of real) input."""
    if (n, real) not in BEST:
        best = None
        for plan in plans_for(n, real):
            tg = Graph()
            tx = [(tg.input('r%d' % j), tg.zero if real else tg.input('i%d' % j)) for j in range(n)]
            out = run_plan(tg, tx, plan)
            cost = count_ops(tg, real_outputs(out) if real else [v for z in out for v in z])
            if best is None or cost < best[0]:
                best = (cost, plan)
        BEST[(n, real)] = best[1]
    return BEST[(n, real)]


def is_real(g, x):
    return all(z[1] == g.zero for z in x)


def choose_dft(g, x):
    n = len(x)
    if n <= 3:
        return dft_direct(g, x)
    return run_plan(g, x, best_plan(n, is_real(g, x)))


# ---- emission -------------------------------------------------------------

def emit(g, loads, stores, name, comment):
    """loads: node -> C expression; stores: list of (call prefix, node)."""
    needed = set()
    stack = [node for _, node in stores]
    while stack:
        i = stack.pop()
        if i in needed:
            continue
        needed.add(i)
        op, a, b = g.nodes[i]
        if op in ('add', 'sub'):
            stack += [a, b]
        elif op == 'mul':
            stack.append(b)
        elif op == 'neg':
            stack.append(a)
    names = {g.zero: '0.0'}
    lines = []
    adds = muls = 0
    for i in sorted(needed):
        op, a, b = g.nodes[i]
        if op == 'zero':
            continue
        if op == 'in':
            names[i] = loads[a]
            continue
        if op == 'add':
            expr = '%s + %s' % (names[a], names[b])
            adds += 1
        elif op == 'sub':
            expr = '%s - %s' % (names[a], names[b])
            adds += 1
        elif op == 'mul':
            expr = '%s * %s' % (repr(a), names[b])
            muls += 1
        else:
            expr = '-%s' % names[a]
        names[i] = 't%d' % i
        lines.append('    const auto t%d = %s;' % (i, expr))
    out = ['// %s: %d additions, %d multiplications.' % (comment, adds, muls),
           'template <class In, class Out>',
           'inline void %s(const In& x, const Out& y) {' % name]
    out += ['    const auto %s;' % decl for decl in loads.get('__decls__', [])]
    out += lines
    for store, node in stores:
        out.append('    %s, %s);' % (store, names[node]))
    out.append('}')
    return '\n'.join(out)


def complex_kernel(r):
    g = Graph()
    x = [(g.input('r%d' % j), g.input('i%d' % j)) for j in range(r)]
    X = choose_dft(g, x)
    loads = {'r%d' % j: 'xr%d' % j for j in range(r)}
    loads.update({'i%d' % j: 'xi%d' % j for j in range(r)})
    loads['__decls__'] = ['xr%d = x.Re(%d), xi%d = x.Im(%d)' % (j, j, j, j) for j in range(r)]
    stores = []
    for k in range(r):
        stores.append(('y.Re(%d' % k, X[k][0]))
        stores.append(('y.Im(%d' % k, X[k][1]))
    return emit(g, loads, stores, 'CxDFT%d' % r, 'Complex %d-point DFT' % r)


def real_kernel(r):
    g = Graph()
    x = [(g.input('r%d' % j), g.zero) for j in range(r)]
    X = choose_dft(g, x)
    loads = {'r%d' % j: 'x%d' % j for j in range(r)}
    loads['__decls__'] = ['x%d = x.Re(%d)' % (j, j) for j in range(r)]
    # HalfComplex: Re X_k at k for k <= r/2, Im X_k at r - k.
    places = list(range(r // 2 + 1)) + [r - k for k in range(1, (r - 1) // 2 + 1)]
    stores = [('y.Re(%d' % k, v) for k, v in zip(places, real_outputs(X))]
    return emit(g, loads, stores, 'RealDFT%d' % r, 'Real %d-point DFT, HalfComplex out' % r)


def half_shift_kernel(r):
    """Z_q = sum_j x_j e^(-pi i j (2q + 1) / r) for real x, q <= (r-1)/2 (the
    others are conjugates): the middle group of a real twiddle pass. Formed
    either as the odd bins of a DFT of length 2r over x padded with zeros, or
    as x_j e^(-pi i j / r) through a size-r DFT, whichever is cheaper."""
    forms = []
    for padded in (True, False):
        g = Graph()
        x = [(g.input('r%d' % j), g.zero) for j in range(r)]
        if padded:
            X = choose_dft(g, x + [(g.zero, g.zero)] * r)
            Z = [X[2 * q + 1] for q in range((r + 1) // 2)]
        else:
            Z = choose_dft(g, [ctwiddle(g, x[j], j, 2 * r) for j in range(r)])[:(r + 1) // 2]
        forms.append((count_ops(g, [v for z in Z for v in z]), g, Z))
    _, g, Z = min(forms, key=lambda form: form[0])
    loads = {'r%d' % j: 'x%d' % j for j in range(r)}
    loads['__decls__'] = ['x%d = x.Re(%d)' % (j, j) for j in range(r)]
    stores = []
    for q, z in enumerate(Z):
        stores.append(('y.Re(%d' % q, z[0]))
        stores.append(('y.Im(%d' % q, z[1]))
    return emit(g, loads, stores, 'HalfShiftDFT%d' % r,
                'Real %d-point DFT shifted by half a bin, outputs 0..%d' % (r, (r - 1) // 2))


def write_radices(out):
    out.write('// Generated by gen_dft_kernels.py in this folder; do not edit.\n')
    out.write('// Regenerate: /usr/bin/python3 gen_dft_kernels.py --radices > table_radices_generated.h\n')
    out.write('//\n')
    out.write('// The table radices, ascending: the sizes that have generated kernels in\n')
    out.write('// dft_kernels_generated.h.\n')
    out.write('#pragma once\n\nnamespace kozeb {\nnamespace fft {\n\n')
    out.write('constexpr int kTableRadices[] = {%s};\n' % ', '.join(str(r) for r in RADICES))
    out.write('\n}  // namespace fft\n}  // namespace kozeb\n')


def main():
    out = sys.stdout
    if sys.argv[1:] == ['--radices']:
        write_radices(out)
        return
    out.write('// Generated by gen_dft_kernels.py in this folder; do not edit.\n')
    out.write('// Regenerate: /usr/bin/python3 gen_dft_kernels.py > dft_kernels_generated.h\n')
    out.write('//\n')
    out.write('// Size-r DFT kernels, X_k = sum_j x_j e^(-2 pi i j k / r), unscaled. A\n')
    out.write('// kernel reads its inputs through the view x (x.Re(j), x.Im(j)) and writes\n')
    out.write('// its outputs through the view y (y.Re(k, v), y.Im(k, v)); the views decide\n')
    out.write('// the addressing and the value type (one double, or a vector of lanes that\n')
    out.write('// run the same arithmetic side by side). Real kernels read x.Re only and\n')
    out.write('// write their HalfComplex block with y.Re; the half-shift kernels (the\n')
    out.write('// middle group of a real twiddle pass) read x.Re and write outputs\n')
    out.write('// 0..(r-1)/2. Every input is read before the first output is written, so\n')
    out.write('// each kernel also works in place. Internal linkage: every source that\n')
    out.write('// includes this compiles its own copy.\n')
    out.write('#pragma once\n\nnamespace kozeb {\nnamespace fft {\nnamespace {\n\n')
    for r in RADICES:
        out.write(complex_kernel(r) + '\n\n')
        out.write(real_kernel(r) + '\n\n')
        out.write(half_shift_kernel(r) + '\n\n')
    out.write('// The kernels by radix, for the pass templates.\n')
    out.write('template <int R>\nstruct DFTKernel;\n')
    for r in RADICES:
        out.write('template <>\nstruct DFTKernel<%d> {\n' % r)
        out.write('    template <class In, class Out>\n')
        out.write('    static void Cx(const In& x, const Out& y) { CxDFT%d(x, y); }\n' % r)
        out.write('    template <class In, class Out>\n')
        out.write('    static void Real(const In& x, const Out& y) { RealDFT%d(x, y); }\n' % r)
        out.write('    template <class In, class Out>\n')
        out.write('    static void HalfShift(const In& x, const Out& y) { HalfShiftDFT%d(x, y); }\n};\n' % r)
    out.write('\n}  // namespace\n}  // namespace fft\n}  // namespace kozeb\n')


if __name__ == '__main__':
    main()
