// Any bytes as a spreadsheet file, in either orientation and with any answer
// to the size question: the reader never faults, never stores beyond the
// record's capacities, and a problem it leaves can be written out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "interchange/dif_reader.hpp"
#include "core/matrix_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    // The first three bytes choose the orientation and the answers to the size question.
    const auto orientation =
        data[0] & 1 ? interchange::Orientation::RowOrder : interchange::Orientation::ColumnOrder;
    const interchange::SheetCounts answer{static_cast<long>(data[1]) * 2 - 20,
                                          static_cast<long>(data[2]) * 2 - 20};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
    auto problem = std::make_unique<core::Problem>();
    interchange::readDif(
        bytes, orientation, [&] { return answer; }, *problem);
    if (!core::fitsCapacity(problem->columnCount, problem->rowCount)) __builtin_trap();
    core::writeMatrixFile(*problem);
    return 0;
}
