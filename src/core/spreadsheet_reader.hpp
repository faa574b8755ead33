#pragma once

#include <string>
#include <string_view>

#include "core/session.hpp"

namespace core {

// How the retrieve hands a spreadsheet file over: a name ending in "DIF" is
// first asked for its orientation, and a name ending in ".DIF" is read as a
// spreadsheet once it is open. The retrieve owns the orientation's way back:
// when nothing is read, it puts back the orientation it had before the question.
class SpreadsheetReader {
public:
    virtual ~SpreadsheetReader() = default;
    virtual void askOrientation(Session& session) = 0;
    // True when the sheet's counts reached the problem (the problem file name
    // is then the sheet's); false when the sheet was refused whole.
    virtual bool read(Session& session, const std::string& name, std::string_view bytes) = 0;
};

}  // namespace core
