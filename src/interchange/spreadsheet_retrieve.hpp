#pragma once

#include <string>
#include <string_view>

#include "core/spreadsheet_reader.hpp"

namespace interchange {

// The spreadsheet branch of the retrieve: the orientation question for a name
// ending in "DIF", and the reading of a ".DIF" file with its prompts, its
// report of a bad item and its closing screen. A sheet too large for the
// record, or too small for its headings, is refused with a message and the
// previous problem stays (the retrieve puts the orientation back).
// A name from the command line read as a spreadsheet file: one ending in
// ".DIF", in any case.
bool isSpreadsheetName(std::string_view name);

class DifRetrieve : public core::SpreadsheetReader {
public:
    void askOrientation(core::Session& session) override;
    bool read(core::Session& session, const std::string& name, std::string_view bytes) override;
};

}  // namespace interchange
