#include "app/app.hpp"

#include <array>
#include <cctype>
#include <new>
#include <string>
#include <string_view>

#include "core/matrix_io.hpp"
#include "core/names.hpp"
#include "core/prompts.hpp"
#include "core/screen_text.hpp"
#include "editing/entry_commands.hpp"
#include "editing/matrix_size.hpp"
#include "editing/new_matrix.hpp"
#include "interchange/dump_command.hpp"
#include "interchange/model_file.hpp"
#include "interchange/spreadsheet_retrieve.hpp"
#include "platform/files.hpp"
#include "solver/results_report.hpp"
#include "solver/solve_command.hpp"
#include "storage/matrix_listing.hpp"
#include "storage/retrieve_command.hpp"
#include "storage/save_command.hpp"

#ifndef ORVANTIS_TITLE_VERSION
#error "ORVANTIS_TITLE_VERSION is set by the build"
#endif

namespace app {

namespace {

constexpr std::array<std::string_view, 7> kMenuLines = {
    "DEFINE NEW MATRIX -  N       CHANGE COLUMNS -      C",
    "RETRIEVE MATRIX -    R       UPDATE ROWS       -   U",
    "SAVE MATRIX -        S       ADJUST MATRIX SIZE -  A",
    "PRINT MATRIX -       P       SOLVE LP -            L",
    "RESULTS TO SCREEN -  1       QUIT -                Q",
    "RESULTS TO PRINTER - 2       DUMP TO SS FILE -     D",
    "RESULTS TO DISK FILE-3       BEGIN FROM SS FILE -  B",
};

using Command = void (*)(core::Session&);

void retrieve(core::Session& session)
{
    interchange::DifRetrieve spreadsheets;
    storage::retrieveCommand(session, &spreadsheets);
}

struct MenuEntry {
    char key;  // upper case; letters match in either case
    Command command;
};

// The commands reachable from the menu. A key that is not here redraws the menu.
constexpr MenuEntry kCommands[] = {
    {'N', editing::newMatrixCommand},
    {'R', retrieve},
    {'B', retrieve},
    {'S', storage::saveCommand},
    {'P', storage::printMatrixCommand},
    {'C', editing::changeColumnsCommand},
    {'U', editing::updateRowsCommand},
    {'A', editing::adjustSizeCommand},
    {'L', solver::solveCommand},
    {'D', interchange::dumpCommand},
    {'1', solver::resultsToScreen},
    {'2', solver::resultsToPrinter},
    {'3', solver::resultsToDisk},
};

const MenuEntry* entryFor(platform::Key key)
{
    if (key.extended) return nullptr;
    const char typed = static_cast<char>(std::toupper(key.code));
    for (const MenuEntry& entry : kCommands) {
        if (entry.key == typed) return &entry;
    }
    return nullptr;
}

bool isQuit(platform::Key key)
{
    return !key.extended && (key.code == 'Q' || key.code == 'q');
}

// Runs a command from the menu. One that runs out of memory is stopped where
// it stands and the menu comes back with the reason below it. The problem is
// as the command left it: after a retrieve or a solve, as it was, since a
// reader puts a whole problem in place or none and the engine works on its
// own copy.
void runCommand(Command command, core::Session& session)
{
    try {
        command(session);
    } catch (const std::bad_alloc&) {
        session.console.cls();
        core::printAt(session.console, 24, 3, "NOT ENOUGH MEMORY");
    }
}

}  // namespace

App::App(platform::Console& console, platform::Devices& devices)
    : session_(std::make_unique<core::Session>(console, devices))
{
}

void App::run(const std::optional<std::string>& startFile)
{
    startUp();
    if (startFile) retrieveAtStart(*startFile);
    menuLoop();
}

void App::retrieveAtStart(const std::string& name)
{
    platform::Console& console = session_->console;
    core::Problem& problem = session_->problem;
    // The menu draws rows 3 to 22: the reason stays below it on row 24,
    // within the message line's 70 columns that the next message blanks. A
    // long name is cut there, the reason after it kept whole.
    constexpr std::size_t kWidth = 70;
    const auto showWhy = [&](const std::string& why) {
        core::printInRow(console, 24, 3, why.substr(0, kWidth));
    };
    const platform::PathRead read = platform::readPath(name);
    if (!read.bytes) {
        return showWhy(core::withNameCut("CANNOT READ ", name,
                                         ": " + core::upperCasedOnce(read.reason), kWidth));
    }
    if (const auto format = interchange::modelFormatOfName(name)) {
        // A model file: laid out in the record, kept as a matrix file of its name.
        const auto laid = core::whileReadingMatrix(
            console, [&] { return interchange::readModel(*read.bytes, *format, {}, problem); });
        if (const auto* refused = std::get_if<interchange::LayoutRefusal>(&laid)) {
            const std::string where = refused->line > 0 ? "LINE " + std::to_string(refused->line) + ": " : "";
            return showWhy("NOT READ: " + where + core::upperCasedOnce(refused->reason));
        }
        problem.problemFileName = name.substr(0, name.find_last_of('.')) + ".MAT";
        return;
    }
    if (interchange::isSpreadsheetName(name)) {
        problem.setOrientation(core::Orientation::ColumnOrder);
        interchange::DifRetrieve spreadsheets;
        spreadsheets.read(*session_, name, *read.bytes);
        return;
    }
    if (const core::ReadResult result = core::readMatrix(*session_, *read.bytes); !result) {
        return showWhy("NOT READ: " + result.reason());
    }
    problem.problemFileName = name;
}

void App::startUp()
{
    platform::Console& console = session_->console;
    // Function keys reach the program as extended codes and never insert text:
    // the key decoder delivers them so, there is no label line to hide.
    console.color(7, 0);
    console.cls();
    session_->problem.reset();

    console.showCursor(false);
    console.cls();
    console.color(15);
    console.locate(4, 35);
    console.print("ORVANTIS");
    console.locate(5, 27);
    console.print("LINEAR PROGRAMMING SYSTEM");
    console.color(7);
    console.locate(7, 33);
    console.print("VERSION " ORVANTIS_TITLE_VERSION);
    core::continuePrompt(console);
}

void App::drawMenu()
{
    platform::Console& console = session_->console;
    console.color(7);
    console.locate(3, 1);
    console.print(std::string(18, ' '));
    console.print(" ORVANTIS LINEAR PROGRAMMING SYSTEM");
    console.lineEnd();
    for (std::string_view line : kMenuLines) {
        console.print(std::string(10, ' '));
        console.print(line);
        console.lineEnd();
    }
    console.print(std::string(7, ' '));
    console.print(std::string(60, '_'));
    for (int row = 16; row <= 22; ++row) {
        console.locate(row, 3);
        console.print(std::string(70, ' '));
    }
    console.locate(18, 33);
    console.print("CHOICE?");
    console.showCursor(true);
}

void App::menuLoop()
{
    platform::Console& console = session_->console;
    MenuWatcher idle;
    MenuWatcher& watcher = watcher_ ? *watcher_ : idle;
    for (;;) {
        drawMenu();
        watcher.choosing();
        const platform::Key key = console.waitKey();
        console.locate(18, 33);
        console.print(std::string(8, ' '));
        if (isQuit(key)) {
            watcher.starting('Q');
            quit();
            watcher.finished('Q');
            return;
        }
        if (const MenuEntry* entry = entryFor(key)) {
            watcher.starting(entry->key);
            runCommand(entry->command, *session_);
            watcher.finished(entry->key);
        }
    }
}

void App::quit()
{
    session_->console.cls();
    if (!session_->problem.scratchFileName.empty()) {
        session_->devices.files().remove(session_->problem.scratchFileName);
    }
    // An open listing is finished so that its file is complete; quitting
    // never reports an error.
    session_->listingChannel.closeQuietly();
    session_->reportChannel.closeQuietly();
}

}  // namespace app
