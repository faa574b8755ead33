/*
 * Checks how a problem is resized, using numbered problems whose values tell which column and row
 * they came from. Entries lie in flat arrays counted from 1, columns before rows, and coefficients
 * run column by column. The steps have a fixed order: layOutForAddedEntries opens gaps for added
 * columns and rows, applyColumnNames names the kept columns and closes up the removed ones, and
 * applyRowNames does the same for the rows. One SizeChange goes through them, and the column step
 * updates its new column count. The tests take the steps singly first and together at the end.
 */
#include "core/problem_layout.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/numbered_problem.hpp"
#include "core/problem.hpp"

namespace {

using core::NameAnswers;
using core::SizeChange;

using support::numberedCoefficient;
using support::numberedProblem;

// Added columns go behind the old columns, but added rows go in front of the old rows. The blank
// entries therefore form a single gap between the last old column and the first old row.
TEST(ReLayout, MovesEveryEntryAndCoefficientToItsPlaceForTheNewCounts)
{
    struct Case {
        int columns, rows, columnsAdded, rowsAdded;
    };
    // These take in a start without columns, without rows and without either, and a change that
    // adds nothing. The last case grows to 100 by 100, which is 200 entries and 10000
    // coefficients.
    const Case cases[] = {
        {3, 2, 1, 1}, {2, 3, 0, 2}, {2, 3, 2, 0}, {0, 0, 2, 3},
        {3, 2, 0, 0}, {0, 2, 2, 1}, {4, 0, 0, 3}, {50, 50, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " + " << c.columnsAdded
                                        << "x" << c.rowsAdded);
        core::Problem problem = numberedProblem(c.columns, c.rows);
        // The order is old columns, old rows, new columns, new rows; the new counts are totals,
        // not the numbers added.
        const SizeChange change{c.columns, c.rows, c.columns + c.columnsAdded,
                                c.rows + c.rowsAdded};
        core::layOutForAddedEntries(problem, change);

        EXPECT_EQ(problem.columnCount, c.columns);  // the names screens set the counts
        EXPECT_EQ(problem.rowCount, c.rows);
        for (int column = 1; column <= c.columns; ++column) {
            EXPECT_EQ(problem.entryName[column], "C" + std::to_string(column));
            EXPECT_EQ(problem.entryMaximum[column], 10 * column);
        }
        // For 3 columns and 2 rows with one of each added this is 4 + 1 + 1 = 6: entries 1 to 3
        // are the old columns, 4 the added column, 5 the added row, and 6 and 7 the old rows.
        const int firstMovedRow = change.newColumnCount + c.rowsAdded + 1;
        // With nothing added the gap is empty and the loop does not run.
        for (int entry = c.columns + 1; entry < firstMovedRow; ++entry) {
            EXPECT_EQ(problem.entryName[entry], "") << "added entry " << entry;
            EXPECT_EQ(problem.entryMinimum[entry], 0) << "added entry " << entry;
            EXPECT_EQ(problem.entryMaximum[entry], 0) << "added entry " << entry;
        }
        for (int row = 1; row <= c.rows; ++row) {
            const int entry = firstMovedRow + row - 1;
            EXPECT_EQ(problem.entryName[entry], "R" + std::to_string(row));
            EXPECT_EQ(problem.entryMinimum[entry], -100 - row);
            EXPECT_EQ(problem.entryMaximum[entry], 100 + row);
        }
        for (int column = 1; column <= change.newColumnCount; ++column) {
            for (int row = 1; row <= change.newRowCount; ++row) {
                // Only an old column crossed with an old row has a value to bring along. Old rows
                // now stand rowsAdded places further down, so that much is taken off to find the
                // number they started with.
                const bool moved = column <= c.columns && row > c.rowsAdded;
                // The stride is the new row count. In the 3 by 2 case growing to 4 by 3, column 2,
                // row 3 is index (2 - 1) * 3 + 3 = 6, and it holds what was column 2, row 2 at
                // index 4.
                EXPECT_EQ(problem.coefficient[(column - 1) * change.newRowCount + row],
                          moved ? numberedCoefficient(column, row - c.rowsAdded) : 0)
                    << "column " << column << ", row " << row;
            }
        }
    }
}

TEST(ReLayout, AddingARowAndAColumnToThreeColumnsAndTwoRows)
{
    core::Problem problem = numberedProblem(3, 2);
    core::layOutForAddedEntries(problem, SizeChange{3, 2, 4, 3});
    EXPECT_EQ(problem.coefficient[3], numberedCoefficient(1, 2));  // was index 2
    EXPECT_EQ(problem.coefficient[1], 0);                          // column 1 in the new row 1
    // Column 4 is new and takes the last three places, (4 - 1) * 3 + 1 to 12.
    for (int index = 10; index <= 12; ++index) EXPECT_EQ(problem.coefficient[index], 0);
    EXPECT_EQ(problem.entryName[6], "R1");  // former rows 1 and 2 are rows 2 and 3
    EXPECT_EQ(problem.entryName[7], "R2");
}

// What an entry holds after the surgery.
struct Entry {
    std::string name;
    float minimum;
    float maximum;
};

// Compares the whole entry list, columns and then rows, with the expected one. The problem's
// counts must already be those of the new layout, since they decide how many entries are looked
// at.
void expectEntries(const core::Problem& problem, const std::vector<Entry>& entries)
{
    // Ends the helper on a different length, so the loop cannot index past the expected list.
    ASSERT_EQ(problem.entryCount(), static_cast<int>(entries.size()));
    for (int entry = 1; entry <= problem.entryCount(); ++entry) {
        // The problem counts from 1, the vector from 0.
        const Entry& expected = entries[static_cast<std::size_t>(entry - 1)];
        EXPECT_EQ(problem.entryName[entry], expected.name) << "entry " << entry;
        EXPECT_EQ(problem.entryMinimum[entry], expected.minimum) << "entry " << entry;
        EXPECT_EQ(problem.entryMaximum[entry], expected.maximum) << "entry " << entry;
    }
}

// Takes the expected values column by column, in the order the problem stores them, so a value
// left at an old stride shows up as a wrong index.
void expectCoefficients(const core::Problem& problem, const std::vector<float>& coefficients)
{
    ASSERT_EQ(problem.coefficientCount(), static_cast<int>(coefficients.size()));
    for (int index = 1; index <= problem.coefficientCount(); ++index) {
        EXPECT_EQ(problem.coefficient[index], coefficients[static_cast<std::size_t>(index - 1)])
            << "index " << index;
    }
}

// An answer without a name removes its entry, unlike an empty string, which keeps it under an
// empty name.
const std::nullopt_t removed = std::nullopt;

TEST(ProblemLayout, TheKeptEntriesAreThoseWithAName)
{
    // The results are positions counted from 1 in the list of answers.
    const struct {
        NameAnswers answers;
        std::vector<int> kept;
    } cases[] = {
        {{}, {}},
        {{removed, removed}, {}},
        {{"A", "B", "C"}, {1, 2, 3}},
        {{removed, "B", removed, "", "E"}, {2, 4, 5}},  // an empty name is still a name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::keptEntries(c.answers), c.kept);
    }
}

TEST(ProblemLayout, ColumnAnswersRenameTheKeptColumnsAndCloseUpTheRemovedOnes)
{
    struct Case {
        const char* what;
        int columns, rows, columnsAdded, rowsAdded;
        NameAnswers answers;  // one per column of the new layout
        std::vector<Entry> entries;
        std::vector<float> coefficients;  // by the new row count
    };
    const float c11 = numberedCoefficient(1, 1), c12 = numberedCoefficient(1, 2);
    const float c21 = numberedCoefficient(2, 1), c22 = numberedCoefficient(2, 2);
    const float c31 = numberedCoefficient(3, 1), c32 = numberedCoefficient(3, 2);
    // In the case that also adds a row, the layout step gives three columns of three rows: 0, c11,
    // c12, then 0, c21, c22, then three zeros. Removing the first column moves the other two
    // forward by three places, and the blank entry left among the results is the added row, which
    // has no name yet.
    const std::vector<Case> cases = {
        {"all kept, renamed",
         3,
         2,
         0,
         0,
         {"A", "B", "C"},
         {{"A", -1, 10}, {"B", -2, 20}, {"C", -3, 30}, {"R1", -101, 101}, {"R2", -102, 102}},
         {c11, c12, c21, c22, c31, c32}},
        {"the middle one removed",
         3,
         2,
         0,
         0,
         {"A", removed, "C"},
         {{"A", -1, 10}, {"C", -3, 30}, {"R1", -101, 101}, {"R2", -102, 102}},
         {c11, c12, c31, c32}},
        {"the first one removed, one added and one row added",
         2,
         2,
         1,
         1,
         {removed, "B", "NEW"},
         {{"B", -2, 20}, {"NEW", 0, 0}, {"", 0, 0}, {"R1", -101, 101}, {"R2", -102, 102}},
         {0, c21, c22, 0, 0, 0}},
        {"every one removed",
         2,
         2,
         0,
         0,
         {removed, removed},
         {{"R1", -101, 101}, {"R2", -102, 102}},
         {}},
        {"an added one removed",
         1,
         1,
         2,
         0,
         {"A", removed, "Z"},
         {{"A", -1, 10}, {"Z", 0, 0}, {"R1", -101, 101}},
         {c11, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::Problem problem = numberedProblem(c.columns, c.rows);
        // Not const, because applyColumnNames writes the number of kept columns back into it.
        SizeChange change{c.columns, c.rows, c.columns + c.columnsAdded, c.rows + c.rowsAdded};
        core::layOutForAddedEntries(problem, change);
        core::applyColumnNames(problem, change, c.answers);
        // The layout step leaves the row count at its old value. With two rows and one added, the
        // checks would otherwise look at four entries instead of five.
        problem.rowCount = static_cast<std::int16_t>(change.newRowCount);  // to read the rows

        const int kept = static_cast<int>(core::keptEntries(c.answers).size());
        EXPECT_EQ(problem.columnCount, kept);
        // The row step is given the same change afterwards, so it has to carry the count after
        // removal, while the old count stays as it was.
        EXPECT_EQ(change.newColumnCount, kept);
        EXPECT_EQ(change.oldColumnCount, c.columns);
        expectEntries(problem, c.entries);
        expectCoefficients(problem, c.coefficients);
    }
}

TEST(ProblemLayout, RowAnswersRenameTheKeptRowsAndCloseUpEveryColumn)
{
    struct Case {
        const char* what;
        int rows, rowsAdded;  // of two settled columns
        NameAnswers answers;  // one per row of the new layout
        std::vector<Entry> entries;
        std::vector<float> coefficients;  // by the kept row count
    };
    const float c11 = numberedCoefficient(1, 1), c12 = numberedCoefficient(1, 2);
    const float c13 = numberedCoefficient(1, 3), c21 = numberedCoefficient(2, 1);
    const float c22 = numberedCoefficient(2, 2), c23 = numberedCoefficient(2, 3);
    const Entry column1{"C1", -1, 10}, column2{"C2", -2, 20};
    // Removing a row shortens every column, so later columns move further. With the middle of
    // three rows gone, c13 goes from index 3 to 2, c21 from 4 to 3 and c23 from 6 to 4.
    const std::vector<Case> cases = {
        {"all kept, renamed",
         3,
         0,
         {"A", "B", "C"},
         {column1, column2, {"A", -101, 101}, {"B", -102, 102}, {"C", -103, 103}},
         {c11, c12, c13, c21, c22, c23}},
        {"the middle one removed",
         3,
         0,
         {"A", removed, "C"},
         {column1, column2, {"A", -101, 101}, {"C", -103, 103}},
         {c11, c13, c21, c23}},
        {"the first one removed",
         3,
         0,
         {removed, "B", "C"},
         {column1, column2, {"B", -102, 102}, {"C", -103, 103}},
         {c12, c13, c22, c23}},
        {"an added row kept, an old one removed",
         2,
         1,
         {"N", removed, "S"},
         {column1, column2, {"N", 0, 0}, {"S", -102, 102}},
         {0, c12, 0, c22}},
        {"every one removed", 2, 0, {removed, removed}, {column1, column2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::Problem problem = numberedProblem(2, c.rows);
        // The two columns are settled, so old and new column counts agree, and the row step leaves
        // the change itself untouched.
        const SizeChange change{2, c.rows, 2, c.rows + c.rowsAdded};
        core::layOutForAddedEntries(problem, change);
        core::applyRowNames(problem, change, c.answers);

        EXPECT_EQ(problem.columnCount, 2);
        EXPECT_EQ(problem.rowCount, static_cast<int>(core::keptEntries(c.answers).size()));
        expectEntries(problem, c.entries);
        expectCoefficients(problem, c.coefficients);
    }
}

TEST(ProblemLayout, RowsCloseUpBehindColumnsRemovedBeforeThem)
{
    // The whole resize of three columns and three rows: the second column and
    // the third row go, a row is added in front.
    core::Problem problem = numberedProblem(3, 3);
    SizeChange change{3, 3, 3, 4};
    core::layOutForAddedEntries(problem, change);
    // Has to come before the row names: it brings the new column count from 3 to 2, so the rows
    // begin at entry 3 instead of 4.
    core::applyColumnNames(problem, change, {"A", removed, "C"});
    core::applyRowNames(problem, change, {"TOP", "R1", "R2", removed});

    expectEntries(
        problem,
        {{"A", -1, 10}, {"C", -3, 30}, {"TOP", 0, 0}, {"R1", -101, 101}, {"R2", -102, 102}});
    // The coefficient of old column 3, row 1 shows both moves: index (3 - 1) * 4 + 2 = 10 after
    // the layout, 6 once column 2 is gone, and (2 - 1) * 3 + 2 = 5 once the fourth row is gone.
    expectCoefficients(problem, {0, numberedCoefficient(1, 1), numberedCoefficient(1, 2), 0,
                                 numberedCoefficient(3, 1), numberedCoefficient(3, 2)});
}

}  // namespace
