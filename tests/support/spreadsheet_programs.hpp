#pragma once

// Gnumeric's ssconvert and LibreOffice's soffice, run headless on the files a
// test exchanges with them. A test of either program is skipped where the
// program is not installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// A test with a folder of its own for the files it exchanges with a
// spreadsheet program.
class SpreadsheetProgram : public testing::Test {
protected:
    void makeFolder();
    void TearDown() override;

    std::filesystem::path file(const std::string& name) const { return directory_ / name; }

private:
    std::filesystem::path directory_;
};

class Gnumeric : public SpreadsheetProgram {
protected:
    void SetUp() override;

    // ssconvert's conversion of `from` with `importer` into `to` with `exporter`.
    void convert(const std::filesystem::path& from, const std::string& importer,
                 const std::filesystem::path& to, const std::string& exporter);
};

// LibreOffice's import filter for the sheet layout's CSV files: comma
// separated, double quotes, UTF-8, from line 1, numbers read in English
// (language 1033) whatever the locale, so that a decimal point stays one.
inline const std::string kEnglishCsv = "CSV:44,34,UTF8,1,,1033";

class LibreOffice : public SpreadsheetProgram {
protected:
    void SetUp() override;

    // LibreOffice's conversion of `from` in `locale`, with a profile of the
    // test's own so that runs side by side do not meet: the file it wrote,
    // named as `from` with the export's extension.
    std::filesystem::path convert(const std::filesystem::path& from, const std::string& importer,
                                  const std::string& exporter, const std::string& extension,
                                  const std::string& locale = "C.UTF-8");
};

// The cells of a CSV file as Gnumeric and LibreOffice write it: fields
// quoted where they need it, with doubled quotes inside, LF or CR LF line
// ends.
std::vector<std::vector<std::string>> csvCells(const std::string& text);

}  // namespace support
