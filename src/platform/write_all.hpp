#pragma once

#include <string_view>

namespace platform {

// Writes every byte to the descriptor; 0 on success, else the errno of the
// failure. A descriptor that takes nothing for the moment (a device or FIFO
// opened without waiting) is waited on, but one that refuses every byte for
// 5 seconds fails with ETIMEDOUT, so that a reader that stops taking the
// bytes costs an error instead of a program that hangs.
int writeAll(int descriptor, std::string_view bytes);

// Writes all of `bytes` to standard output. Writing to a pipe whose reader
// has gone fails with EPIPE instead of ending the program. 0 on success, else
// the errno of the failure.
int writeStandardOutput(std::string_view bytes);

}  // namespace platform
