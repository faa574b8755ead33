#include "storage/disk_error.hpp"

#include "core/names.hpp"
#include "core/screen_text.hpp"
#include "core/text.hpp"

namespace storage {

namespace {

// From column 3 up to the width of the message lines' blanks, well short of
// the last column, where writing would scroll the screen.
constexpr int kReasonColumn = 3;
constexpr int kReasonWidth = 70;

}  // namespace

// One message serves every failure to write, so the reason beside it says
// which one this is: a protected file, a full disk, a name too long.
bool diskErrorRetry(platform::Console& console, std::string_view reason)
{
    core::printAt(console, 23, 3, "DISK IS WRITE PROTECTED, CHANGE DISKS AND TOUCH ANY KEY       ");
    console.lineEnd();
    // The field's blanks also cover a longer reason shown before this one.
    core::printAt(console, 24, kReasonColumn,
                  core::textField(core::upperCasedOnce(reason), kReasonWidth));
    return !(console.waitKey() == platform::keys::Esc);
}

void clearDiskErrorReason(platform::Console& console)
{
    core::blank(console, 24, kReasonColumn, kReasonWidth);
}

}  // namespace storage
