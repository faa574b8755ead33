#include "storage/disk_error.hpp"

#include "core/screen_text.hpp"

namespace storage {

bool diskErrorRetry(platform::Console& console)
{
    core::printAt(console, 23, 3, "DISK IS WRITE PROTECTED, CHANGE DISKS AND TOUCH ANY KEY       ");
    console.lineEnd();
    return !(console.waitKey() == platform::keys::Esc);
}

}  // namespace storage
