#pragma once

#include "core/session.hpp"

namespace editing {

// Menu C: edits the bounds and coefficients of one column after another.
void changeColumnsCommand(core::Session& session);

}  // namespace editing
