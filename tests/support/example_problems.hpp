#pragma once

#include <stdexcept>
#include <string>

#include "core/matrix_file.hpp"
#include "core/problem.hpp"
#include "support/contents.hpp"

namespace support {

// The problem of examples/NAME, read from its matrix file; a file that is
// missing or does not read stops the test.
inline core::Problem exampleProblem(const std::string& name)
{
    core::Problem problem;
    if (!core::readMatrixFile(contentsOf(std::string(ORVANTIS_EXAMPLES) + "/" + name), problem)) {
        throw std::runtime_error("examples/" + name + " does not read");
    }
    return problem;
}

}  // namespace support
