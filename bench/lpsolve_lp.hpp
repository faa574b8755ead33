#pragma once

// The same problem handed to lp_solve, set up as for GLPK: the constraint rows
// with their two bounds, the columns with theirs, the last row as the
// objective to minimise; no presolve, no scaling, every solve from the
// all-slack basis. lp_solve runs its default simplex, dual in phase 1 and
// primal in phase 2.

#include <lp_lib.h>

#include <stdexcept>
#include <vector>

#include "core/problem.hpp"

namespace peer {

class LpSolveLp {
public:
    explicit LpSolveLp(const core::Problem& p)
    {
        const int n = p.columnCount;
        const int m = p.rowCount - 1;  // the last row is the objective
        lp_ = make_lp(m, n);
        if (lp_ == nullptr) throw std::runtime_error("lp_solve could not make the problem");
        set_verbose(lp_, NEUTRAL);
        set_minim(lp_);
        set_scaling(lp_, SCALE_NONE);
        set_presolve(lp_, PRESOLVE_NONE, 0);
        for (int j = 1; j <= n; ++j) {
            // Row 0 is lp_solve's objective row.
            std::vector<REAL> value{p.coefficient[p.coefficientIndex(j, m + 1)]};
            std::vector<int> row{0};
            for (int i = 1; i <= m; ++i) {
                const float a = p.coefficient[p.coefficientIndex(j, i)];
                if (a == 0) continue;
                row.push_back(i);
                value.push_back(a);
            }
            set_columnex(lp_, j, static_cast<int>(value.size()), value.data(), row.data());
            set_bounds(lp_, j, p.entryMinimum[j], p.entryMaximum[j]);
        }
        for (int i = 1; i <= m; ++i) {
            const float minimum = p.entryMinimum[n + i];
            const float maximum = p.entryMaximum[n + i];
            set_constr_type(lp_, i, minimum == maximum ? EQ : GE);
            set_rh(lp_, i, minimum);
            if (minimum != maximum) set_rh_range(lp_, i, static_cast<REAL>(maximum) - minimum);
        }
    }
    ~LpSolveLp() { delete_lp(lp_); }
    LpSolveLp(const LpSolveLp&) = delete;
    LpSolveLp& operator=(const LpSolveLp&) = delete;

    // Solves from the all-slack basis; throws unless lp_solve reaches an optimum.
    void solve()
    {
        default_basis(lp_);
        const int status = ::solve(lp_);
        iterations_ += static_cast<int>(get_total_iter(lp_));
        if (status != OPTIMAL) throw std::runtime_error("lp_solve found no optimum");
    }

    double objective() const { return get_objective(lp_); }
    // Simplex iterations lp_solve has made on this problem so far.
    int iterations() const { return iterations_; }

private:
    lprec* lp_;
    int iterations_ = 0;
};

}  // namespace peer
