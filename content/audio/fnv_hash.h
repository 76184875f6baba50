#pragma once
// FNV-1a, 64-bit: the digest of the sound cache's version key and of its files.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace content {

class FnvHash {
public:
    FnvHash& Bytes(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) state_ = (state_ ^ b) * kPrime;
        return *this;
    }
    // A whole file's worth, folded eight bytes at a time (little-endian words, then the odd tail
    // byte by byte): eight times faster than Bytes, and still certain to change when any single
    // word changes, since each step is a bijection of the state.
    FnvHash& Words(std::span<const std::uint8_t> bytes) {
        std::size_t whole = bytes.size() / 8 * 8;
        for (std::size_t i = 0; i < whole; i += 8) {
            std::uint64_t word = 0;
            for (int b = 7; b >= 0; --b) word = word << 8 | bytes[i + static_cast<std::size_t>(b)];
            state_ = (state_ ^ word) * kPrime;
        }
        return Bytes(bytes.subspan(whole)).Number(bytes.size());
    }
    FnvHash& Text(std::string_view text) {
        for (char c : text) state_ = (state_ ^ static_cast<std::uint8_t>(c)) * kPrime;
        return Number(text.size());  // so that "ab" + "c" differs from "a" + "bc"
    }
    FnvHash& Number(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) state_ = (state_ ^ static_cast<std::uint8_t>(v >> (8 * i))) * kPrime;
        return *this;
    }
    FnvHash& Real(double v) { return Number(std::bit_cast<std::uint64_t>(v)); }
    std::uint64_t Value() const { return state_; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace content
