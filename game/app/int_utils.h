#pragma once
// Bit packing of integers; bit positions are taken modulo 32.

#include <cstdint>

struct IntUtils {
    static bool ToBool(int n) { return n != 0; }
    static bool GetBit(int n, int pos) { return (static_cast<std::uint32_t>(n) >> Mod(pos)) & 1u; }
    // The `amount` bits from pos upward as a number (bit pos is its bit 0).
    static int GetBit(int n, int pos, int amount) {
        const std::uint32_t bits = static_cast<std::uint32_t>(n) >> Mod(pos);
        return static_cast<int>(amount >= 32 ? bits : bits & ((1u << amount) - 1u));
    }
    static int SetBit1(int n, int pos) { return static_cast<int>(static_cast<std::uint32_t>(n) | (1u << Mod(pos))); }
    // n with bits pos ... pos + length - 1 replaced by the low `length` bits of value (bits past 31 drop).
    static int SetFixedLengthBitValue(int n, int value, int length, int pos) {
        const std::uint32_t low = length >= 32 ? 0xFFFFFFFFu : (1u << length) - 1u;
        const std::uint32_t mask = low << Mod(pos);
        const std::uint32_t bits = (static_cast<std::uint32_t>(value) & low) << Mod(pos);
        return static_cast<int>((static_cast<std::uint32_t>(n) & ~mask) | bits);
    }

private:
    static int Mod(int pos) { return ((pos % 32) + 32) % 32; }
};

struct BoolUtils {
    static int ToInt(bool b) { return b ? 1 : 0; }
};

struct ByteUtils {
    static bool ToBool(std::uint8_t b) { return b != 0; }
};
