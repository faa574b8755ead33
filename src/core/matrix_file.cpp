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

std::string storableText(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    return core::quotedText(text);
}

// The reason a file is refused.
struct Refusal {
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
        ++count_;
        if (items_.lastHeldNul()) {
            throw Refusal{"ITEM " + std::to_string(count_) + " HOLDS A NUL CHARACTER"};
        }
        return std::move(*item);
    }

    float number()
    {
        const core::Item item = next();
        if (item.quoted || !(item.text.empty() || core::isNumber(item.text))) {
            throw Refusal{"ITEM " + std::to_string(count_) + " IS NOT A NUMBER"};
        }
        return core::readNumber(item.text);
    }

    long count()
    {
        const float value = number();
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
    for (std::size_t n = 0; n < coefficient.size(); ++n) problem.coefficient[static_cast<int>(n) + 1] = coefficient[n];
    for (int i = 1; i <= core::kTextBlockRows; ++i) {
        for (int j = 1; j <= core::kTextBlockColumns; ++j) {
            problem.textCell(i, j) = textBlock[static_cast<std::size_t>((i - 1) * core::kTextBlockColumns + j - 1)];
        }
    }
    problem.spreadsheetOrientation = spreadsheetOrientation;
}

}  // namespace core
