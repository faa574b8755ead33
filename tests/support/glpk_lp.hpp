#pragma once

// The same problem handed to GLPK's simplex, in double precision: the peer
// the engine is measured against, and the judge of the exported LP files.
// The constraint rows with their two bounds, the columns with theirs, the
// last row as the objective to minimise. No presolve and no scaling, and
// every solve starts again from the all-slack basis, as the engine starts
// from its own.

#include <glpk.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/problem.hpp"

namespace peer {

enum class Method { Primal, Dual };

inline const char* methodName(Method method)
{
    return method == Method::Primal ? "primal" : "dual";
}

class GlpkLp {
public:
    explicit GlpkLp(const core::Problem& p) : lp_(glp_create_prob())
    {
        const int n = p.columnCount;
        const int m = std::max(p.rowCount - 1, 0);  // the last row is the objective
        glp_set_obj_dir(lp_, GLP_MIN);
        if (m > 0) glp_add_rows(lp_, m);
        if (n > 0) glp_add_cols(lp_, n);
        for (int i = 1; i <= m; ++i)
            setBounds(true, i, p.entryMinimum[n + i], p.entryMaximum[n + i]);
        std::vector<int> rowOf{0};
        std::vector<int> columnOf{0};
        std::vector<double> value{0};
        for (int j = 1; j <= n; ++j) {
            setBounds(false, j, p.entryMinimum[j], p.entryMaximum[j]);
            if (p.rowCount > 0) glp_set_obj_coef(lp_, j, p.coefficient[p.coefficientIndex(j, m + 1)]);
            for (int i = 1; i <= m; ++i) {
                const float a = p.coefficient[p.coefficientIndex(j, i)];
                if (a == 0) continue;
                rowOf.push_back(i);
                columnOf.push_back(j);
                value.push_back(a);
            }
        }
        glp_load_matrix(lp_, static_cast<int>(value.size()) - 1, rowOf.data(), columnOf.data(),
                        value.data());
    }
    ~GlpkLp() { glp_delete_prob(lp_); }
    GlpkLp(const GlpkLp&) = delete;
    GlpkLp& operator=(const GlpkLp&) = delete;

    // Solves from the all-slack basis; throws unless GLPK reaches an optimum.
    void solve(Method method)
    {
        if (!solved(method)) throw std::runtime_error("GLPK found no optimum");
    }

    // Solves from the all-slack basis; false when GLPK finds no optimum (the
    // problem is infeasible, or the solve failed).
    bool solved(Method method)
    {
        glp_smcp parm;
        glp_init_smcp(&parm);
        parm.msg_lev = GLP_MSG_OFF;
        parm.presolve = GLP_OFF;
        parm.meth = method == Method::Primal ? GLP_PRIMAL : GLP_DUALP;
        glp_std_basis(lp_);
        return glp_simplex(lp_, &parm) == 0 && glp_get_status(lp_) == GLP_OPT;
    }

    double objective() const { return glp_get_obj_val(lp_); }
    // The problem itself, for a test that sets a basis of its own.
    glp_prob* get() const { return lp_; }
    // Simplex iterations GLPK has made on this problem so far.
    int iterations() const { return glp_get_it_cnt(lp_); }

private:
    void setBounds(bool row, int index, float minimum, float maximum)
    {
        const int type = minimum == maximum ? GLP_FX : GLP_DB;
        if (row) {
            glp_set_row_bnds(lp_, index, type, minimum, maximum);
        } else {
            glp_set_col_bnds(lp_, index, type, minimum, maximum);
        }
    }

    glp_prob* lp_;
};

}  // namespace peer
