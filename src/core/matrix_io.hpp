#pragma once

#include <string>
#include <string_view>

#include "core/read_result.hpp"
#include "core/session.hpp"
#include "platform/file_sink.hpp"

namespace core {

// Writes the problem to the named matrix file, with its message on row 24;
// a scratch copy is not flushed to the disk. Closes a listing left open first.
// Gives the bytes written. Throws platform::IoError.
std::string writeMatrix(core::Session& session, const std::string& name,
                        platform::Durability durability = platform::Durability::Lasting);

// Reads the problem from matrix file bytes, with its message on row 24; on a
// refused file the problem is unchanged and the result holds the reason.
ReadResult readMatrix(core::Session& session, std::string_view bytes);

// The reading message on row 24, or the row's message columns blank.
void showReadingMatrix(platform::Console& console, bool shown);

// Runs `read`, a reading of a problem, with "READING MATRIX FROM FILE" on
// row 24 while it runs; gives what it gives.
template <typename Read>
auto whileReadingMatrix(platform::Console& console, Read read)
{
    showReadingMatrix(console, true);
    auto result = read();
    showReadingMatrix(console, false);
    return result;
}


}  // namespace core
