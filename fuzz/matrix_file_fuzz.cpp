// Any bytes as a matrix file: the reader refuses or reads, never touches
// memory outside the record, and a file it accepts writes back and reads again
// to the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/matrix_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto problem = std::make_unique<core::Problem>();
    if (!core::readMatrixFile(bytes, *problem)) return 0;
    const std::string written = core::writeMatrixFile(*problem);
    auto again = std::make_unique<core::Problem>();
    if (!core::readMatrixFile(written, *again)) __builtin_trap();
    if (core::writeMatrixFile(*again) != written) __builtin_trap();
    return 0;
}
