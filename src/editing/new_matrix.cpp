/*
 * Handles the new-matrix command by checking the problem's size, recording the flag and file name
 * in the session's problem, and then handing over to the sizing dialogue.
 */
#include "editing/new_matrix.hpp"

#include <string>
#include <string_view>

#include "core/line_input.hpp"
#include "core/names.hpp"
#include "core/screen_text.hpp"
#include "editing/matrix_size.hpp"

namespace editing {

namespace {

constexpr std::string_view kDefaultFileName = "MATRIX.MAT";
constexpr std::string_view kMatrixExtension = ".MAT";

// The question below the menu; the answer is typed over the underscores.
std::string askFileName(platform::Console& console)
{
    core::printAt(console, 15, 15, "ENTER FILENAME FOR SAVE, INCLUDE ");
    console.lineEnd();
    core::printAt(console, 16, 20, "DISK IDENTIFIER ");
    console.lineEnd();
    core::printAt(console, 17, 15, "TOUCH ENTER TO USE DEFAULT = MATRIX.MAT");
    console.lineEnd();
    core::printAt(console, 18, 23, std::string(12, '_'));
    console.lineEnd();
    console.locate(18, 23);
    const std::string answer = core::upperCasedOnce(core::inputText(console, ""));
    // Whether the name can be written is found out at the save.
    std::string name = answer.empty() || answer[0] == ' ' ? std::string(kDefaultFileName) : answer;
    // Only the ending counts, so another extension stays in the name: "MODEL" becomes "MODEL.MAT"
    // and "MODEL.DAT" becomes "MODEL.DAT.MAT".
    if (!core::endsWith(name, kMatrixExtension)) name += kMatrixExtension;
    return name;
}

}  // namespace

void newMatrixCommand(core::Session& session)
{
    // This test comes before anything is stored, so a refused problem keeps its earlier flag and
    // file name.
    if (!fitsNameScreens(session.problem)) {
        reportTooLargeForNameScreens(session.console);
        return;
    }
    session.problem.newMatrixFlag = true;
    session.problem.problemFileName = askFileName(session.console);
    runSizeDialogue(session);
}

}  // namespace editing
