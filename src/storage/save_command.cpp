#include "storage/save_command.hpp"

#include "core/file_names.hpp"
#include "core/line_input.hpp"
#include "core/names.hpp"
#include "core/screen_text.hpp"
#include "core/prompts.hpp"
#include "core/matrix_io.hpp"

namespace storage {

void saveCommand(core::Session& session)
{
    platform::Console& console = session.console;
    const std::string defaultName =
        core::derivedName(session.problem.problemFileName, ".MAT", "MATRIX.MAT");
    core::blank(console, 23, 3, 65);
    console.locate(23, 10);
    // A long default or a long answer scrolls along the row, never the screen.
    std::string name =
        core::inputTextInRow(console, "     FILENAME FOR MATRIX SAVE (" + defaultName + ") ");
    if (name.empty()) name = defaultName;
    // A name typed with its extension in upper case is kept exactly as typed.
    if (!core::endsWith(name, ".MAT")) name = core::upperCasedOnce(name + ".MAT");

    const bool saved = core::withDiskRetry(console, [&] { writeMatrix(session, name); });
    if (!saved) core::blank(console, 24, 3, 70);
    // The message line and what a long prompt or answer showed past it.
    core::blankToRowEnd(console, 23, 3);
}

}  // namespace storage
