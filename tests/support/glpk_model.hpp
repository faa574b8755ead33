#pragma once

// A model as the LP and MPS readers give it, handed to GLPK's library
// directly, kinds aside: the tests that compare the readers with GLPK solve
// what was read with GLPK's own simplex.

#ifdef ORVANTIS_HAVE_GLPK

#include <glpk.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "interchange/model.hpp"

namespace support {

// GLPK's type for the limits of a row or a column: an infinite side is none.
inline int glpkBoundType(double lower, double upper)
{
    if (std::isinf(lower) && std::isinf(upper)) return GLP_FR;
    if (std::isinf(lower)) return GLP_UP;
    if (std::isinf(upper)) return GLP_LO;
    return lower == upper ? GLP_FX : GLP_DB;
}

// The model's sense, objective with its constant, rows, columns with their
// bounds and coefficients, loaded into the empty problem `lp`.
inline void loadIntoGlpk(const interchange::Model& model, glp_prob* lp)
{
    glp_set_obj_dir(lp, model.maximise ? GLP_MAX : GLP_MIN);
    glp_set_obj_coef(lp, 0, model.objectiveConstant);
    const int m = static_cast<int>(model.rows.size());
    const int n = static_cast<int>(model.variables.size());
    if (m > 0) glp_add_rows(lp, m);
    if (n > 0) glp_add_cols(lp, n);
    for (int i = 0; i < m; ++i) {
        const interchange::ModelRow& row = model.rows[static_cast<std::size_t>(i)];
        glp_set_row_bnds(lp, i + 1, glpkBoundType(row.lower, row.upper), row.lower, row.upper);
    }
    for (int j = 0; j < n; ++j) {
        const interchange::ModelVariable& variable = model.variables[static_cast<std::size_t>(j)];
        glp_set_col_bnds(lp, j + 1, glpkBoundType(variable.lower, variable.upper), variable.lower,
                         variable.upper);
        glp_set_obj_coef(lp, j + 1, model.objective[static_cast<std::size_t>(j)]);
    }
    std::vector<int> rowOf{0};
    std::vector<int> columnOf{0};
    std::vector<double> value{0};
    for (const interchange::ModelTerm& term : model.terms) {
        rowOf.push_back(term.row + 1);
        columnOf.push_back(term.variable + 1);
        value.push_back(term.value);
    }
    glp_load_matrix(lp, static_cast<int>(value.size()) - 1, rowOf.data(), columnOf.data(),
                    value.data());
}

}  // namespace support

#endif
