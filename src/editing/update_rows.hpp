#pragma once

#include "core/session.hpp"

namespace editing {

// Menu U: edits the bounds and coefficients of one row after another.
void updateRowsCommand(core::Session& session);

}  // namespace editing
