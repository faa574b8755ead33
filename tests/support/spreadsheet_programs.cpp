/*
 * Drives outside spreadsheet converters from test fixtures and splits CSV text into cells for
 * comparison. Each fixture's SetUp runs its program with --version and skips the test when it is
 * not installed; only then does it make the temporary folder that TearDown removes. Conversions go
 * through runQuietly, which starts the program in a process group of its own, and exitStatus,
 * which polls it and relies on that group to stop it.
 */
#include "support/spreadsheet_programs.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

namespace support {

namespace {

// Waits for a program started by runQuietly; one that overstays `limit` is
// stopped with everything it started (its process group).
int exitStatus(pid_t child, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs; its pid or an error (-1) ends the
    // loop.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // The negative pid signals the whole group, which exists because runQuietly made the
            // child its leader. The waitpid that follows reaps the child, so no zombie is left.
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The environment with `settings` (NAME=value) in place of the entries of the
// same names.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings)
{
    std::vector<std::string> environment = settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string inherited = *entry;
        // The name keeps its "=", so a setting "LC_ALL=C" replaces an inherited "LC_ALL=..." but
        // leaves "LC=..." alone.
        const std::string name = inherited.substr(0, inherited.find('=') + 1);
        const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const auto& s) {
            return s.compare(0, name.size(), name) == 0;
        });
        if (!replaced) environment.push_back(inherited);
    }
    return environment;
}

// The pointers lead into the strings of `words`, which must outlive them unchanged; the null at
// the end is what the spawn call stops at.
std::vector<char*> pointersTo(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A spreadsheet program run with its output thrown away: nothing when it is
// not installed, else its exit status (-1 when it did not end by itself
// within `limit`).
std::optional<int> runQuietly(std::vector<std::string> words,
                              const std::vector<std::string>& settings = {},
                              std::chrono::seconds limit = std::chrono::seconds(180))
{
    std::vector<std::string> environment = environmentWith(settings);
    const std::vector<char*> argv = pointersTo(words);
    const std::vector<char*> envp = pointersTo(environment);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t ownGroup;
    posix_spawnattr_init(&ownGroup);
    posix_spawnattr_setflags(&ownGroup, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered by the child's own pid.
    posix_spawnattr_setpgroup(&ownGroup, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &quiet, &ownGroup, argv.data(), envp.data());
    posix_spawnattr_destroy(&ownGroup);
    posix_spawn_file_actions_destroy(&quiet);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (spawned == ENOENT) return std::nullopt;
    if (spawned != 0) return -1;
    return exitStatus(child, limit);
}

}  // namespace

void SpreadsheetProgram::makeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvantis-dif-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. On failure the assertion returns before
    // directory_ is set, so TearDown removes nothing.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
}

void SpreadsheetProgram::TearDown()
{
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
}

void Gnumeric::SetUp()
{
    if (!runQuietly({"ssconvert", "--version"})) GTEST_SKIP() << "ssconvert is not installed";
    makeFolder();
}

void Gnumeric::convert(const std::filesystem::path& from, const std::string& importer,
                       const std::filesystem::path& to, const std::string& exporter)
{
    ASSERT_EQ(runQuietly({"ssconvert", "-I", importer, "-T", exporter, from.string(), to.string()}),
              0)
        << from << " to " << to;
}

void LibreOffice::SetUp()
{
    if (!runQuietly({"soffice", "--version"})) {
        GTEST_SKIP() << "soffice (LibreOffice) is not installed";
    }
    makeFolder();
}

std::filesystem::path LibreOffice::convert(const std::filesystem::path& from,
                                           const std::string& importer, const std::string& exporter,
                                           const std::string& extension, const std::string& locale)
{
    // += binds looser than / and adds no separator: plan.dif with extension ".csv" gives plan.csv
    // in the out folder.
    const std::filesystem::path written = file("out") / from.stem() += extension;
    // A result left by an earlier conversion would otherwise satisfy the existence check below.
    std::filesystem::remove(written);
    // A profile inside the test's folder keeps this run apart from a soffice already open on the
    // user's profile. EXPECT is used since ASSERT cannot return from a function with a value.
    EXPECT_EQ(runQuietly({"soffice", "-env:UserInstallation=file://" + file("profile").string(),
                          "--headless", "--infilter=" + importer, "--convert-to", exporter,
                          "--outdir", file("out").string(), from.string()},
                         {"LC_ALL=" + locale}),
              0)
        << from << " to " << exporter;
    EXPECT_TRUE(std::filesystem::exists(written)) << written;
    return written;
}

std::vector<std::vector<std::string>> csvCells(const std::string& text)
{
    // There is always a current row with a current field, so back().back() is valid from the first
    // character.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        std::string& field = rows.back().back();
        // Inside quotes a doubled quote is one literal quote: "a""b" reads as a"b.
        if (quoted && c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            rows.back().emplace_back();
        } else if (!quoted && c == '\n') {
            rows.emplace_back(1);
        } else if (quoted || c != '\r') {
            // A carriage return is dropped outside quotes, so CRLF ends a row as LF does, and kept
            // inside them.
            field += c;
        }
    }
    while (!rows.empty() && rows.back() == std::vector<std::string>(1)) rows.pop_back();
    // Rows of one empty field are gone from the end, such as the one a final line feed opens;
    // blank lines between rows stay, and empty text gives no rows.
    return rows;
}

}  // namespace support
