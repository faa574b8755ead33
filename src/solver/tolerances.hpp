#pragma once

// The method's tolerances, all single precision.
namespace solver {

inline constexpr float kComplementRange = 0.0001f;
inline constexpr float kPivotTolerance = -0.000001f;
// A row counts as feasible above this; the entering variable may overshoot its
// range by its negation before it is flipped instead.
inline constexpr float kFeasibleRow = -0.000001f * 1000.0f;
inline constexpr float kOvershoot = -kFeasibleRow;
inline constexpr float kRatioCeiling = 1000000.0f;
inline constexpr float kZeroing = 0.000001f;
// The finished solution's bound check and the roundoff measure's floor.
inline constexpr float kBoundTolerance = 0.001f;
inline constexpr float kMeanSquareFloor = 0.00001f;

}  // namespace solver
