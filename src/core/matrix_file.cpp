/*
 * Turns a problem into the text of a matrix file and back, and can hold a problem as such a file
 * would return it. Reading pulls items one by one into a separate MatrixContents, and a Refusal
 * thrown on the way ends it before storeIn touches the problem. MatrixImage takes a shortcut:
 * readBackContents works out what writing and rereading would yield, and only where it yields
 * nothing is the file text itself kept and parsed on restore. The writer, the reader and
 * readBackContents must therefore change together.
 */
#include "core/matrix_file.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/input_items.hpp"
#include "core/number_text.hpp"

namespace core {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The reader ends a quoted text at the next double quote, so one inside the text would cut the
// item short; it is stored as a single quote and stays one after reading.
std::string storableText(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    return core::quotedText(text);
}

// The place of text cell (i, j) in MatrixContents::textBlock.
std::size_t textPlace(int i, int j)
{
    // Row by row from 0: cell (1, 1) is at 0, (2, 1) at 5 and (6, 5) at 29.
    return static_cast<std::size_t>((i - 1) * core::kTextBlockColumns + j - 1);
}

// The reason a file is refused.
struct Refusal {
    // Thrown by MatrixItems and readInto, and caught in readMatrixFile, which hands this text on
    // as the result.
    std::string reason;
};

// Takes the items of a matrix file in order, refusing what does not fit.
class MatrixItems {
public:
    explicit MatrixItems(std::string_view bytes) : items_(bytes) {}

    core::Item next()
    {
        std::optional<core::Item> item = items_.next();
        if (!item) throw Refusal{"THE FILE ENDS TOO SOON"};
        // Counted before the NUL check, so that messages number items from 1: the column count is
        // item 1, the first entry's maximum item 5.
        ++count_;
        if (items_.lastHeldNul()) {
            throw Refusal{"ITEM " + std::to_string(count_) + " HOLDS A NUL CHARACTER"};
        }
        return std::move(*item);
    }

    float number()
    {
        const core::Item item = next();
        // An empty item passes and becomes 0; a quoted one is refused even when its text would
        // form a number.
        if (item.quoted || !(item.text.empty() || core::isNumber(item.text))) {
            throw Refusal{"ITEM " + std::to_string(count_) + " IS NOT A NUMBER"};
        }
        return core::readNumber(item.text);
    }

    long count()
    {
        const float value = number();
        // Takes 3 or 3.0 but not 2.5 or -1. The upper bound of 32767 lets readInto narrow the
        // result to 16 bits without loss.
        if (value < 0 || value != std::floor(value) || value > kLargestCount) {
            throw Refusal{"ITEM " + std::to_string(count_) + " IS NOT A COUNT"};
        }
        return static_cast<long>(value);
    }

    std::string text() { return core::fileText(next().text); }

private:
    core::ItemReader items_;
    int count_ = 0;
};

void readInto(MatrixItems& items, MatrixContents& read)
{
    const long columns = items.count();
    const long rows = items.count();
    // Checked before anything is sized by the counts, so a huge header cannot claim memory.
    if (!core::fitsCapacity(columns, rows)) {
        throw Refusal{"TOO LARGE: AT MOST " + limitText(kEntryCapacity) + " ROWS AND COLUMNS, " +
                     limitText(kCoefficientCapacity) + " COEFFICIENTS"};
    }
    read.columnCount = static_cast<std::int16_t>(columns);
    read.rowCount = static_cast<std::int16_t>(rows);
    const auto entries = static_cast<std::size_t>(columns + rows);
    read.entryName.reserve(entries);
    read.entryMinimum.reserve(entries);
    read.entryMaximum.reserve(entries);
    // With 3 columns and 2 rows there follow 5 entries of three items, 6 coefficients, 30 texts
    // and the orientation: 54 items with the two counts.
    for (std::size_t k = 0; k < entries; ++k) {
        read.entryName.push_back(items.text());
        read.entryMinimum.push_back(items.number());
        read.entryMaximum.push_back(items.number());
    }
    read.coefficient.resize(static_cast<std::size_t>(columns * rows));
    for (float& coefficient : read.coefficient) coefficient = items.number();
    for (std::string& text : read.textBlock) text = items.text();
    const float orientation = items.number();
    if (orientation != -1 && orientation != 0) throw Refusal{"THE ORIENTATION IS NOT -1 OR 0"};
    read.spreadsheetOrientation = orientation;
}

// A text as the file gives it back, where it reads back whole: nothing for
// one holding a NUL (a damaged file) or a Ctrl-Z (the end of the file's data).
std::optional<std::string> readBackText(const std::string& text)
{
    // The explicit length is needed, as the leading NUL would otherwise end the literal at once.
    if (text.find_first_of(std::string_view("\0\x1a", 2)) != std::string::npos) return std::nullopt;
    // Cut as reading would cut it: a text of 300 characters comes back as its first 255.
    std::string back = core::fileText(text);
    std::replace(back.begin(), back.end(), '"', '\'');
    return back;
}

// The contents the matrix file of `problem` reads back as, where it reads back
// whole.
std::optional<MatrixContents> readBackContents(const core::Problem& problem)
{
    if (!core::fitsCapacity(problem.columnCount, problem.rowCount)) return std::nullopt;
    MatrixContents back;
    back.columnCount = problem.columnCount;
    back.rowCount = problem.rowCount;
    const auto number = [](float value, float& into) {
        if (std::isnan(value)) return false;  // "NaN" is not a number to the reader
        into = core::fileFormValue(value);
        return true;
    };
    const auto entries = static_cast<std::size_t>(problem.entryCount());
    back.entryName.resize(entries);
    back.entryMinimum.resize(entries);
    back.entryMaximum.resize(entries);
    for (std::size_t k = 0; k < entries; ++k) {
        // The problem's arrays count from 1, the vectors from 0.
        const int entry = static_cast<int>(k) + 1;
        std::optional<std::string> name = readBackText(problem.entryName[entry]);
        if (!name || !number(problem.entryMinimum[entry], back.entryMinimum[k]) ||
            !number(problem.entryMaximum[entry], back.entryMaximum[k])) {
            return std::nullopt;
        }
        back.entryName[k] = std::move(*name);
    }
    back.coefficient.resize(static_cast<std::size_t>(problem.coefficientCount()));
    for (std::size_t n = 0; n < back.coefficient.size(); ++n) {
        if (!number(problem.coefficient[static_cast<int>(n) + 1], back.coefficient[n])) {
            return std::nullopt;
        }
    }
    for (int i = 1; i <= core::kTextBlockRows; ++i) {
        for (int j = 1; j <= core::kTextBlockColumns; ++j) {
            std::optional<std::string> text = readBackText(problem.textCell(i, j));
            if (!text) return std::nullopt;
            back.textBlock[textPlace(i, j)] = std::move(*text);
        }
    }
    // readInto refuses any other orientation, so there would be no contents to read back.
    if (!number(problem.spreadsheetOrientation, back.spreadsheetOrientation) ||
        (back.spreadsheetOrientation != -1 && back.spreadsheetOrientation != 0)) {
        return std::nullopt;
    }
    return back;
}

}  // namespace

std::string writeMatrixFile(const core::Problem& problem)
{
    std::string out;
    out += core::fileForm(static_cast<int>(problem.columnCount));
    out += ',';
    out += core::fileForm(static_cast<int>(problem.rowCount));
    out += kLineEnd;
    for (int k = 1; k <= problem.entryCount(); ++k) {
        out += storableText(problem.entryName[k]);
        out += ',';
        out += core::fileForm(problem.entryMinimum[k]);
        out += ',';
        out += core::fileForm(problem.entryMaximum[k]);
        out += kLineEnd;
    }
    for (int n = 1; n <= problem.coefficientCount(); ++n) {
        out += core::fileForm(problem.coefficient[n]);
        out += kLineEnd;
    }
    for (int i = 1; i <= core::kTextBlockRows; ++i) {
        for (int j = 1; j <= core::kTextBlockColumns; ++j) {
            out += storableText(problem.textCell(i, j));
            out += kLineEnd;
        }
    }
    out += core::fileForm(problem.spreadsheetOrientation);
    out += kLineEnd;
    return out;
}

ReadResult readMatrixFile(std::string_view bytes, core::Problem& problem)
{
    // Read apart from the problem, so that a refused file changes nothing.
    MatrixContents read;
    MatrixItems items(bytes);
    try {
        readInto(items, read);
    } catch (const Refusal& refusal) {
        return ReadResult::refused(refusal.reason);
    }
    read.storeIn(problem);
    return ReadResult::read();
}

// Overwrites the counts and as many entries and coefficients as the vectors hold; what the problem
// has beyond those is left as it was. The vectors must match the counts, as readInto and
// readBackContents size them.
void MatrixContents::storeIn(core::Problem& problem) const
{
    problem.columnCount = columnCount;
    problem.rowCount = rowCount;
    for (std::size_t k = 0; k < entryName.size(); ++k) {
        const int entry = static_cast<int>(k) + 1;
        problem.entryName[entry] = entryName[k];
        problem.entryMinimum[entry] = entryMinimum[k];
        problem.entryMaximum[entry] = entryMaximum[k];
    }
    for (std::size_t n = 0; n < coefficient.size(); ++n) {
        problem.coefficient[static_cast<int>(n) + 1] = coefficient[n];
    }
    for (int i = 1; i <= core::kTextBlockRows; ++i) {
        for (int j = 1; j <= core::kTextBlockColumns; ++j) {
            problem.textCell(i, j) = textBlock[textPlace(i, j)];
        }
    }
    problem.spreadsheetOrientation = spreadsheetOrientation;
}

MatrixImage::MatrixImage(const core::Problem& written) : contents_(readBackContents(written))
{
    // Just one of the two forms is filled: the file text is built only when there are no contents.
    if (!contents_) file_ = writeMatrixFile(written);
}

ReadResult MatrixImage::restore(core::Problem& problem) const
{
    // Parsing the kept text gives the same refusal that reading the written file would give, and
    // then leaves the problem unchanged.
    if (!contents_) return readMatrixFile(file_, problem);
    contents_->storeIn(problem);
    return ReadResult::read();
}

}  // namespace core
