#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/problem.hpp"

// A second, deliberately plain transcription of the bounded dual simplex, kept
// apart from the engine so that the two can be run side by side on the same
// problems. Everything is single precision and in the order of the method's
// steps; the arrays are plain vectors indexed from 1 (element 0 unused).
namespace reference {

inline constexpr float kComplementRange = 0.0001f;
// The feasibility threshold is a product in single precision, not the literal
// -0.001f, and the overshoot allowance is that same product negated.
inline constexpr float kFeasibleRow = -0.000001f * 1000.0f;
inline constexpr float kOvershoot = -kFeasibleRow;
inline constexpr float kPivotCandidate = -0.000001f;
inline constexpr float kRatioCeiling = 1000000.0f;
inline constexpr float kZeroAfterPivot = 0.000001f;
inline constexpr float kBoundTolerance = 0.001f;
inline constexpr int kLimitCeiling = 32767;

struct Outcome {
    int passCount = 0;
    core::SolutionStatus status = core::SolutionStatus::Optimum;  // as the loop leaves it, before the bound check
    int iterationLimit = 0;
    int limitQuestions = 0;
    std::vector<float> activity;     // per entry, 1 .. n+m
    std::vector<float> reducedCost;  // per entry, 1 .. n+m
    // How much of the method a run went through.
    int pivots = 0;
    int flippedColumns = 0;  // columns moved to their other bound before a pivot
    int repairedRows = 0;
};

class Simplex {
public:
    // ranges[p] = maximum - minimum of entry p, for p = 1 .. n+m.
    Simplex(const core::Problem& problem, const std::vector<float>& ranges)
        : n_(problem.columnCount), m_(problem.rowCount), problem_(problem), range_(ranges)
    {
        tableau_.assign(static_cast<std::size_t>(n_ * m_ + m_ + 1), 0.0f);
        for (int c = 1; c <= n_ * m_; ++c) tableau_[c] = problem.coefficient[c];
        label_.assign(static_cast<std::size_t>(n_ + m_ + 1), 0);
        flip_.assign(static_cast<std::size_t>(n_ + m_ + 1), 0);
    }

    Outcome run(int iterationLimit, const std::function<bool()>& doubleLimit)
    {
        outcome_.iterationLimit = iterationLimit;
        setUp();
        while (true) {
            ++outcome_.passCount;
            if (outcome_.iterationLimit < outcome_.passCount) {
                ++outcome_.limitQuestions;
                if (!doubleLimit()) break;
                outcome_.iterationLimit = std::min(2 * outcome_.iterationLimit, kLimitCeiling);
            }
            const int r = rowPass();
            if (r == 0) break;
            const int q = enteringColumn(r);
            if (q == 0) {
                outcome_.status = core::SolutionStatus::Infeasible;
                break;
            }
            applyFlips();
            pivot(r, q);
            exchange(r, q);
        }
        finish();
        return outcome_;
    }

private:
    float& a(int i, int k) { return tableau_[(k - 1) * m_ + i]; }
    float& b(int i) { return a(i, n_ + 1); }

    void setUp()
    {
        for (int p = 1; p <= n_ + m_; ++p) label_[p] = p;
        for (int i = 1; i <= m_; ++i) b(i) = problem_.entryMaximum[n_ + i];
        for (int j = 1; j <= n_; ++j) {
            const float minimum = problem_.entryMinimum[j];
            if (minimum == 0.0f) continue;
            for (int i = 1; i <= m_; ++i) b(i) = b(i) - a(i, j) * minimum;
        }
        for (int j = 1; j <= n_; ++j) {
            if (!(range_[j] > kComplementRange && a(m_, j) < 0.0f)) continue;
            label_[j] = -label_[j];
            for (int i = 1; i <= m_; ++i) {
                b(i) = b(i) - a(i, j) * range_[j];
                a(i, j) = -a(i, j);
            }
        }
        outcome_.status = core::SolutionStatus::Optimum;
        outcome_.activity.assign(static_cast<std::size_t>(n_ + m_ + 1), 0.0f);
        outcome_.reducedCost.assign(static_cast<std::size_t>(n_ + m_ + 1), 0.0f);
        if (outcome_.iterationLimit <= 0) outcome_.iterationLimit = 2 * n_;
    }

    // Returns the leaving row, 0 when every constraint row is feasible or
    // has no negative entry.
    int rowPass()
    {
        float best = 0.0f;
        int chosen = 0;
        for (int i = 1; i <= m_ - 1; ++i) {
            const float t = range_[n_ + i] - b(i);
            if (t < 0.0f) {
                b(i) = t;
                for (int k = 1; k <= n_; ++k) a(i, k) = -a(i, k);
                label_[n_ + i] = -label_[n_ + i];
                ++outcome_.repairedRows;
            }
            if (b(i) > kFeasibleRow) continue;
            float s = 0.0f;
            for (int k = 1; k <= n_; ++k) {
                if (a(i, k) < 0.0f) s = s + -a(i, k);
            }
            if (s <= 0.0f) continue;
            const float score = b(i) / s;
            if (score < best) {
                chosen = i;
                best = score;
            }
        }
        return chosen;
    }

    // Returns the entering column for row r, 0 when there is none; candidates
    // that would overshoot their range are flagged to flip instead.
    int enteringColumn(int r)
    {
        float p0 = b(r);
        while (true) {
            float bestRatio = kRatioCeiling;
            int q = 0;
            for (int k = 1; k <= n_; ++k) {
                if (a(r, k) >= kPivotCandidate || flip_[k] != 0) continue;
                const float ratio = -a(m_, k) / a(r, k);
                if (ratio < bestRatio) {
                    q = k;
                    bestRatio = ratio;
                }
            }
            if (q == 0) return 0;
            const float p = a(r, q);
            const float inverse = 1.0f / p;
            const float overshoot = p0 * inverse - range_[q] - kOvershoot;
            if (overshoot < 0.0f) return q;
            p0 = p0 - range_[q] * p;
            flip_[q] = 1;
        }
    }

    void applyFlips()
    {
        for (int k = 1; k <= n_; ++k) {
            if (flip_[k] == 0) continue;
            for (int i = 1; i <= m_; ++i) {
                b(i) = b(i) - range_[k] * a(i, k);
                a(i, k) = -a(i, k);
            }
            label_[k] = -label_[k];
            ++outcome_.flippedColumns;
        }
        std::fill(flip_.begin(), flip_.end(), 0);
    }

    void pivot(int r, int q)
    {
        const float p = a(r, q);
        const float inverse = 1.0f / p;
        a(r, q) = 0.0f;
        for (int k = 1; k <= n_ + 1; ++k) {
            if (a(r, k) == 0.0f) continue;
            a(r, k) = a(r, k) * inverse;
            for (int i = 1; i <= m_; ++i) {
                if (a(i, q) == 0.0f) continue;
                a(i, k) = a(i, k) - a(i, q) * a(r, k);
                if (std::fabs(a(i, k)) < kZeroAfterPivot) a(i, k) = 0.0f;
            }
        }
        a(r, q) = -1.0f;
        for (int i = 1; i <= m_; ++i) a(i, q) = -a(i, q) * inverse;
        ++outcome_.pivots;
    }

    void exchange(int r, int q)
    {
        std::swap(label_[q], label_[n_ + r]);
        std::swap(range_[q], range_[n_ + r]);
    }

    void finish()
    {
        for (int p = 1; p <= n_ + m_; ++p) {
            const int v = std::abs(label_[p]);
            const bool complemented = label_[p] < 0;
            float value = 0.0f;
            float rate = 0.0f;
            if (p <= n_) {
                value = complemented ? range_[p] : 0.0f;
                rate = complemented ? a(m_, p) : -a(m_, p);
            } else {
                const int i = p - n_;
                value = complemented ? range_[p] - b(i) : b(i);
                rate = 0.0f;
            }
            if (v <= n_) {
                outcome_.activity[v] = problem_.entryMinimum[v] + value;
            } else {
                outcome_.activity[v] = problem_.entryMaximum[v] - value;
            }
            outcome_.reducedCost[v] = rate;
        }
    }

    const int n_;
    const int m_;
    const core::Problem& problem_;
    std::vector<float> range_;
    std::vector<float> tableau_;
    std::vector<int> label_;
    std::vector<int> flip_;
    Outcome outcome_;
};

// The final bound check: every column and constraint row within its bounds,
// to 0.001 on both sides; the objective row is not checked.
inline bool withinBounds(const core::Problem& problem, const std::vector<float>& activity)
{
    for (int v = 1; v <= problem.entryCount() - 1; ++v) {
        if (activity[v] > problem.entryMaximum[v] + kBoundTolerance ||
            activity[v] < problem.entryMinimum[v] - kBoundTolerance) {
            return false;
        }
    }
    return true;
}

}  // namespace reference
