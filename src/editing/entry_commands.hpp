#pragma once

#include "core/session.hpp"

namespace editing {

// The menu's two ways into the entry editing screen.

// Menu U: edits the bounds and coefficients of one row after another.
void updateRowsCommand(core::Session& session);

// Menu C: edits the bounds and coefficients of one column after another.
void changeColumnsCommand(core::Session& session);

}  // namespace editing
