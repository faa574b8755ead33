#include "interchange/dump_command.hpp"

#include "core/file_names.hpp"
#include "core/screen_text.hpp"
#include "interchange/dif_writer.hpp"
#include "core/prompts.hpp"
#include "platform/files.hpp"

namespace interchange {

namespace {

// The width of the disk-error message on row 23.
constexpr int kDiskErrorWidth = 62;

}  // namespace

void dumpCommand(core::Session& session)
{
    platform::Console& console = session.console;
    const std::string name =
        core::derivedName(session.problem.problemFileName, ".SSI", "MATRIX.SSI");
    // The report and the dump share output channel 2; the report's own
    // command answers for its output.
    session.reportChannel.closeQuietly();
    // Kept to its row: a long name is cut at column 80, never wrapped.
    core::printInRow(console, 22, 3, " SPREADSHEET INPUT FILE WILL BE : " + name);

    const std::string sheet = writeDif(session.problem);
    int attempts = 0;
    const bool written = core::withDiskRetry(console, [&] {
        ++attempts;
        session.devices.files().write(name, sheet);
    });
    if (attempts > 1 || !written) {
        core::blank(console, 23, 3, kDiskErrorWidth);
        core::clearDiskErrorReason(console);
    }
    core::blankToRowEnd(console, 22, 3);
}

}  // namespace interchange
