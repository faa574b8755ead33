// Any bytes from the terminal, in chunks at any times: the decoder never
// faults, never hands out character 0, and settles once time moves past its
// deadline.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/terminal/key_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::KeyDecoder decoder;
    std::int64_t now = 0;
    std::size_t at = 0;
    while (at < size) {
        // The first byte of each chunk says how long it is and how much later it comes.
        const std::uint8_t control = data[at++];
        const std::size_t length = std::min<std::size_t>(control & 15, size - at);
        now += control >> 4;
        decoder.feed(std::string_view(reinterpret_cast<const char*>(data + at), length), now);
        at += length;
        while (const auto key = decoder.next(now)) {
            if (!key->extended && key->code == 0) __builtin_trap();
        }
    }
    // No wait is longer than a partial sequence's.
    now += platform::KeyDecoder::kSequenceDelayMs;
    while (decoder.next(now)) {
    }
    if (decoder.deadline()) __builtin_trap();
    return 0;
}
