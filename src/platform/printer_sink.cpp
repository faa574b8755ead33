#include "platform/printer_sink.hpp"

#include <algorithm>

namespace platform {

namespace {

// Control codes (such as 15 for condensed print) set the printer up; they put
// nothing on the paper.
bool takesColumn(char c)
{
    return static_cast<unsigned char>(c) >= 32;
}

}  // namespace

// A full line breaks only when another character comes, so a line of exactly
// the width followed by its line end does not leave a blank line.
void PrinterSink::write(std::string_view text)
{
    for (const char c : text) {
        if (takesColumn(c)) {
            if (column_ >= width_) lineEnd();
            ++column_;
        }
        job_.push_back(c);
    }
}

void PrinterSink::writeItem(std::string_view item)
{
    const int room = width_ - column_;
    if (column_ > 0 && static_cast<int>(item.size()) > room) lineEnd();
    write(item);
}

void PrinterSink::lineEnd()
{
    job_.append("\r\n");
    column_ = 0;
}

void PrinterSink::setWidth(int columns)
{
    width_ = std::max(columns, 1);
}

// Nothing written means no job: an empty page is not worth a trip to the spooler.
// A refused job is kept, so closing again retries it.
void PrinterSink::close()
{
    if (job_.empty()) return;
    printer_.printJob(job_);
    job_.clear();
}

}  // namespace platform
