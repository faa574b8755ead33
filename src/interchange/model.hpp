#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A linear model as an LP or MPS file states it, before it is laid out in the
// problem record: variables with their bounds and kinds, constraint rows with
// their limits, the coefficients, and the objective with its sense and its
// constant. Values are held as the file wrote them, in double precision; an
// absent bound is infinite.
namespace interchange {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct ModelVariable {
    enum class Kind { Continuous, Integer, Binary, SemiContinuous };
    std::string name;
    double lower = 0;
    double upper = kUnbounded;
    Kind kind = Kind::Continuous;
    int line = 0;  // where the file first names it
    // The problem's own name, where our export's comments give one the
    // format could not hold; the layout uses it in place of `name`.
    std::optional<std::string> recordName;
};

struct ModelRow {
    std::string name;
    double lower = -kUnbounded;
    double upper = kUnbounded;
    int line = 0;
    std::optional<std::string> recordName;  // as the variable's
};

struct ModelTerm {
    int row;       // index into rows
    int variable;  // index into variables
    double value;
};

struct Model {
    std::string format;  // "lp", "fixed-mps" or "free-mps"
    std::string title;   // the MPS NAME, or the title a comment of our own export gives
    std::string objectiveName;
    bool maximise = false;
    double objectiveConstant = 0;  // the constant of the objective as the model states it
    std::vector<ModelVariable> variables;  // in the order the file first names them
    std::vector<double> objective;         // per variable
    std::vector<ModelRow> rows;            // the constraints, in file order
    std::vector<ModelTerm> terms;          // the constraint coefficients, each pair once
    // What only our own export's comments give back (export_comments.hpp):
    // the objective row's own name and limits, and whether the problem had
    // any row at all (without one, the file's objective is a stand-in and
    // `rows` is empty). Without them the layout names the objective row and
    // chooses its limits.
    std::optional<std::string> objectiveRecordName;
    struct Limits {
        double minimum;
        double maximum;
    };
    std::optional<Limits> objectiveLimits;
    bool objectiveRow = true;
    // What the reading noticed and the user should hear, one line each (for
    // instance an extra objective row dropped), without "warning: ".
    std::vector<std::string> notes;
    // Values written with more significant digits than a 32-bit float holds,
    // and the largest relative change that rounding them to float makes.
    int overPrecise = 0;
    double largestChange = 0;
};

// A file the reader refuses: the line (0 for none) and what is wrong there,
// for "FILE:LINE: what is wrong".
struct ModelRefusal {
    int line = 0;
    std::string reason;
};

using ModelReading = std::variant<Model, ModelRefusal>;

// Refuses the file being read: throws the ModelRefusal from deep in a
// reader, caught once where the reading starts (readLp, readMps), so that
// nothing of the half-read model leaves.
[[noreturn]] void refuseModel(int line, std::string reason);

// Reads a number as a model file writes it (optional sign, digits, point,
// exponent; "inf", "infinity", case aside, with a sign, are the unbounded
// values). Empty when the text is no number; a finite value beyond the float
// range (one that no float is nearest to) is refused by the caller as such
// (isBeyondFloat).
std::optional<double> readModelNumber(std::string_view text);
// The same, counting in `model` a finite value with more than seven
// significant digits that rounding to float changes (Model::overPrecise).
std::optional<double> readModelNumber(std::string_view text, Model& model);
bool isBeyondFloat(double value);

}  // namespace interchange
