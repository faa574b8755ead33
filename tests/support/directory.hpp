#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace support {

// The names in a folder, to see what a write left beside its file.
inline std::set<std::string> entries(const std::filesystem::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace support
