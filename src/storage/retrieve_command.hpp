#pragma once

#include <string>
#include <string_view>

#include "core/session.hpp"

namespace storage {

// How the retrieve hands a spreadsheet file over: a name ending in "DIF" is
// first asked for its orientation, and a name ending in ".DIF" is read as a
// spreadsheet once it is open.
class SpreadsheetReader {
public:
    virtual ~SpreadsheetReader() = default;
    virtual void askOrientation(core::Session& session) = 0;
    virtual void read(core::Session& session, const std::string& name, std::string_view bytes) = 0;
};

// Menu R and B: asks for a file name and reads the problem from it. Without a
// spreadsheet reader every file is read as a matrix file.
void retrieveCommand(core::Session& session, SpreadsheetReader* spreadsheets);

}  // namespace storage
