#pragma once

#include <string_view>

#include "interchange/model.hpp"

namespace interchange {

// Which MPS form a text is written in: the fixed form places its fields by
// column (names may hold blanks there), the free form separates them by
// blanks. Detect tells them apart by the text itself (see readMps).
enum class MpsForm { Detect, Fixed, Free };

// Reads an MPS file (its bytes; a byte-order mark, a Ctrl-Z and any line end
// are dealt with as core reads every outside file) into the model it states,
// or refuses it with the line and what is wrong there. Sections: NAME,
// OBJSENSE and OBJNAME, ROWS, COLUMNS (with 'MARKER' lines for integer
// columns), RHS, RANGES, BOUNDS and ENDATA, in that order. The first N row
// is the objective (or the one OBJNAME names); other N rows are dropped with
// a note. A right-hand side on the objective row is minus its constant, as
// CPLEX and HiGHS read it. In a file whose first comment line is our own
// export's title line, the comment lines before the first section give back
// what the format cannot state (export_comments.hpp).
ModelReading readMps(std::string_view text, MpsForm form);

}  // namespace interchange
