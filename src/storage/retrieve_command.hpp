#pragma once

#include "core/session.hpp"
#include "core/spreadsheet_reader.hpp"

namespace storage {

// Menu R and B: asks for a file name and reads the problem from it. Without a
// spreadsheet reader every file is read as a matrix file.
void retrieveCommand(core::Session& session, core::SpreadsheetReader* spreadsheets);

}  // namespace storage
