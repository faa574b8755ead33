#pragma once

#include <string>

#include "platform/printer.hpp"

namespace platform {

// Spools each job to the system's print spooler through the standard `lp`
// client, which reads the job from its standard input, always as plain text.
// A job that begins with the request for condensed print (character 15) is
// printed condensed by the spooler's own options, without the control code.
class LpPrinter : public Printer {
public:
    // Throws IoError when lp is missing, cannot be started, or rejects the job.
    void printJob(const std::string& bytes) override;
};

}  // namespace platform
