#pragma once

// A small set of enumeration values, written the way the program's button and
// option sets read: MessageDlg(text, mtConfirmation, {mbYes, mbNo}).
// The enumeration's values must lie in 0..63.

#include <cstdint>
#include <initializer_list>

template <typename E>
class EnumSet
{
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> values)
    {
        for (E v : values)
            bits_ |= bit(v);
    }

    constexpr bool contains(E v) const { return (bits_ & bit(v)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr EnumSet &operator+=(E v)
    {
        bits_ |= bit(v);
        return *this;
    }
    constexpr EnumSet &operator-=(E v)
    {
        bits_ &= ~bit(v);
        return *this;
    }
    constexpr bool operator==(const EnumSet &) const = default;

private:
    static constexpr uint64_t bit(E v) { return uint64_t(1) << static_cast<unsigned>(v); }
    uint64_t bits_ = 0;
};
