/*
 * Turns a problem and the results stored in it into the text of a DIF spreadsheet file. writeDif
 * writes the header counts and then walks the sheet tuple by tuple; for each position, cell picks
 * the source of the value and DifText appends its lines to one growing string. A cell takes two
 * lines, a type and number pair and then a string, so leaving one out would shift those after it.
 */
#include "interchange/dif_writer.hpp"

#include <algorithm>

#include "core/number_text.hpp"
#include "interchange/dif_reader.hpp"

namespace interchange {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

class DifText {
public:
    void headerItem(std::string_view topic, int value)
    {
        line(topic);
        valueLine(0, static_cast<float>(value));
        line("\"\"");
    }

    void special(std::string_view what)
    {
        valueLine(-1, 0);
        line(what);
    }

    void textCell(std::string text)
    {
        // The text came in by value, so the caller's string keeps its double quotes.
        std::replace(text.begin(), text.end(), '"', '\'');
        valueLine(1, 0);
        line(core::quotedText(text));
    }

    void numberCell(float value)
    {
        valueLine(0, value);
        // V marks the number on the line above as a valid value.
        line("V");
    }

    void emptyCell() { textCell(""); }

    // Moves the text out, so this has to be the last call on the object.
    std::string take() { return std::move(out_); }

private:
    void valueLine(int type, float number)
    {
        line(core::fileForm(type) + "," + core::fileForm(number));
    }

    void line(std::string_view text)
    {
        out_ += text;
        out_ += kLineEnd;
    }

    std::string out_;
};

// A cell in a problem column's part of the sheet (sheet column 6 on).
void problemColumnCell(DifText& out, const core::Problem& problem, SheetPosition at)
{
    const int column = at.column - kHeadingColumns;
    switch (at.row) {
        case 1:
            out.textCell(problem.entryName[column]);
            break;
        case 2:
            // Here the maximum stands before the minimum; problemRowCell has the minimum first.
            out.numberCell(problem.entryMaximum[column]);
            break;
        case 3:
            out.numberCell(problem.entryMinimum[column]);
            break;
        case 4:
            out.numberCell(problem.activity[column]);
            break;
        case 5:
            out.numberCell(problem.reducedCost[column]);
            break;
        case 6:
            out.emptyCell();
            break;
        default:
            // With five heading columns and six heading rows, sheet column 8, row 9 is the
            // coefficient of problem column 3, row 3.
            out.numberCell(
                problem.coefficient[problem.coefficientIndex(column, at.row - kHeadingRows)]);
    }
}

// A cell in the heading columns of a problem row (sheet row 7 on).
void problemRowCell(DifText& out, const core::Problem& problem, SheetPosition at)
{
    // Rows share the entry arrays with the columns, so the row number becomes an entry index
    // first.
    const int entry = problem.entryOfRow(at.row - kHeadingRows);
    switch (at.column) {
        case 1:
            out.textCell(problem.entryName[entry]);
            break;
        case 2:
            out.numberCell(problem.activity[entry]);
            break;
        case 3:
            out.numberCell(problem.entryMinimum[entry]);
            break;
        case 4:
            out.numberCell(problem.entryMaximum[entry]);
            break;
        default:
            out.numberCell(problem.reducedCost[entry]);
            break;
    }
}

void cell(DifText& out, const core::Problem& problem, SheetPosition at)
{
    // The column test comes first because a position beyond both headings holds a coefficient,
    // which problemColumnCell writes. What passes both tests is the corner within the headings.
    if (at.column > kHeadingColumns) {
        problemColumnCell(out, problem, at);
    } else if (at.row > kHeadingRows) {
        problemRowCell(out, problem, at);
    } else {
        out.textCell(problem.textCell(at.row, at.column));
    }
}

}  // namespace

std::string writeDif(const core::Problem& problem)
{
    const Orientation orientation = problem.orientation();
    const int sheetRows = problem.rowCount + kHeadingRows;
    const int sheetColumns = problem.columnCount + kHeadingColumns;
    const bool rowOrder = orientation == Orientation::RowOrder;
    // With 3 problem rows and 2 problem columns the sheet is 9 by 7: row order gives 9 vectors and
    // 7 tuples, the other order 7 and 9.
    const int vectors = rowOrder ? sheetRows : sheetColumns;
    const int tuples = rowOrder ? sheetColumns : sheetRows;

    DifText out;
    out.headerItem("TABLE", 1);
    out.headerItem("VECTORS", vectors);
    out.headerItem("TUPLES", tuples);
    out.headerItem("DATA", 0);
    for (int tuple = 1; tuple <= tuples; ++tuple) {
        out.special("BOT");
        for (int k = 1; k <= vectors; ++k) cell(out, problem, sheetPosition(orientation, tuple, k));
    }
    out.special("EOD");
    return out.take();
}

}  // namespace interchange
