/*
 * Drives a channel that holds at most one open output against a scripted platform whose screen,
 * printer and files can be read back. A table runs the ways of opening, closing, dropping or
 * replacing an output and counts how often the one left there before is closed. The later tests
 * follow real devices instead: text reaches a file or the printer when its output is closed, and a
 * failed close still empties the channel.
 */
#include "core/channel.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io_error.hpp"
#include "platform/output_sink.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace {

using core::Channel;
using platform::IoError;
using platform::ScriptedPlatform;

// An output an earlier command left on the channel: it counts its closes and
// what was written to it, and can refuse to close.
class LeftOpen : public platform::OutputSink {
public:
    // The counter and the text are references into the test, because the channel owns this output
    // and the test reads them after it may be gone.
    LeftOpen(int& closes, std::string& written, bool fails)
        : closes_(closes), written_(written), fails_(fails)
    {
    }
    void write(std::string_view text) override { written_ += text; }
    void writeItem(std::string_view item) override { written_ += item; }
    void lineEnd() override { written_ += '\n'; }
    void close() override
    {
        // Counted before the throw, so a close that fails still shows as 1 in the table.
        ++closes_;
        if (fails_) throw IoError("disk full");
    }

private:
    int& closes_;
    std::string& written_;
    bool fails_;
};

enum class Before { Empty, LeftOpen, LeftOpenFailingToClose };

TEST(Channel, ClosesWhatWasLeftOpenWithOneRuleForAFailure)
{
    struct Case {
        const char* what;
        Before before;
        std::function<void(Channel&, platform::Devices&)> action;
        bool throws;
        // Zero both when there was nothing to close and when abandon dropped the output; 1 also
        // rules out a second close.
        int closesOfLeftOpen;
        bool openAfterwards;
    };
    const auto openFile = [](Channel& c, platform::Devices& d) { c.open(d, "NEW.TXT"); };
    const auto close = [](Channel& c, platform::Devices&) { c.close(); };
    const auto closeQuietly = [](Channel& c, platform::Devices&) { c.closeQuietly(); };
    // The rule behind the rows: a left-open output's failure is passed on by an explicit close,
    // while opening, a quiet close and assignment swallow it. An open that cannot open its own
    // file throws and leaves the channel empty, with the old output already closed.
    const Case cases[] = {
        {"open on an empty channel", Before::Empty, openFile, false, 0, true},
        {"open over a left-open output", Before::LeftOpen, openFile, false, 1, true},
        {"open over one whose close fails", Before::LeftOpenFailingToClose, openFile, false, 1,
         true},
        {"an open that fails still closes first", Before::LeftOpen,
         [](Channel& c, platform::Devices& d) { c.open(d, "NODIR/NEW.TXT"); }, true, 1, false},
        {"close of an empty channel", Before::Empty, close, false, 0, false},
        {"close", Before::LeftOpen, close, false, 1, false},
        {"a failing close", Before::LeftOpenFailingToClose, close, true, 1, false},
        {"a failing quiet close", Before::LeftOpenFailingToClose, closeQuietly, false, 1, false},
        {"quiet close of an empty channel", Before::Empty, closeQuietly, false, 0, false},
        {"abandon", Before::LeftOpen, [](Channel& c, platform::Devices&) { c.abandon(); }, false,
         0, false},
        {"taking an output over one whose close fails", Before::LeftOpenFailingToClose,
         [](Channel& c, platform::Devices& d) { c = d.openOutput("NEW.TXT"); }, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPlatform machine;
        Channel channel;
        int closes = 0;
        std::string leftOpenText;
        if (c.before != Before::Empty) {
            channel = std::make_unique<LeftOpen>(closes, leftOpenText,
                                                 c.before == Before::LeftOpenFailingToClose);
        }
        if (c.throws) {
            EXPECT_THROW(c.action(channel, machine.devices), IoError);
        } else {
            EXPECT_NO_THROW(c.action(channel, machine.devices));
        }
        EXPECT_EQ(closes, c.closesOfLeftOpen);
        EXPECT_EQ(static_cast<bool>(channel), c.openAfterwards);
        EXPECT_EQ(channel == nullptr, !c.openAfterwards);
        if (!channel) continue;
        // What is open now is the new output, not the one left before it.
        channel->write("NEW");
        // The close comes before the reads, since a file shows its new text only once closed.
        channel.close();
        EXPECT_EQ(leftOpenText, "");
        EXPECT_EQ(machine.readFile("NEW.TXT"), "NEW");
    }
}

TEST(Channel, OpensTheNamedDevice)
{
    ScriptedPlatform machine;
    Channel channel;
    // open hands back the output it has just put in the channel, so the write can follow directly.
    channel.open(machine.devices, "SCRN:").write("ON SCREEN");
    channel.close();
    EXPECT_EQ(machine.console.screen().at(1, 1, 9), "ON SCREEN");

    channel.open(machine.devices, "LPT1:").write("ON PAPER");
    EXPECT_TRUE(machine.printer.jobs.empty());  // spooled when closed
    channel.close();
    ASSERT_EQ(machine.printer.jobs.size(), 1u);
    EXPECT_EQ(machine.printer.jobs[0], "ON PAPER");
}

TEST(Channel, AFileIsCompleteOnlyWhenClosed)
{
    ScriptedPlatform machine;
    // The old text is the witness: reading OLD later proves that the pending output has not
    // replaced the file.
    machine.writeFile("LIST.TXT", "OLD");
    Channel channel;

    channel.open(machine.devices, "LIST.TXT");
    (*channel).write("ABANDONED");
    channel.abandon();
    EXPECT_EQ(machine.readFile("LIST.TXT"), "OLD");

    channel.open(machine.devices, "LIST.TXT").write("LEFT OPEN");
    EXPECT_EQ(machine.readFile("LIST.TXT"), "OLD");
    // Opening over it completes the output left open before the next one starts.
    channel.open(machine.devices, "OTHER.TXT");
    EXPECT_EQ(machine.readFile("LIST.TXT"), "LEFT OPEN");
    channel.closeQuietly();
    EXPECT_EQ(machine.readFile("OTHER.TXT"), "");
}

TEST(Channel, AFailedCloseLeavesTheChannelEmptySoItIsReportedOnce)
{
    ScriptedPlatform machine;
    // The printer's failure surfaces at the close, where the job is spooled, and not at the write.
    machine.printer.failing = true;
    Channel channel;
    channel.open(machine.devices, "LPT1:").write("JOB");
    EXPECT_THROW(channel.close(), IoError);
    EXPECT_FALSE(channel);
    // The printer is still failing, but the channel no longer holds the job, so there is nothing
    // left to fail.
    EXPECT_NO_THROW(channel.close());
    EXPECT_TRUE(machine.printer.jobs.empty());
}

}  // namespace
