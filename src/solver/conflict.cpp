#include "solver/conflict.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/limits.hpp"
#include "solver/final_basis.hpp"
#include "solver/tolerances.hpp"

namespace solver {

namespace {

// A certificate proves the limits cannot hold when its combination misses 0
// by more than this share of the sum of its terms' sizes: far above the
// rounding of a sum in double precision, far below any miss the engine's
// 0.001 lets stand.
constexpr double kCertificateMargin = 1e-9;
// A term of the combination this much smaller than its largest is the
// rounding of a cancellation, not a term: its entry's limits are not used.
constexpr double kNegligibleTerm = 1e-11;
// A dropped limit stands this many times the problem's largest limit (or 1)
// beyond the limit the entry keeps: further than any point of the rest
// reaches, while the entry is still measured from the limit it keeps, so that
// the 32-bit offsets stay small.
constexpr double kWideFactor = 1e6;
// Passes a relaxed copy may take, per entry, before it counts as undecided.
constexpr int kPassesPerEntry = 50;

std::size_t at(int index) { return static_cast<std::size_t>(index); }

double coefficientOf(const core::Problem& p, int column, int row)
{
    return p.coefficientAt(column, row);
}

bool holds(const std::vector<bool>& held, int entry, Limit::Side side)
{
    return held[at(limitIndex({entry, side}))];
}

// Whether the columns' values `x` meet every limit of `held` to the verdict's
// tolerance, the rows' activities formed from them in double precision.
bool meets(const core::Problem& p, const std::vector<double>& x, const std::vector<bool>& held)
{
    const double tolerance = kBoundTolerance;
    const auto within = [&](int entry, double value) {
        return !(holds(held, entry, Limit::Side::Minimum) && value < p.entryMinimum[entry] - tolerance) &&
               !(holds(held, entry, Limit::Side::Maximum) && value > p.entryMaximum[entry] + tolerance);
    };
    const int n = p.columnCount;
    for (int j = 1; j <= n; ++j) {
        if (!std::isfinite(x[at(j)]) || !within(j, x[at(j)])) return false;
    }
    for (int i = 1; i < p.rowCount; ++i) {
        double activity = 0;
        for (int j = 1; j <= n; ++j) activity += coefficientOf(p, j, i) * x[at(j)];
        if (!within(n + i, activity)) return false;
    }
    return true;
}

// What a solve of a relaxed copy showed.
struct Trial {
    enum class Kind { Feasible, Infeasible, Undecided };
    Kind kind = Kind::Undecided;
    std::vector<double> point;      // Feasible: the columns' values
    std::vector<Limit> support;     // Infeasible: the limits the certificate uses
    std::vector<double> multipliers;
};

// The engine's observer for a copy: it passes quietly and stops at the limit.
class QuietObserver : public SolveObserver {
public:
    void showIteration(int) override {}
    bool doubleLimit() override { return false; }
};

// The certificates the final basis of `p` offers: one for each basic entry
// outside its limits, its tableau row's multipliers of the rows.
// `answer` is answerInDouble of `basis`, so it is singular when the basis is.
std::vector<std::vector<double>> tableauRowsOutside(const core::Problem& p, const FinalBasis& basis,
                                                    const DoubleAnswer& answer)
{
    std::vector<std::vector<double>> rows;
    if (answer.singular) return rows;
    const int entries = p.entryCount();
    std::vector<std::pair<double, int>> outside;  // the miss, the entry
    for (int v = 1; v < entries; ++v) {
        if (answer.standing[at(v)] != Standing::Basic) continue;
        const double value = answer.activity[at(v)];
        const double miss = std::max(p.entryMinimum[v] - value, value - p.entryMaximum[v]);
        const double size = std::max({1.0, std::fabs(static_cast<double>(p.entryMinimum[v])), std::fabs(static_cast<double>(p.entryMaximum[v]))});
        if (miss > kCertificateMargin * size) outside.emplace_back(miss / size, v);
    }
    std::sort(outside.begin(), outside.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [miss, v] : outside) {
        std::vector<double> unit(at(entries + 1), 0.0);
        unit[at(v)] = 1.0;
        rows.push_back(basis.solveTransposed(unit));
    }
    return rows;
}

// Copies of the problem with some limits dropped, solved by the engine.
//
// A row keeping neither limit is left out, and so is a column with no
// coefficient in the rows kept. Every entry is measured from a limit it keeps
// (the engine measures a column from its minimum and a row from its maximum,
// so an entry keeping only its other limit is negated), and a dropped limit
// stands wide of it. A column keeping neither limit is split in two, one
// rising from a point of its range and one, negated, from 0. A problem the
// solve takes (n + m <= 120, n m <= 2000) gives copies of at most 2n + m <=
// 240 entries and (2n + 1) m <= 4120 cells: within the record, whose
// capacity the engine's tableau is sized to. The copy's objective charges 1 for every unit away from the
// limits kept, so no column starts at a wide limit.
class Relaxation {
public:
    explicit Relaxation(const core::Problem& problem) : p_(problem), copy_(std::make_unique<core::Problem>())
    {
        double largest = 1;
        for (int v = 1; v < p_.entryCount(); ++v) {
            largest = std::max({largest, std::fabs(static_cast<double>(p_.entryMinimum[v])),
                                std::fabs(static_cast<double>(p_.entryMaximum[v]))});
        }
        wide_ = kWideFactor * largest;
    }

    Trial solve(const std::vector<bool>& held)
    {
        build(held);
        QuietObserver observer;
        FinalLabels labels{};
        Trial trial;
        ++runs_;
        try {
            (void)runSimplex(*copy_, observer, &labels);
        } catch (const std::out_of_range&) {
            return trial;  // a copy beyond the record's capacity: undecided
        }
        const FinalBasis basis(*copy_, labels);
        const DoubleAnswer answer = answerInDouble(*copy_, basis);
        if (answer.singular) return trial;
        std::vector<double> x = resting_;
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            if (columns_[k].column) x[at(columns_[k].column)] += columns_[k].sign * answer.activity[k + 1];
        }
        if (meets(p_, x, held)) {
            trial.kind = Trial::Kind::Feasible;
            trial.point = std::move(x);
            return trial;
        }
        for (const std::vector<double>& w : tableauRowsOutside(*copy_, basis, answer)) {
            std::vector<double> original(at(p_.rowCount + 1), 0.0);
            for (std::size_t r = 0; r < rows_.size(); ++r) original[at(rows_[r].row)] = rows_[r].sign * w[r + 1];
            std::vector<Limit> support = certifiedLimits(p_, original, held);
            if (support.empty()) continue;
            if (trial.kind == Trial::Kind::Infeasible && trial.support.size() <= support.size()) continue;
            trial.kind = Trial::Kind::Infeasible;
            trial.support = std::move(support);
            trial.multipliers = std::move(original);
        }
        return trial;
    }

    int runs() const { return runs_; }

private:
    struct CopyColumn {
        int column;   // 0: a placeholder column, for a copy that would have none
        double sign;  // the original column's value is the sum of sign x copy value
    };
    struct CopyRow {
        int row;
        double sign;
    };

    void build(const std::vector<bool>& held);
    void addColumn(int column, double sign, double minimum, double maximum)
    {
        columns_.push_back({column, sign});
        const int k = static_cast<int>(columns_.size());
        copy_->entryMinimum[k] = static_cast<float>(minimum);
        copy_->entryMaximum[k] = static_cast<float>(maximum);
    }

    const core::Problem& p_;
    std::unique_ptr<core::Problem> copy_;
    double wide_ = 0;
    int runs_ = 0;
    std::vector<CopyColumn> columns_;
    std::vector<CopyRow> rows_;
    std::vector<double> resting_;  // per original column: its value apart from the copy's columns
};

void Relaxation::build(const std::vector<bool>& held)
{
    const int n = p_.columnCount;
    const int m = p_.rowCount;
    rows_.clear();
    columns_.clear();
    // The limits of the copy's rows wait until its column count is known.
    std::vector<std::pair<double, double>> rowLimits;
    for (int i = 1; i < m; ++i) {
        const int v = n + i;
        const bool low = holds(held, v, Limit::Side::Minimum);
        const bool high = holds(held, v, Limit::Side::Maximum);
        if (!low && !high) continue;
        const double minimum = p_.entryMinimum[v];
        const double maximum = p_.entryMaximum[v];
        if (high) {
            rows_.push_back({i, 1.0});
            rowLimits.emplace_back(low ? minimum : maximum - wide_, maximum);
        } else {
            rows_.push_back({i, -1.0});
            rowLimits.emplace_back(-minimum - wide_, -minimum);
        }
    }

    const int copyRows = static_cast<int>(rows_.size()) + 1;
    resting_.assign(at(n + 1), 0.0);
    std::vector<int> touching;
    for (int j = 1; j <= n; ++j) {
        const bool low = holds(held, j, Limit::Side::Minimum);
        const bool high = holds(held, j, Limit::Side::Maximum);
        const double minimum = p_.entryMinimum[j];
        const double maximum = p_.entryMaximum[j];
        const bool touches = std::any_of(rows_.begin(), rows_.end(),
                                         [&](const CopyRow& r) { return coefficientOf(p_, j, r.row) != 0; });
        if (touches) {
            touching.push_back(j);
        } else {
            // A value that meets whatever limits the column keeps.
            resting_[at(j)] = low ? minimum : high ? maximum : std::clamp(0.0, minimum, maximum);
        }
    }
    for (const int j : touching) {
        const bool low = holds(held, j, Limit::Side::Minimum);
        const bool high = holds(held, j, Limit::Side::Maximum);
        const double minimum = p_.entryMinimum[j];
        const double maximum = p_.entryMaximum[j];
        if (low) {
            addColumn(j, 1.0, minimum, high ? maximum : minimum + wide_);
        } else if (high) {
            addColumn(j, -1.0, -maximum, -maximum + wide_);
        } else {
            const double middle = std::clamp(0.0, minimum, maximum);
            addColumn(j, 1.0, middle, middle + wide_);
            addColumn(j, -1.0, 0.0, wide_);
        }
    }
    if (columns_.empty()) addColumn(0, 0.0, 0.0, 0.0);

    core::Problem& c = *copy_;
    c.columnCount = static_cast<std::int16_t>(columns_.size());
    c.rowCount = static_cast<std::int16_t>(copyRows);
    const int columns = c.columnCount;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int entry = columns + static_cast<int>(r) + 1;
        c.entryMinimum[entry] = static_cast<float>(rowLimits[r].first);
        c.entryMaximum[entry] = static_cast<float>(rowLimits[r].second);
    }
    c.entryMinimum[columns + copyRows] = 0;
    c.entryMaximum[columns + copyRows] = 0;
    for (int k = 1; k <= columns; ++k) {
        const CopyColumn& column = columns_[at(k - 1)];
        for (int r = 1; r < copyRows; ++r) {
            const CopyRow& row = rows_[at(r - 1)];
            const double a = column.column ? coefficientOf(p_, column.column, row.row) : 0.0;
            c.coefficientAt(k, r) = static_cast<float>(row.sign * column.sign * a);
        }
        c.coefficientAt(k, copyRows) = column.column ? 1.0f : 0.0f;
    }
    c.iterationLimit = static_cast<std::int16_t>(
        std::min(core::kLargestCount, kPassesPerEntry * (columns + copyRows)));
}

// The deletion filter over the limits of `set`, which `multipliers` certify
// when `certified`.
Conflict filter(const core::Problem& p, std::vector<bool> set, std::vector<double> multipliers,
                bool certified)
{
    Relaxation relaxation(p);
    const std::size_t count = set.size();
    std::vector<std::optional<std::vector<double>>> point(count);
    bool shrank = true;
    while (shrank) {
        shrank = false;
        for (std::size_t l = 0; l < count; ++l) {
            if (!set[l] || point[l]) continue;
            std::vector<bool> held = set;
            held[l] = false;
            Trial trial = relaxation.solve(held);
            if (trial.kind == Trial::Kind::Feasible) {
                point[l] = std::move(trial.point);
            } else if (trial.kind == Trial::Kind::Infeasible) {
                // Points found for the larger set meet the smaller one too.
                std::fill(set.begin(), set.end(), false);
                for (const Limit& limit : trial.support) set[at(limitIndex(limit))] = true;
                multipliers = std::move(trial.multipliers);
                certified = true;
                shrank = true;
            }
        }
    }

    Conflict conflict;
    conflict.engineRuns = relaxation.runs();
    if (!certified) return conflict;
    conflict.outcome = Conflict::Outcome::Found;
    conflict.multipliers = std::move(multipliers);
    for (std::size_t l = 0; l < count; ++l) {
        if (!set[l]) continue;
        const int index = static_cast<int>(l);
        conflict.limits.push_back({index / 2 + 1, index % 2 ? Limit::Side::Maximum : Limit::Side::Minimum});
        if (!point[l]) {
            conflict.outcome = Conflict::Outcome::NotIrreducible;
            conflict.pointsWithout.emplace_back();
        } else {
            conflict.pointsWithout.push_back(std::move(*point[l]));
        }
    }
    return conflict;
}

}  // namespace

std::vector<Limit> certifiedLimits(const core::Problem& p, const std::vector<double>& w,
                                   const std::vector<bool>& held)
{
    const int n = p.columnCount;
    const int m = p.rowCount;
    // The combination as a sum over the entries, sum g(v) z(v) = 0.
    std::vector<double> g(at(n + m + 1), 0.0);
    double largest = 0;
    for (int j = 1; j <= n; ++j) {
        double sum = 0;
        for (int i = 1; i <= m; ++i) sum -= w[at(i)] * coefficientOf(p, j, i);
        g[at(j)] = sum;
    }
    for (int i = 1; i <= m; ++i) g[at(n + i)] = w[at(i)];
    for (int v = 1; v <= n + m; ++v) largest = std::max(largest, std::fabs(g[at(v)]));
    if (!(largest > 0) || !std::isfinite(largest)) return {};

    // The sum's largest and smallest values within the limits held.
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    double highest = 0, lowest = 0, scale = 0;
    for (int v = 1; v <= n + m; ++v) {
        const double gv = g[at(v)];
        if (std::fabs(gv) <= kNegligibleTerm * largest) continue;
        const bool objective = v == n + m;
        const bool low = !objective && holds(held, v, Limit::Side::Minimum);
        const bool high = !objective && holds(held, v, Limit::Side::Maximum);
        const double minimum = p.entryMinimum[v];
        const double maximum = p.entryMaximum[v];
        highest += gv > 0 ? (high ? gv * maximum : kUnbounded) : (low ? gv * minimum : kUnbounded);
        lowest += gv > 0 ? (low ? gv * minimum : -kUnbounded) : (high ? gv * maximum : -kUnbounded);
        scale += std::fabs(gv) * std::max({1.0, std::fabs(minimum), std::fabs(maximum)});
    }
    const double margin = kCertificateMargin * scale;
    const bool belowZero = highest < -margin;  // the sum cannot reach 0 from below
    const bool aboveZero = lowest > margin;    // nor come down to it
    if (!belowZero && !aboveZero) return {};
    std::vector<Limit> used;
    for (int v = 1; v < n + m; ++v) {
        const double gv = g[at(v)];
        if (std::fabs(gv) <= kNegligibleTerm * largest) continue;
        const bool upper = (gv > 0) == belowZero;
        used.push_back({v, upper ? Limit::Side::Maximum : Limit::Side::Minimum});
    }
    return used;
}

Conflict findConflict(const core::Problem& problem, const FinalLabels& labels)
{
    const std::size_t count = at(2 * (problem.entryCount() - 1));
    const std::vector<bool> all(count, true);
    // The final basis's own certificates: the smallest starts the filter.
    const FinalBasis basis(problem, labels);
    const DoubleAnswer answer = answerInDouble(problem, basis);
    std::vector<Limit> best;
    std::vector<double> multipliers;
    for (std::vector<double>& w : tableauRowsOutside(problem, basis, answer)) {
        std::vector<Limit> support = certifiedLimits(problem, w, all);
        if (support.empty() || (!best.empty() && best.size() <= support.size())) continue;
        best = std::move(support);
        multipliers = std::move(w);
    }
    if (best.empty()) return filter(problem, all, {}, false);
    std::vector<bool> set(count, false);
    for (const Limit& limit : best) set[at(limitIndex(limit))] = true;
    return filter(problem, std::move(set), std::move(multipliers), true);
}

}  // namespace solver
