#pragma once

#include "core/session.hpp"

namespace interchange {

// Menu D: the problem and the results of its last solve to the spreadsheet
// input file, the problem file name with ".SSI" for its last four characters
// ("MATRIX.SSI" when the name is shorter). A file that cannot be written
// brings the save's disk-error message: retry after a key, or Esc back to the
// menu; the problem is never changed.
void dumpCommand(core::Session& session);

}  // namespace interchange
