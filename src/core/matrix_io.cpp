/*
 * Carries the session's problem to and from matrix file bytes, leaving the format to the matrix
 * file functions and showing progress on row 24.
 */
#include "core/matrix_io.hpp"

#include "core/screen_text.hpp"
#include "core/matrix_file.hpp"
#include "platform/files.hpp"

namespace core {

std::string writeMatrix(core::Session& session, const std::string& name,
                        platform::Durability durability)
{
    platform::Console& console = session.console;
    session.listingChannel.close();
    platform::FileSink file(session.devices.files().resolve(name), durability);
    core::blank(console, 24, 3, 70);
    core::printAt(console, 24, 23, "WRITING MATRIX TO FILE ");
    // The whole text is built in memory first, so the caller gets exactly the bytes handed to the
    // file.
    std::string bytes = writeMatrixFile(session.problem);
    file.write(bytes);
    file.close();
    core::blank(console, 24, 3, 70);
    return bytes;
}

ReadResult readMatrix(core::Session& session, std::string_view bytes)
{
    return whileReadingMatrix(session.console, [&] { return readMatrixFile(bytes, session.problem); });
}

void showReadingMatrix(platform::Console& console, bool shown)
{
    // Blanked in both cases, so nothing of an earlier message stays beside the new one.
    core::blank(console, 24, 3, 70);
    if (shown) core::printAt(console, 24, 23, "READING MATRIX FROM FILE");
}

}  // namespace core
