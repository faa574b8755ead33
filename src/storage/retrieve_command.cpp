#include "storage/retrieve_command.hpp"

#include <optional>

#include "core/field_editor.hpp"
#include "core/names.hpp"
#include "core/screen_text.hpp"
#include "core/matrix_io.hpp"
#include "platform/files.hpp"

namespace storage {

namespace {

// The retrieve goes on whatever happens to them; the listing's own command
// reported its output.
void closeAllFiles(core::Session& session)
{
    session.listingChannel.closeQuietly();
    session.reportChannel.closeQuietly();
}

// Shows why a file is not read until a key is touched.
void showNotRead(platform::Console& console, const std::string& reason)
{
    core::printAt(console, 24, 3, "NOT READ: " + reason);
    console.waitKey();
    core::blank(console, 24, 3, 70);
}

// False when the file is refused; the problem is then as it was.
bool readAsMatrixFile(core::Session& session, const std::string& name, std::string_view bytes)
{
    if (const core::ReadResult result = core::readMatrix(session, bytes); !result) {
        showNotRead(session.console, result.reason());
        return false;
    }
    session.problem.problemFileName = name;
    return true;
}

}  // namespace

void retrieveCommand(core::Session& session, core::SpreadsheetReader* spreadsheets)
{
    platform::Console& console = session.console;
    // The orientation question comes before the file is opened: a retrieve
    // that reads nothing puts the answer back.
    const float orientationBefore = session.problem.spreadsheetOrientation;
    for (;;) {
        session.problem.spreadsheetOrientation = orientationBefore;
        core::printAt(console, 16, 13, "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION");
        console.lineEnd();
        const std::optional<std::string> name =
            core::fieldEditor(console, 18, 30, 14, core::EscapeKey::LeavesEditor);
        if (!name) return;
        if (spreadsheets && core::endsWith(*name, "DIF")) spreadsheets->askOrientation(session);

        const platform::PathRead file = session.devices.files().tryRead(*name);
        if (file.tooLarge()) {
            showNotRead(console, "FILE TOO LARGE");
            session.problem.spreadsheetOrientation = orientationBefore;
            return;
        }
        if (!file.bytes) {
            console.print(" CANNOT FIND NAMED FILE, PLEASE TRY AGAIN");
            console.lineEnd();
            console.pause();
            console.cls();
            closeAllFiles(session);
            continue;
        }
        const bool read = spreadsheets && core::endsWith(*name, ".DIF")
                              ? spreadsheets->read(session, *name, *file.bytes)
                              : readAsMatrixFile(session, *name, *file.bytes);
        if (!read) session.problem.spreadsheetOrientation = orientationBefore;
        return;
    }
}

}  // namespace storage
