#pragma once

#include "core/session.hpp"

namespace storage {

// Menu S: asks for a file name (default: the problem's, with ".MAT") and
// writes the problem to it.
void saveCommand(core::Session& session);

}  // namespace storage
