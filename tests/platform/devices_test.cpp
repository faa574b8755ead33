/*
 * Checks what the outputs opened by device name do with text: the screen, the printer and a disk
 * file, all on a scripted machine, and then the forms of the system clock's date and time. Text
 * goes in through write, writeItem and lineEnd. The screen shows it at the cursor, the printer
 * collects it into a job handed over on close, and a disk file gets it unbroken. writeItem differs
 * from write in that an item too long for the rest of a line starts a new one where a width
 * applies.
 */
#include "platform/devices.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/io_error.hpp"
#include "platform/output_sink.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "platform/system_clock.hpp"

namespace {

namespace fs = std::filesystem;
using platform::IoError;
using platform::OutputSink;
using platform::ScriptedPlatform;

TEST(Devices, TheScreenDeviceWritesAtTheCursor)
{
    ScriptedPlatform machine;
    platform::VirtualScreen& screen = machine.console.screen();
    // AB fills columns 75 and 76 and leaves 4. The 7 characters of the number don't fit, so they
    // open row 4, and CD follows at column 8.
    screen.locate(3, 75);
    auto out = machine.devices.openOutput("Scrn:");
    out->write("AB");
    out->writeItem(" 12345 ");  // 4 columns left on the row: starts the next one
    out->writeItem("CD");
    out->lineEnd();
    out->write("E");
    out->close();

    EXPECT_EQ(screen.at(3, 75, 6), "AB    ");
    EXPECT_EQ(screen.at(4, 1, 10), " 12345 CD ");
    EXPECT_EQ(screen.at(5, 1, 2), "E ");
    // The device name must not end up as a file on the disk.
    EXPECT_TRUE(fs::is_empty(machine.directory()));
}

// Prints on a fresh machine and gives the one job that results. With no job, or several, it gives
// a text that equals none of the expected jobs, so a wrong count fails the comparison too.
std::string printed(int width, const std::function<void(OutputSink&)>& output)
{
    ScriptedPlatform machine;
    auto out = machine.devices.openOutput("LPT1:");
    // Zero skips the call, which leaves the printer at its own width, 80 in these cases.
    if (width > 0) out->setWidth(width);
    output(*out);
    out->close();
    EXPECT_TRUE(fs::is_empty(machine.directory()));
    return machine.printer.jobs.size() == 1 ? machine.printer.jobs.front() : "(no single job)";
}

TEST(Devices, ThePrinterBreaksLinesAtItsWidth)
{
    const std::string x80(80, 'x');
    const struct {
        const char* what;
        int width;  // 0: the printer's own
        std::function<void(OutputSink&)> output;
        std::string job;
    } cases[] = {
        {"a long text runs on to the next line", 0,
         [&](OutputSink& o) {
             o.write(x80 + "yyyyy");
             o.lineEnd();
         },
         x80 + "\r\nyyyyy\r\n"},
        {"a line of exactly the width", 0,
         [&](OutputSink& o) {
             // The break waits for the next character: 80 characters and a line end give one CR
             // LF, not a blank line as well.
             o.write(x80);
             o.lineEnd();
         },
         x80 + "\r\n"},
        {"a set width", 10, [](OutputSink& o) { o.write("0123456789ABC"); }, "0123456789\r\nABC"},
        {"a wide printer", 132,
         [](OutputSink& o) {
             o.write(std::string(132, 'w'));
             o.write("v");
         },
         std::string(132, 'w') + "\r\nv"},
        {"an item that does not fit starts a new line", 10,
         [](OutputSink& o) {
             // 6 characters and an item of 5 make 11, one over the width, so the whole item moves
             // down.
             o.write("ABCDEF");
             o.writeItem(" 123 ");
         },
         "ABCDEF\r\n 123 "},
        {"an item that just fits stays", 10,
         [](OutputSink& o) {
             // 6 + 4 = 10 fills the line exactly, so the item stays and the Z after it moves down.
             o.write("ABCDEF");
             o.writeItem(" 12 ");
             o.writeItem("Z");
         },
         "ABCDEF 12 \r\nZ"},
        {"an item longer than a line at a line start", 10,
         [](OutputSink& o) { o.writeItem("0123456789AB"); }, "0123456789\r\nAB"},
        {"an item after a line end", 10,
         [](OutputSink& o) {
             o.write("ABCDEFGHIJ");
             o.lineEnd();
             o.writeItem("0123456789");
         },
         "ABCDEFGHIJ\r\n0123456789"},
        {"condensed print takes no column", 5,
         [](OutputSink& o) {
             // The control character is passed on but not counted: with a width of 5, ABCDE still
             // fits on the line.
             o.write("\017ABCDE");
             o.lineEnd();
         },
         "\017ABCDE\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(printed(c.width, c.output), c.job) << c.what;
}

TEST(Devices, EveryClosedPrinterOutputIsOneJob)
{
    ScriptedPlatform machine;
    auto first = machine.devices.openOutput("LPT1:");
    // The device name is read without regard to case, and two outputs open at once keep their
    // texts apart.
    auto second = machine.devices.openOutput("lpt1:");
    first->write("ONE");
    first->lineEnd();
    second->write("TWO");
    // Nothing reaches the printer before a close, not even a finished line.
    EXPECT_TRUE(machine.printer.jobs.empty());

    first->close();
    second->close();
    // Closing again must not print the job twice.
    second->close();
    machine.devices.openOutput("LPT1:")->close();  // nothing written, nothing spooled
    EXPECT_EQ(machine.printer.jobs, (std::vector<std::string>{"ONE\r\n", "TWO"}));
}

TEST(Devices, ARefusedPrintJobIsKeptForAnotherTry)
{
    ScriptedPlatform machine;
    auto out = machine.devices.openOutput("LPT1:");
    out->write("REPORT");
    // The failed close throws but keeps the text, so the second close sends the whole job, and
    // sends it once.
    machine.printer.failing = true;
    EXPECT_THROW(out->close(), IoError);
    machine.printer.failing = false;
    out->close();
    EXPECT_EQ(machine.printer.jobs, std::vector<std::string>{"REPORT"});
}

TEST(Devices, ADiskFileHasCrLfLinesAndNoWidth)
{
    ScriptedPlatform machine;
    const std::string longLine(100, 'a');
    auto out = machine.devices.openOutput("C:REPORT.TXT");
    // Accepted but without effect on a disk file: the 100 characters and the item after them stay
    // on one line.
    out->setWidth(10);
    out->write(longLine);
    out->writeItem(" 5 ");
    out->lineEnd();
    out->write("END");
    out->lineEnd();
    out->close();
    EXPECT_EQ(machine.readFile("REPORT.TXT"), longLine + " 5 \r\nEND\r\n");
}

TEST(SystemClock, GivesTheDateAndTimeInTheirFixedForms)
{
    const platform::SystemClock clock;
    EXPECT_TRUE(
        std::regex_match(clock.dateText(), std::regex("(0[1-9]|1[0-2])-[0-3][0-9]-20[0-9]{2}")))
        << clock.dateText();
    EXPECT_TRUE(std::regex_match(clock.timeText(), std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
        << clock.timeText();
}

}  // namespace
