#pragma once

#include <string>
#include <utility>

namespace core {

// What a reader of outside data gives back: the data was read, or it was
// refused with one line for the user saying why. A refused read leaves what
// it would have filled as it was.
class ReadResult {
public:
    static ReadResult read() { return ReadResult{}; }
    static ReadResult refused(std::string reason) { return ReadResult{std::move(reason)}; }

    bool ok() const { return !refused_; }
    explicit operator bool() const { return ok(); }
    // The reason for the user; empty when the data was read.
    const std::string& reason() const { return reason_; }

private:
    ReadResult() = default;
    explicit ReadResult(std::string reason) : refused_(true), reason_(std::move(reason)) {}

    bool refused_ = false;
    std::string reason_;
};

}  // namespace core
