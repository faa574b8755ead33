#include "storage/matrix_listing.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/line_input.hpp"
#include "core/screen_text.hpp"
#include "core/number_text.hpp"
#include "core/prompts.hpp"
#include "platform/io_error.hpp"
#include "platform/output_sink.hpp"

namespace storage {

namespace {

constexpr int kNameWidth = 10;
constexpr int kNumberWidth = 10;
constexpr int kDecimals = 3;

constexpr int kPrinterWidth = 132;
constexpr std::string_view kCondensedPrint = "\x0F";

// The failure message shares row 24 with "MAKE SURE PRINTER IS READY".
constexpr int kFailureColumn = 28;

enum class Destination { Printer, Screen, DiskFile, None };

std::string name(const core::Problem& problem, int k)
{
    return core::textField(problem.entryName[k], kNameWidth);
}

std::string number(float value)
{
    return core::numberField(value, kNumberWidth, kDecimals);
}

void appendBlock(std::vector<std::string>& lines, const core::Problem& problem, int first, int last)
{
    std::string names = std::string(10, ' ') + "      COLUMN NAME -     ";
    std::string maxima = std::string(10, ' ') + "          MAXIMUM - ";
    std::string minima = std::string(7, ' ') + "             MINIMUM - ";
    for (int c = first; c <= last; ++c) {
        names += name(problem, c);
        maxima += number(problem.entryMaximum[c]);
        minima += number(problem.entryMinimum[c]);
    }
    lines.push_back(names + " ");
    lines.push_back(maxima + " ");
    lines.push_back(minima + " ");
    lines.push_back(" ROW NAME      MAXIMUM   MINIMUM");
    for (int r = 1; r <= problem.rowCount; ++r) {
        const int k = problem.entryOfRow(r);
        std::string line =
            name(problem, k) + number(problem.entryMaximum[k]) + number(problem.entryMinimum[k]);
        for (int c = first; c <= last; ++c) {
            line += number(problem.coefficient[problem.coefficientIndex(c, r)]);
        }
        lines.push_back(line + " ");
    }
}

Destination destinationFor(platform::Key key)
{
    if (key.extended) return Destination::None;
    switch (key.code) {
        case 'P':
        case 'p':
            return Destination::Printer;
        case 'S':
        case 's':
            return Destination::Screen;
        case 'D':
        case 'd':
            return Destination::DiskFile;
        default:
            return Destination::None;
    }
}

void showDestinationQuestion(platform::Console& console)
{
    core::printAt(console, 20, 27, "PRINT MATRIX TO PRINTER   ?  (P)");
    core::printAt(console, 21, 27, "             TO SCREEN    ?  (S)");
    core::printAt(console, 22, 27, "             TO DISK FILE ?  (D) ");
    core::printAt(console, 23, 32, "    ENTER P,S OR D");
    console.lineEnd();
}

platform::OutputSink& openListing(core::Session& session, const std::string& outputName)
{
    return session.listingChannel.open(session.devices, outputName);
}

// Closing here, not at the next listing, finishes the file or spools the job
// while this command can still report a failure. Throws platform::IoError.
void writeAndClose(core::Session& session, int blockColumns)
{
    platform::OutputSink& out = *session.listingChannel;
    for (const std::string& line : matrixListingLines(session.problem, blockColumns)) {
        out.write(line);
        out.lineEnd();
    }
    session.listingChannel.close();
}

void listToPrinter(core::Session& session)
{
    session.console.print("MAKE SURE PRINTER IS READY");
    platform::OutputSink& printer = openListing(session, "LPT1:");
    printer.setWidth(kPrinterWidth);
    printer.write(kCondensedPrint);
    printer.lineEnd();
    writeAndClose(session, kPrinterBlockColumns);
}

void listTo(core::Session& session, const std::string& outputName, int blockColumns)
{
    openListing(session, outputName);
    writeAndClose(session, blockColumns);
}

// A long name scrolls along the row, never the destination question away.
std::string askFileName(platform::Console& console)
{
    console.locate(23, 27);
    return core::inputTextInRow(console, "DISK FILE NAME TO USE " + std::string(10, ' '));
}

void leaveWithoutListing(platform::Console& console)
{
    core::blank(console, 23, 3, 70);
}

// Throws platform::IoError when the printer fails; a disk file has its own retry.
void listMatrix(core::Session& session, Destination destination)
{
    platform::Console& console = session.console;
    switch (destination) {
        case Destination::Printer:
            listToPrinter(session);
            break;
        case Destination::Screen:
            listTo(session, "SCRN:", kScreenBlockColumns);
            break;
        case Destination::DiskFile: {
            const std::string outputName = askFileName(console);
            if (outputName.empty()) {
                leaveWithoutListing(console);
                return;
            }
            const bool written =
                core::withDiskRetry(console, [&] { listTo(session, outputName, kScreenBlockColumns); });
            if (!written) {
                session.listingChannel.abandon();
                console.cls();
                return;
            }
            core::clearDiskErrorReason(console);
            // What a long name showed past the message line goes too.
            core::blankToRowEnd(console, 23, 3 + 70);
            break;
        }
        case Destination::None:
            leaveWithoutListing(console);
            return;
    }
    core::readyPrompt(console);
}

// Cut at the end of the row; the field's blanks also cover a longer reason
// shown before this one.
void showFailure(platform::Console& console, const std::string& reason)
{
    core::printInRow(console, 24, kFailureColumn,
                     core::textField("LISTING FAILED: " + reason, core::roomFrom(kFailureColumn)));
}

void clearFailure(platform::Console& console)
{
    core::blankToRowEnd(console, 24, 1);
    console.locate(24, 1);
}

}  // namespace

std::vector<std::string> matrixListingLines(const core::Problem& problem, int blockColumns)
{
    if (blockColumns < 1) throw std::invalid_argument("a listing block needs a column");
    std::vector<std::string> lines;
    int first = 1;
    for (;;) {
        const int last = std::min(first + blockColumns - 1, static_cast<int>(problem.columnCount));
        appendBlock(lines, problem, first, last);
        lines.insert(lines.end(), 2, " ");
        if (problem.columnCount <= last) break;
        first = last + 1;
    }
    lines.push_back(" ");
    return lines;
}

// A failure goes back to the destination question with the texts left on the
// screen and the reason beside them; the destination is chosen afresh, so any
// key other than P, S or D still leads back to the menu.
void printMatrixCommand(core::Session& session)
{
    platform::Console& console = session.console;
    bool failureShown = false;
    for (;;) {
        try {
            session.listingChannel.close();
            showDestinationQuestion(console);
            const Destination destination = destinationFor(console.waitKey());
            if (failureShown) clearFailure(console);
            listMatrix(session, destination);
            return;
        } catch (const platform::IoError& error) {
            session.listingChannel.abandon();
            showFailure(console, error.what());
            failureShown = true;
        }
    }
}

}  // namespace storage
