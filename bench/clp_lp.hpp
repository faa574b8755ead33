#pragma once

// The same problem handed to COIN-OR CLP's dual simplex, set up as for GLPK:
// the constraint rows with their two bounds, the columns with theirs, the last
// row as the objective to minimise; no presolve, no scaling, every solve from
// the all-slack basis.

#include <ClpSimplex.hpp>

#include <stdexcept>
#include <vector>

#include "core/problem.hpp"

namespace peer {

class ClpLp {
public:
    explicit ClpLp(const core::Problem& p)
    {
        const int n = p.columnCount;
        const int m = p.rowCount - 1;  // the last row is the objective
        std::vector<CoinBigIndex> start{0};
        std::vector<int> row;
        std::vector<double> value;
        std::vector<double> columnLower, columnUpper, cost, rowLower, rowUpper;
        for (int j = 1; j <= n; ++j) {
            for (int i = 1; i <= m; ++i) {
                const float a = p.coefficient[p.coefficientIndex(j, i)];
                if (a == 0) continue;
                row.push_back(i - 1);
                value.push_back(a);
            }
            start.push_back(static_cast<CoinBigIndex>(value.size()));
            columnLower.push_back(p.entryMinimum[j]);
            columnUpper.push_back(p.entryMaximum[j]);
            cost.push_back(p.coefficient[p.coefficientIndex(j, m + 1)]);
        }
        for (int i = 1; i <= m; ++i) {
            rowLower.push_back(p.entryMinimum[n + i]);
            rowUpper.push_back(p.entryMaximum[n + i]);
        }
        model_.setLogLevel(0);
        model_.loadProblem(n, m, start.data(), row.data(), value.data(), columnLower.data(),
                           columnUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
        model_.setOptimizationDirection(1);
        model_.scaling(0);
    }

    // Solves from the all-slack basis; throws unless CLP reaches an optimum.
    void solve()
    {
        model_.allSlackBasis(true);
        model_.dual();
        iterations_ += model_.numberIterations();
        if (!model_.isProvenOptimal()) throw std::runtime_error("CLP found no optimum");
    }

    double objective() const { return model_.objectiveValue(); }
    // Simplex iterations CLP has made on this problem so far.
    int iterations() const { return iterations_; }

private:
    ClpSimplex model_;
    int iterations_ = 0;
};

}  // namespace peer
