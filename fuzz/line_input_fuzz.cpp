// Any key sequence at the ordinary line input and at the field editor: they
// must never fault, never write off the screen, and keep the field's text its
// width.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/field_editor.hpp"
#include "core/line_input.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace {

namespace keys = platform::keys;

// Bytes to keys: a byte below 0x20 picks one of the special keys, others are
// characters. The keys go to the consoles as they are, not as a key script to
// be parsed again for every console.
std::vector<platform::Key> keysOf(const std::uint8_t* data, std::size_t size)
{
    static constexpr platform::Key special[] = {
        keys::Enter, keys::Tab,  keys::Esc,  keys::Backspace, keys::ShiftTab, keys::Home,
        keys::Up,    keys::PgUp, keys::Left, keys::Right,     keys::End,      keys::Down,
        keys::PgDn,  keys::Ins,  keys::Del,  keys::CtrlHome,  keys::function(1)};
    std::vector<platform::Key> out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(data[i] < 0x20 ? special[data[i] % std::size(special)]
                                     : platform::Key::character(data[i]));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<platform::Key> keys = keysOf(data, size);
    for (int row : {1, 23, 24, 25}) {
        platform::ScriptedConsole console;
        console.addKeys(keys);
        console.locate(row, 60);
        try {
            for (;;) core::inputText(console, "PROMPT");
        } catch (const platform::ScriptExhausted&) {
        }
    }
    platform::ScriptedConsole field;
    field.addKeys(keys);
    try {
        for (;;) {
            const auto text = core::fieldEditor(field, 18, 30, 14, core::EscapeKey::LeavesEditor);
            if (text && (text->empty() || text->size() > 14 || text->front() == ' '))
                __builtin_trap();
        }
    } catch (const platform::ScriptExhausted&) {
    }
    return 0;
}
