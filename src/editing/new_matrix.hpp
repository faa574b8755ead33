#pragma once

#include "core/session.hpp"

namespace editing {

// Menu N: marks the problem as newly defined, asks for the name under which it
// will be saved, then runs the sizing dialogue. It empties nothing: on an empty
// problem the dialogue builds a new one, on a problem in memory it adds to it.
void newMatrixCommand(core::Session& session);

}  // namespace editing
