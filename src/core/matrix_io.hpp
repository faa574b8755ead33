#pragma once

#include <string>
#include <string_view>

#include "core/read_result.hpp"
#include "core/session.hpp"

namespace core {

// Writes the problem to the named matrix file, with its message on row 24.
// Closes a listing left open first. Throws platform::IoError.
void writeMatrix(core::Session& session, const std::string& name);

// Reads the problem from matrix file bytes, with its message on row 24; on a
// refused file the problem is unchanged and the result holds the reason.
ReadResult readMatrix(core::Session& session, std::string_view bytes);

}  // namespace core
