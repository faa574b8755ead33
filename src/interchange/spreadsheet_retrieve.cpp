/*
 * Runs the screen dialogue around reading a DIF spreadsheet into the session's problem. The
 * orientation answer is stored in the problem and taken from there for the reading, so it must be
 * settled first. The reader gets a callback that asks for the sheet's size, and its outcome picks
 * the ending: a refusal message, or the closing counts, preceded by a report if an item was bad.
 */
#include "interchange/spreadsheet_retrieve.hpp"

#include "core/input_items.hpp"
#include "core/line_input.hpp"
#include "core/prompts.hpp"
#include "core/screen_text.hpp"
#include "core/number_text.hpp"
#include "interchange/dif_reader.hpp"
#include "platform/ascii_case.hpp"

namespace interchange {

namespace {

// What of a string line fits on the report's row after "string = ".
constexpr std::size_t kShownStringLength = 67;

void blankRows(platform::Console& console, int first, int last)
{
    for (int row = first; row <= last; ++row) core::blank(console, row, 3, 70);
}

Orientation orientationAnswer(platform::Console& console)
{
    // Loops until R or C in either case. Extended keys are skipped before the echo; another wrong
    // key is echoed, then overwritten by the underscore.
    for (;;) {
        core::printAt(console, 19, 43, "_");
        const platform::Key key = console.waitKey();
        if (key.extended) continue;
        core::printAt(console, 19, 43, std::string(1, static_cast<char>(key.code)));
        if (key.code == 'R' || key.code == 'r') return Orientation::RowOrder;
        if (key.code == 'C' || key.code == 'c') return Orientation::ColumnOrder;
    }
}

constexpr int kColumnsQuestionRow = 15;
constexpr int kRowsQuestionRow = 16;

// The answer keeps to the question's row, and a refused one is asked for
// again in its place: neither a long answer nor a run of refusals walks the
// question down the screen until it scrolls.
long countAnswer(platform::Console& console, int row, std::string_view prompt)
{
    console.locate(row, 5);
    return wholeNumber(core::readNumber(
        core::inputTextInRow(console, prompt, false, core::PromptCut::KeepWording)));
}

SheetCounts askSheetSize(platform::Console& console)
{
    blankRows(console, 16, 22);
    core::printAt(console, 14, 3, " OVERALL SIZE OF SPREADSHEET MUST BE ENTERED");
    SheetCounts counts;
    // Columns are the vectors and rows the tuples: a sheet of 8 columns and 20 rows gives vectors
    // 8, tuples 20.
    counts.vectors = countAnswer(console, kColumnsQuestionRow, " NUMBER OF SPREADSHEET COLUMNS ");
    counts.tuples = countAnswer(console, kRowsQuestionRow, " NUMBER OF SPREADSHEET ROWS    ");
    blankRows(console, 14, 22);
    // A long answer shows its end in its row's last columns, past the seventy blanked.
    for (const int row : {kColumnsQuestionRow, kRowsQuestionRow}) {
        // blankRows covers columns 3 to 72, so the rest of the row starts at 73.
        core::blankToRowEnd(console, row, 3 + 70);
    }
    return counts;
}

void reportLine(platform::Console& console, const std::string& text)
{
    console.locate(console.row(), 5);
    console.print(text);
    console.lineEnd();
}

// Drawn above the closing screen's rows 22 and 23, so that the whole report
// stays readable under them.
void reportBadItem(platform::Console& console, const DifItem& item)
{
    blankRows(console, 16, 21);
    console.locate(16, 1);
    console.print("");
    console.lineEnd();
    console.beep();
    console.print("error in file ");
    console.lineEnd();
    reportLine(console, "type" + core::displayForm(item.type));
    reportLine(console, "number " + core::displayForm(item.number));
    // The label fills columns 5 to 13, so 67 characters starting at column 14 end at column 80. A
    // shorter or empty text is shown whole.
    reportLine(console, "string = " + item.text.substr(0, kShownStringLength));
}

std::string_view refusalMessage(DifOutcome outcome)
{
    // The default stands for TooFewHeadings, as read calls this only after isRefusal; an outcome
    // added there needs its own case here, or it gets the headings message.
    switch (outcome) {
        case DifOutcome::TooManyEntries:
            return " ROWS PLUS COLUMNS TOO MUCH";
        case DifOutcome::TooManyCoefficients:
            return " MATRIX TOO BIG";
        default:
            return " SHEET SMALLER THAN ITS 6 HEADING ROWS AND 5 HEADING COLUMNS";
    }
}

bool isRefusal(DifOutcome outcome)
{
    return outcome == DifOutcome::TooManyEntries || outcome == DifOutcome::TooManyCoefficients ||
           outcome == DifOutcome::TooFewHeadings;
}

void closingScreen(platform::Console& console, const core::Problem& problem)
{
    console.locate(22, 3);
    console.print(" ROWS = ");
    console.print(core::displayForm(static_cast<float>(problem.rowCount)));
    console.print("  COLUMNS = ");
    console.print(core::displayForm(static_cast<float>(problem.columnCount)));
    core::continuePrompt(console);
}

}  // namespace

bool isSpreadsheetName(std::string_view name)
{
    // The length is tested first: for a shorter name size() - 4 would wrap round and substr would
    // throw.
    return name.size() >= 4 && platform::sameIgnoringAsciiCase(name.substr(name.size() - 4), ".DIF");
}

void DifRetrieve::askOrientation(core::Session& session)
{
    platform::Console& console = session.console;
    core::printAt(console, 18, 18, "ORIGINAL .DIF FILE SAVED BY ");
    core::printAt(console, 19, 18, "ROW OR COLUMN (R OR C) ? ");
    const Orientation answer = orientationAnswer(console);
    session.problem.setOrientation(answer);
    console.locate(20, 5);
    console.color(7, 0);
}

bool DifRetrieve::read(core::Session& session, const std::string& name, std::string_view bytes)
{
    platform::Console& console = session.console;
    core::Problem& problem = session.problem;
    const DifReading reading = readDif(
        bytes, problem.orientation(),
        [&console] { return askSheetSize(console); }, problem);

    const bool countsStored =
        reading.outcome == DifOutcome::Complete || reading.outcome == DifOutcome::StoppedAtBadItem;
    // A refused sheet leaves the previous problem's file name in place.
    if (countsStored) problem.problemFileName = name;
    if (isRefusal(reading.outcome)) {
        core::printAt(console, 22, 3, refusalMessage(reading.outcome));
        core::continuePrompt(console);
        return countsStored;
    }
    // Refusals have returned by now, so what is not Complete is reported through badItem; the
    // closing screen follows either way.
    if (reading.outcome != DifOutcome::Complete) reportBadItem(console, reading.badItem);
    closingScreen(console, problem);
    // True also after a bad item, since the counts were stored before the reading stopped.
    return countsStored;
}

}  // namespace interchange
