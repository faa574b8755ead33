// Any bytes as a matrix file: the reader refuses or reads, never touches
// memory outside the record, and a file it accepts writes back and reads
// again. Numbers are written with seven significant digits, so a value whose
// nearest seven-digit text lies across a power of ten from it (a subnormal
// near 1E-38, say) reads back as the neighbouring float; the text written
// then stays as it is through every further save and retrieve.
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
    const std::string rewritten = core::writeMatrixFile(*again);
    auto third = std::make_unique<core::Problem>();
    if (!core::readMatrixFile(rewritten, *third)) __builtin_trap();
    if (core::writeMatrixFile(*third) != rewritten) __builtin_trap();
    return 0;
}
