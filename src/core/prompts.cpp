#include "core/prompts.hpp"

#include "core/names.hpp"
#include "core/screen_text.hpp"
#include "core/number_text.hpp"

namespace core {

namespace {

// From column 3 up to the width of the message lines' blanks, well short of
// the last column, where writing would scroll the screen.
constexpr int kReasonColumn = 3;
constexpr int kReasonWidth = 70;

}  // namespace

void continuePrompt(platform::Console& console, int row)
{
    console.showCursor(false);
    console.locate(row, 20);
    console.print("TOUCH ANY KEY TO CONTINUE");
    console.waitKey();
    console.cls();
}

void readyPrompt(platform::Console& console)
{
    blank(console, 23, 3, 70);
    printAt(console, 23, 3, "TOUCH ANY KEY WHEN READY");
    console.lineEnd();
    console.waitKey();
    console.cls();
}

// One message serves every failure to write, so the reason beside it says
// which one this is: a protected file, a full disk, a name too long.
bool diskErrorRetry(platform::Console& console, std::string_view reason)
{
    printAt(console, 23, 3, "DISK IS WRITE PROTECTED, CHANGE DISKS AND TOUCH ANY KEY       ");
    console.lineEnd();
    // The field's blanks also cover a longer reason shown before this one.
    printAt(console, 24, kReasonColumn, textField(upperCasedOnce(reason), kReasonWidth));
    return !(console.waitKey() == platform::keys::Esc);
}

void clearDiskErrorReason(platform::Console& console)
{
    blank(console, 24, kReasonColumn, kReasonWidth);
}

void RefusalReason::show(std::string_view reason)
{
    clear();
    printAt(console_, 24, 3, reason);
    shown_ = reason.size();
}

void RefusalReason::clear()
{
    if (shown_ > 0) blank(console_, 24, 3, static_cast<int>(shown_));
    shown_ = 0;
}

}  // namespace core
