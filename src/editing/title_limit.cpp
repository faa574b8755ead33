#include "editing/title_limit.hpp"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/input_items.hpp"
#include "core/limits.hpp"
#include "core/line_input.hpp"
#include "core/prompts.hpp"
#include "core/screen_text.hpp"

namespace editing {

namespace {

constexpr int kTitleRow = 20;
constexpr int kLimitRow = 21;

// The limit that an answer names: its leading number rounded half away from
// zero, or nothing when that is no usable count.
std::optional<std::int16_t> iterationLimit(std::string_view answer)
{
    const double rounded = std::round(static_cast<double>(core::readNumber(answer)));
    if (!(rounded >= 1 && rounded <= core::kLargestCount)) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace

std::string askBelowMenu(platform::Console& console, int row, std::string_view question,
                         bool askedAgain)
{
    core::blank(console, row, 3, 70);
    // A refused answer that ran long left its end in the row's last columns.
    if (askedAgain) core::blankToRowEnd(console, row, 3 + 70);
    console.locate(row, 20);
    return core::inputTextInRow(console, question, true, core::PromptCut::KeepWording);
}

void askTitleAndLimit(platform::Console& console, core::Problem& problem)
{
    problem.textCell(1, 1) = askBelowMenu(console, kTitleRow, "ENTER NEW TITLE");
    core::RefusalReason reason(console);
    for (bool askedAgain = false;; askedAgain = true) {
        const std::string answer =
            askBelowMenu(console, kLimitRow, "MAXIMUM ITERATIONS", askedAgain);
        reason.clear();
        problem.textCell(4, 1) = answer;
        if (const std::optional<std::int16_t> limit = iterationLimit(answer)) {
            problem.iterationLimit = *limit;
            return;
        }
        reason.show("A WHOLE NUMBER FROM 1 TO " + core::limitText(core::kLargestCount) + " IS NEEDED");
    }
}

}  // namespace editing
