#pragma once

// Running an outside program (glpsol, say) from a test, and reading back
// the files it writes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/contents.hpp"

namespace support {

// A program run with its standard output and error in `output`: nothing
// when it is not installed, else its exit status.
inline std::optional<int> run(std::vector<std::string> words, const std::filesystem::path& output)
{
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t redirect;
    posix_spawn_file_actions_init(&redirect);
    posix_spawn_file_actions_addopen(&redirect, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&redirect, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &redirect, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&redirect);
    if (spawned == ENOENT) return std::nullopt;
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What glpsol says it read: rows, columns, non-zeros.
struct Counts {
    int rows;
    int columns;
    int nonzeros;
    bool operator==(const Counts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Counts& counts)
{
    return out << counts.rows << " rows, " << counts.columns << " columns, " << counts.nonzeros
               << " non-zeros";
}

// The counts in glpsol's log ("3 rows, 2 columns, 6 non-zeros"), if it gives them.
inline std::optional<Counts> glpsolCounts(const std::string& log)
{
    std::smatch read;
    if (!std::regex_search(log, read, std::regex("(\\d+) rows?, (\\d+) columns?, (\\d+) non-zeros?"))) {
        return std::nullopt;
    }
    return Counts{std::stoi(read[1]), std::stoi(read[2]), std::stoi(read[3])};
}

}  // namespace support
