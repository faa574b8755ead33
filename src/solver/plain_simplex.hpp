#pragma once

#include "core/problem.hpp"
#include "solver/simplex.hpp"

namespace solver {

// The plain engine's tableau as a step leaves it, read only: a(i, k) for the
// tableau rows i = 1 .. m and columns k = 1 .. n, and the right-hand side
// b(i) as column n + 1.
class PlainTableau {
public:
    PlainTableau(const float* cells, int n, int m) : cells_(cells), n_(n), m_(m) {}
    int n() const { return n_; }
    int m() const { return m_; }
    float a(int i, int k) const { return cells_[(k - 1) * m_ + i]; }
    float b(int i) const { return a(i, n_ + 1); }

private:
    const float* cells_;
    int n_;
    int m_;
};

// What the plain engine shows of its steps to the tests and measurements that
// follow it; every hook does nothing unless overridden.
class PlainSteps {
public:
    virtual ~PlainSteps() = default;
    // The row pass measured row i's basic variable, beyond its range, from
    // its other end.
    virtual void rowRepaired(int /*row*/) {}
    // The ratio test's flip of column k to its other bound was applied.
    virtual void columnFlipped(int /*column*/) {}
    // The tableau, flips applied, is about to pivot on a(row, column).
    virtual void pivoting(const PlainTableau& /*tableau*/, int /*row*/, int /*column*/) {}
};

// The same bounded dual simplex as runSimplex, under the same contract and to
// the same bits (activities, reduced costs, status, iteration limit, pass
// count and final labels), written as the method's steps in plain loops over
// plain arrays. The tests and benchmarks run it beside the fast engine; the
// program's commands do not. `steps`, if given, is told of each step.
int runPlainSimplex(core::Problem& problem, SolveObserver& observer,
                    FinalLabels* labels = nullptr, PlainSteps* steps = nullptr);

}  // namespace solver
