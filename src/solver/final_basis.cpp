#include "solver/final_basis.hpp"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace solver {

namespace {

// Below this estimate of the reciprocal condition number the square system
// leaves the double answer with too few digits to judge a limit by.
constexpr double kSingularCondition = 1e-12;
// A reduced cost this small, relative to the objective's largest
// coefficient, lets its entry move without changing the objective.
constexpr double kZeroRate = 1e-9;

}  // namespace

struct FinalBasis::Factor {
    Eigen::PartialPivLU<Eigen::MatrixXd> lu;
};

FinalBasis::FinalBasis(const core::Problem& problem, const FinalLabels& labels)
    : problem_(problem),
      standing_(static_cast<std::size_t>(problem.entryCount() + 1), Standing::Basic),
      columnSlot_(static_cast<std::size_t>(problem.columnCount + 1), -1),
      rowSlot_(static_cast<std::size_t>(problem.rowCount + 1), -1)
{
    const int n = problem.columnCount;
    const int m = problem.rowCount;
    for (int p = 1; p <= n; ++p) {
        const int label = labels[static_cast<std::size_t>(p)];
        const int entry = std::abs(label);
        // A column measured from its maximum stands there; a row's slack is
        // measured from the row's maximum, so a row so measured stands at its
        // minimum.
        const bool fromMaximum = label < 0;
        const bool isColumn = entry <= n;
        standing_[static_cast<std::size_t>(entry)] =
            fromMaximum == isColumn ? Standing::AtMaximum : Standing::AtMinimum;
        if (!isColumn) {
            rowSlot_[static_cast<std::size_t>(entry - n)] = static_cast<int>(boundRows_.size());
            boundRows_.push_back(entry - n);
        }
    }
    for (int i = 1; i <= m; ++i) {
        const int entry = std::abs(labels[static_cast<std::size_t>(n + i)]);
        if (entry > n) continue;
        columnSlot_[static_cast<std::size_t>(entry)] = static_cast<int>(basicColumns_.size());
        basicColumns_.push_back(entry);
    }

    const auto k = static_cast<Eigen::Index>(basicColumns_.size());
    factor_ = std::make_unique<Factor>();
    if (k == 0 || k != static_cast<Eigen::Index>(boundRows_.size())) {
        singular_ = k != static_cast<Eigen::Index>(boundRows_.size());
        return;
    }
    Eigen::MatrixXd square(k, k);
    for (Eigen::Index c = 0; c < k; ++c) {
        const int j = basicColumns_[static_cast<std::size_t>(c)];
        for (Eigen::Index r = 0; r < k; ++r) {
            const int i = boundRows_[static_cast<std::size_t>(r)];
            square(r, c) = problem.coefficientAt(j, i);
        }
    }
    if (!square.allFinite()) {
        singular_ = true;
        return;
    }
    factor_->lu.compute(square);
    const double condition = factor_->lu.rcond();
    singular_ = !(condition >= kSingularCondition);
}

FinalBasis::~FinalBasis() = default;

// Rows T (entry at a limit):  -sum over C of a(i, j) z(j) = b(i), the square system.
// Rows S (entry basic):       z(n + i) = b(i) + sum over C of a(i, j) z(j).
std::vector<double> FinalBasis::solve(const std::vector<double>& b) const
{
    const int n = problem_.columnCount;
    const int m = problem_.rowCount;
    std::vector<double> z(static_cast<std::size_t>(n + m + 1), 0.0);
    const auto k = static_cast<Eigen::Index>(basicColumns_.size());
    if (k > 0) {
        Eigen::VectorXd right(k);
        for (Eigen::Index r = 0; r < k; ++r) right(r) = -b[static_cast<std::size_t>(boundRows_[r])];
        const Eigen::VectorXd x = factor_->lu.solve(right);
        for (Eigen::Index c = 0; c < k; ++c) z[static_cast<std::size_t>(basicColumns_[c])] = x(c);
    }
    for (int i = 1; i <= m; ++i) {
        if (rowSlot_[static_cast<std::size_t>(i)] >= 0) continue;
        double sum = b[static_cast<std::size_t>(i)];
        for (const int j : basicColumns_) {
            sum += static_cast<double>(problem_.coefficientAt(j, i)) *
                   z[static_cast<std::size_t>(j)];
        }
        z[static_cast<std::size_t>(n + i)] = sum;
    }
    return z;
}

// Rows S:  w(i) = c(n + i).
// Rows T:  sum over T of a(i, j) w(i) = -c(j) - sum over S of a(i, j) c(n + i), j in C.
std::vector<double> FinalBasis::solveTransposed(const std::vector<double>& c) const
{
    const int n = problem_.columnCount;
    const int m = problem_.rowCount;
    std::vector<double> w(static_cast<std::size_t>(m + 1), 0.0);
    for (int i = 1; i <= m; ++i) {
        if (rowSlot_[static_cast<std::size_t>(i)] < 0) w[static_cast<std::size_t>(i)] = c[static_cast<std::size_t>(n + i)];
    }
    const auto k = static_cast<Eigen::Index>(basicColumns_.size());
    if (k == 0) return w;
    Eigen::VectorXd right(k);
    for (Eigen::Index slot = 0; slot < k; ++slot) {
        const int j = basicColumns_[static_cast<std::size_t>(slot)];
        double sum = -c[static_cast<std::size_t>(j)];
        for (int i = 1; i <= m; ++i) {
            if (rowSlot_[static_cast<std::size_t>(i)] >= 0) continue;
            sum -= static_cast<double>(problem_.coefficientAt(j, i)) *
                   w[static_cast<std::size_t>(i)];
        }
        right(slot) = sum;
    }
    const Eigen::VectorXd prices = factor_->lu.transpose().solve(right);
    for (Eigen::Index slot = 0; slot < k; ++slot) {
        w[static_cast<std::size_t>(boundRows_[static_cast<std::size_t>(slot)])] = prices(slot);
    }
    return w;
}

DoubleAnswer answerInDouble(const core::Problem& problem, const FinalLabels& labels)
{
    const FinalBasis basis(problem, labels);
    return answerInDouble(problem, basis);
}

DoubleAnswer answerInDouble(const core::Problem& problem, const FinalBasis& basis)
{
    const int n = problem.columnCount;
    const int m = problem.rowCount;
    const auto entries = static_cast<std::size_t>(n + m + 1);
    DoubleAnswer answer;
    answer.singular = basis.singular();
    answer.activity.assign(entries, 0.0);
    answer.reducedCost.assign(entries, 0.0);
    answer.standing.assign(entries, Standing::Basic);
    const auto coefficient = [&](int j, int i) {
        return static_cast<double>(problem.coefficientAt(j, i));
    };

    // The non-basic entries at their limits; b = -N z(N), row by row.
    std::vector<double> b(static_cast<std::size_t>(m + 1), 0.0);
    for (int entry = 1; entry <= n + m; ++entry) {
        const Standing standing = basis.standing(entry);
        answer.standing[static_cast<std::size_t>(entry)] = standing;
        if (standing == Standing::Basic) continue;
        const double value = standing == Standing::AtMinimum ? problem.entryMinimum[entry]
                                                              : problem.entryMaximum[entry];
        answer.activity[static_cast<std::size_t>(entry)] = value;
        if (entry > n) {
            b[static_cast<std::size_t>(entry - n)] -= value;
        } else {
            for (int i = 1; i <= m; ++i) b[static_cast<std::size_t>(i)] += coefficient(entry, i) * value;
        }
    }
    if (answer.singular) return answer;
    const std::vector<double> z = basis.solve(b);
    for (int entry = 1; entry <= n + m; ++entry) {
        if (basis.standing(entry) == Standing::Basic) answer.activity[static_cast<std::size_t>(entry)] = z[static_cast<std::size_t>(entry)];
    }

    // The objective's prices: c the unit cost of the objective row's entry.
    std::vector<double> cost(entries, 0.0);
    cost[static_cast<std::size_t>(n + m)] = 1.0;
    const std::vector<double> w = basis.solveTransposed(cost);
    for (int entry = 1; entry <= n + m; ++entry) {
        if (basis.standing(entry) == Standing::Basic) continue;
        double rate = 0;  // d = c - w'M: the objective's rise with the entry
        if (entry <= n) {
            for (int i = 1; i <= m; ++i) rate += w[static_cast<std::size_t>(i)] * coefficient(entry, i);
            answer.reducedCost[static_cast<std::size_t>(entry)] = -rate;
        } else {
            rate = cost[static_cast<std::size_t>(entry)] - w[static_cast<std::size_t>(entry - n)];
            answer.reducedCost[static_cast<std::size_t>(entry)] = rate;
        }
    }
    return answer;
}

double zeroRate(const core::Problem& problem)
{
    double largest = 1;
    for (int j = 1; j <= problem.columnCount; ++j) {
        const float a = problem.coefficientAt(j, problem.rowCount);
        largest = std::max(largest, static_cast<double>(std::fabs(a)));
    }
    return kZeroRate * largest;
}

}  // namespace solver
