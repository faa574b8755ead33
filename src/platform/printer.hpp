#pragma once

#include <string>

#include "platform/io_error.hpp"

namespace platform {

// The PC printer: a job holds the bytes that printer would be sent, lines
// ended by CR LF and, at the start, character 15 where condensed print is wanted.
class Printer {
public:
    virtual ~Printer() = default;
    // Sends one whole job; throws IoError when it cannot be printed.
    virtual void printJob(const std::string& bytes) = 0;
};

}  // namespace platform
