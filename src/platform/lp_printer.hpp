#pragma once

#include <string>

#include "platform/devices.hpp"

namespace platform {

// Spools each job to the system's print spooler through the standard `lp`
// client, which reads the job from its standard input.
class LpPrinter : public Printer {
public:
    // Throws IoError when lp is missing, cannot be started, or rejects the job.
    void printJob(const std::string& bytes) override;
};

}  // namespace platform
