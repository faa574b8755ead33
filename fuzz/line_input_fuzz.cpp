// Any key sequence at the ordinary line input and at the field editor: they
// must never fault, never write off the screen, and keep the field's text its
// width.
#include <cstddef>
#include <cstdint>

#include "core/field_editor.hpp"
#include "core/line_input.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace {

// Bytes to keys: a byte below 0x20 picks one of the special keys, others are characters.
std::string script(const std::uint8_t* data, std::size_t size)
{
    static const char* const special[] = {
        "{ENTER}", "{TAB}", "{ESC}",  "{BS}",   "{S-TAB}", "{HOME}", "{UP}",     "{PGUP}", "{LEFT}",
        "{RIGHT}", "{END}", "{DOWN}", "{PGDN}", "{INS}",   "{DEL}",  "{C-HOME}", "{F1}"};
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] < 0x20) {
            out += special[data[i] % (sizeof special / sizeof *special)];
        } else if (data[i] == '{') {
            out += "{LBRACE}";
        } else {
            out += "{#" + std::to_string(data[i]) + "}";
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string keys = script(data, size);
    for (int row : {1, 23, 24, 25}) {
        platform::ScriptedConsole console(keys);
        console.locate(row, 60);
        try {
            for (;;) core::inputText(console, "PROMPT");
        } catch (const platform::ScriptExhausted&) {
        }
    }
    platform::ScriptedConsole field(keys);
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
