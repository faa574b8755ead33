/*
 * Resizes the problem through a fixed chain of screens, carrying the old and new counts in one
 * SizeChange. askSizes fills it from two questions, the accepted row count limiting the column
 * count; layOutForAddedEntries then rearranges the arrays to match, and both names screens work
 * from the same object. The arrays are not rearranged until both counts are accepted.
 * adjustSizeCommand tests fitsNameScreens first, because runSizeDialogue does not test it itself.
 */
#include "editing/matrix_size.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "core/input_items.hpp"
#include "core/limits.hpp"
#include "core/number_text.hpp"
#include "core/problem_layout.hpp"
#include "core/prompts.hpp"
#include "core/screen_text.hpp"
#include "editing/name_screens.hpp"
#include "editing/title_limit.hpp"

namespace editing {

namespace {

constexpr int kRowsQuestionRow = 22;
constexpr int kColumnsQuestionRow = 23;

// Counts within the names screens never exceed the problem's entries, so the
// coefficients are the only capacity left to check.
static_assert(2 * core::kNameScreenCapacity <= core::kEntryCapacity);

// Asks one size question until the answer gives a count that fits, saying why
// each refused answer was refused. The new count is the current one plus the
// number read, rounded half away from zero; no number reads as 0, which keeps
// the count as it is.
int askNewCount(platform::Console& console, int row, std::string_view question, int count,
                std::string_view tooMany, const std::function<bool(int)>& fitsCoefficients)
{
    const std::string prompt =
        std::string(question) + core::displayForm(static_cast<float>(count)) + " )";
    core::RefusalReason reason(console);
    for (bool askedAgain = false;; askedAgain = true) {
        const float added = core::readNumber(askBelowMenu(console, row, prompt, askedAgain));
        // The refusal stays in view while the next answer is typed and goes once that answer is
        // read.
        reason.clear();
        // With a count of 10, an answer of 2.5 gives 12.5 and so 13.
        const double newCount = std::round(static_cast<double>(count) + added);
        // Written as a negation so that NaN is refused here too. The next test bounds newCount
        // before the cast to int, which is undefined for a value out of int's range.
        if (!(added >= 0)) {
            reason.show("A WHOLE NUMBER FROM 0 IS NEEDED");
        } else if (newCount > core::kNameScreenCapacity) {
            reason.show(tooMany);
        } else if (!fitsCoefficients(static_cast<int>(newCount))) {
            reason.show("AT MOST " + core::limitText(core::kCoefficientCapacity) + " COEFFICIENTS");
        } else {
            return static_cast<int>(newCount);
        }
    }
}

void remindToSave(platform::Console& console)
{
    core::blank(console, 23, 3, 70);
    console.cls();
    core::printAt(console, 21, 10, " MATRIX IS NOT AUTOMATICALLY SAVED!!!");
    console.lineEnd();
    core::printAt(console, 22, 10, " USE SAVE OPTION (S) TO SAVE MATRIX");
    console.lineEnd();
    console.pause();
}

}  // namespace

bool fitsNameScreens(const core::Problem& problem)
{
    return problem.columnCount <= core::kNameScreenCapacity &&
           problem.rowCount <= core::kNameScreenCapacity;
}

void reportTooLargeForNameScreens(platform::Console& console)
{
    const std::string screenful = core::limitText(core::kNameScreenCapacity);
    core::blank(console, 23, 3, 70);
    core::printAt(console, 23, 3,
                  "MATRIX TOO LARGE TO RESIZE: NAME SCREENS HOLD " + screenful + " COLUMNS, " +
                      screenful + " ROWS");
}

core::SizeChange askSizes(platform::Console& console, const core::Problem& problem)
{
    core::SizeChange change{problem.columnCount, problem.rowCount, problem.columnCount,
                            problem.rowCount};
    // Columns have not been asked for yet, so the rows are tested against the current column
    // count.
    change.newRowCount = askNewCount(
        console, kRowsQuestionRow, "ENTER NUMBER OF ROWS TO ADD (NOW = ", problem.rowCount,
        "AT MOST " + core::limitText(core::kNameScreenCapacity) + " ROWS",
        [&](int rows) { return core::fitsCapacity(change.oldColumnCount, rows); });
    // The lambda holds change by reference and so tests against the row count just accepted; this
    // question must come second.
    change.newColumnCount = askNewCount(
        console, kColumnsQuestionRow, "ENTER NUMBER OF COLUMNS TO ADD (NOW = ", problem.columnCount,
        "AT MOST " + core::limitText(core::kNameScreenCapacity) + " COLUMNS",
        [&](int columns) { return core::fitsCapacity(columns, change.newRowCount); });
    return change;
}

void runSizeDialogue(core::Session& session)
{
    platform::Console& console = session.console;
    core::Problem& problem = session.problem;
    askTitleAndLimit(console, problem);
    core::SizeChange change = askSizes(console, problem);
    core::layOutForAddedEntries(problem, change);
    // Columns come first because row names can be applied only once the columns are settled.
    columnNamesScreen(console, problem, change);
    rowNamesScreen(console, problem, change);
    remindToSave(console);
}

void adjustSizeCommand(core::Session& session)
{
    // With a count already above the screen capacity even an answer of 0 would be refused, so
    // askNewCount would never return.
    if (!fitsNameScreens(session.problem)) {
        reportTooLargeForNameScreens(session.console);
        return;
    }
    runSizeDialogue(session);
}

}  // namespace editing
