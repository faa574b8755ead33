#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/contents.hpp"

// Expected values that the engine's arithmetic decides (the basis a
// degenerate solve ends in, the last digits of a 32-bit answer, a report
// made of them) are kept in files under tests/data, so that tests/rerecord.sh
// can write them again after a change to the method meant to change them.
//
// A test compares what it found with recorded(name, found). Normally that is
// the file's contents; with ORVANTIS_RERECORD set (rerecord.sh sets it) the
// file is first written with what the test found.
namespace support {

inline bool rerecording()
{
    const char* flag = std::getenv("ORVANTIS_RERECORD");
    return flag != nullptr && *flag != '\0';
}

inline std::string recordPath(const std::string& name) { return std::string(ORVANTIS_TEST_DATA) + "/" + name; }

inline std::string recorded(const std::string& name, const std::string& found)
{
    if (rerecording()) {
        std::ofstream out(recordPath(name), std::ios::binary);
        out << found;
        EXPECT_TRUE(out.good()) << "cannot write " << recordPath(name);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(recordPath(name))) << "no record " << recordPath(name);
    return contentsOf(recordPath(name));
}

// The same for lines, kept one a line, each ended by a line feed.
inline std::vector<std::string> recordedLines(const std::string& name, const std::vector<std::string>& found)
{
    std::string text;
    for (const std::string& line : found) text += line + "\n";
    const std::string kept = recorded(name, text);
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = kept.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(kept.substr(start, end - start));
    }
    return lines;
}

}  // namespace support
