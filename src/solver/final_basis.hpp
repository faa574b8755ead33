#pragma once

#include <memory>
#include <vector>

#include "core/problem.hpp"
#include "solver/simplex.hpp"

namespace solver {

// Where an entry stands in the final basis.
enum class Standing { Basic, AtMinimum, AtMaximum };

// "basic", "minimum" or "maximum", as the results name a standing.
inline const char* standingName(Standing standing)
{
    switch (standing) {
        case Standing::Basic:
            return "basic";
        case Standing::AtMinimum:
            return "minimum";
        default:
            return "maximum";
    }
}

// The engine's final basis taken again in double precision, from the
// problem's coefficients as held (32-bit values, widened). Beside the engine,
// never inside it: nothing here changes a number the engine leaves.
//
// The problem is the system  r(i) - sum over j of a(i, j) x(j) = 0  for
// every row i = 1 .. m, in the n + m unknowns x(1 .. n), r(1 .. m), the
// entries. Its basis B holds the column of every basic entry: -a(., j) for a
// column j, the unit vector e(i) for a row i. A row whose own entry is basic
// is solved by its sum; only the rows at a limit and the basic columns meet
// in a square system of their own (at most min(n, m) wide), which is
// factored by LU with partial pivoting.
class FinalBasis {
public:
    FinalBasis(const core::Problem& problem, const FinalLabels& labels);
    ~FinalBasis();
    FinalBasis(const FinalBasis&) = delete;
    FinalBasis& operator=(const FinalBasis&) = delete;

    // True when the basis is singular in double precision (or the
    // coefficients are not finite): then nothing below is to be trusted.
    bool singular() const { return singular_; }
    Standing standing(int entry) const { return standing_[static_cast<std::size_t>(entry)]; }

    // z with B z = b: b over the rows (index 1 .. m), z over the entries
    // (index 1 .. n + m, non-basic entries 0). The change of every basic
    // entry when the rows' right-hand sides move by -b.
    std::vector<double> solve(const std::vector<double>& b) const;
    // w with B' w = c: c over the entries (index 1 .. n + m; only the basic
    // ones count), w over the rows (index 1 .. m). With c the costs, w are
    // the prices of the rows.
    std::vector<double> solveTransposed(const std::vector<double>& c) const;

private:
    struct Factor;

    const core::Problem& problem_;
    std::vector<Standing> standing_;  // per entry
    std::vector<int> basicColumns_;   // C: the basic columns
    std::vector<int> boundRows_;      // T: the rows whose entry is not basic, as many as C
    std::vector<int> columnSlot_;     // per column, its place in C, or -1
    std::vector<int> rowSlot_;        // per row, its place in T, or -1
    std::unique_ptr<Factor> factor_;
    bool singular_ = false;
};

// The answer of the final basis in double precision: every non-basic entry at
// the limit the engine left it at, the basic ones solved; the reduced costs
// and dual activities of the same basis, with the report's signs (a column's
// reduced cost is minus the rate at which the objective rises with it, a
// row's dual activity plus that rate; basic entries 0).
struct DoubleAnswer {
    bool singular = false;
    std::vector<double> activity;     // per entry, index 1 .. n + m
    std::vector<double> reducedCost;  // per entry
    std::vector<Standing> standing;   // per entry
};
DoubleAnswer answerInDouble(const core::Problem& problem, const FinalLabels& labels);
// The same from a final basis already factored (of the same problem).
DoubleAnswer answerInDouble(const core::Problem& problem, const FinalBasis& basis);

// The size up to which a reduced cost or dual activity counts as zero, its
// entry free to move without changing the objective: a small share of the
// objective row's largest coefficient (or of 1, if that is larger).
double zeroRate(const core::Problem& problem);

}  // namespace solver
