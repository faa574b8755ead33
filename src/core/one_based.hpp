#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace core {

// The failure of a checked index, apart from the check so that the check
// itself is small enough to be inlined at every access.
[[noreturn, gnu::cold, gnu::noinline]] inline void refuseIndex(int index, int capacity)
{
    throw std::out_of_range("index " + std::to_string(index) + " outside 1.." + std::to_string(capacity));
}

// A fixed-capacity array indexed from 1, as the problem's formulas are
// written. Every access is checked, so an index past a capacity is caught at
// once instead of corrupting the neighbouring data.
template <typename T, std::size_t Capacity>
class OneBased {
public:
    static constexpr int capacity = static_cast<int>(Capacity);

    T& operator[](int index) { return items_[checked(index)]; }
    const T& operator[](int index) const { return items_[checked(index)]; }

    void fill(const T& value) { items_.fill(value); }

private:
    static std::size_t checked(int index)
    {
        if (index < 1 || index > capacity) [[unlikely]] refuseIndex(index, capacity);
        return static_cast<std::size_t>(index - 1);
    }

    std::array<T, Capacity> items_{};
};

}  // namespace core
