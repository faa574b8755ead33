// Any bytes as typed answers and file items: splitting, the item reader and
// number reading must finish without fault, and the text forms must take any
// number that reading gives.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "core/input_items.hpp"
#include "core/number_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The text forms depend on the value alone, so each value of an input is
    // formatted once: most items of a random input are no number and read as 0.
    std::unordered_set<std::uint32_t> formatted;
    for (const core::Item& item : core::splitItems(bytes)) {
        const float value = core::readNumber(item.text);
        if (core::isNumber(item.text) && value != value) __builtin_trap();  // never NaN
        if (!formatted.insert(std::bit_cast<std::uint32_t>(value)).second) continue;
        core::displayForm(value);
        core::fileForm(value);
        for (int width : {3, 9, 10}) core::numberField(value, width, width == 3 ? 0 : 3);
    }
    core::ItemReader reader(bytes);
    std::size_t items = 0;
    while (reader.next()) {
        if (++items > size + 1) __builtin_trap();  // the reader must move on
    }
    return 0;
}
