#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage/retrieve_command.hpp"

namespace interchange {

// The spreadsheet branch of the retrieve: the orientation question for a name
// ending in "DIF", and the reading of a ".DIF" file with its prompts, its
// report of a bad item and its closing screen. A sheet too large for the
// record, or too small for its headings, is refused with a message and the
// previous problem stays, orientation included.
class DifRetrieve : public storage::SpreadsheetReader {
public:
    void askOrientation(core::Session& session) override;
    void read(core::Session& session, const std::string& name, std::string_view bytes) override;

private:
    // The problem's orientation before the question, put back when the sheet is refused.
    std::optional<float> orientationBefore_;
};

}  // namespace interchange
