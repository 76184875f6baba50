#pragma once
// DataWriter: appends values to a growing text. A number or a word is followed by one space;
// a single character or a boolean is written bare. Numbers are formatted culture-invariantly
// (see number_text.h), so the text is the same whatever the locale of the process.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/errors.h"
#include "game/data/number_text.h"
#include "game/data/writable_data.h"

class DataWriter {
public:
    DataWriter() = default;

    // --- bare characters ---
    // "1" for true, "0" for false.
    void Write(bool value) { writer += value ? '1' : '0'; }
    void Write(std::span<const bool> values) {
        for (bool v : values) Write(v);
    }
    void Write(const std::vector<bool>& values) {
        for (bool v : values) Write(v);
    }
    void Write(char value) { writer += value; }
    // Text without a separator.
    void WriteBare(std::string_view text) { writer += text; }
    // The character whose code is the byte.
    void WriteAsChar(std::uint8_t value) { writer += static_cast<char>(value); }

    // --- values followed by a space ---
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    void Write(T value) {
        WriteObject(value);
    }
    void Write(std::string_view text) { WriteObject(text); }
    void Write(const char* text) { WriteObject(std::string_view(text)); }
    void Write(const std::string& text) { WriteObject(std::string_view(text)); }

    // Several values, each as a value: a boolean among them is written "True" or "False" with
    // its space, as any other value, and a character bare.
    template <class... Ts>
        requires(sizeof...(Ts) >= 2)
    void Write(const Ts&... values) {
        (WriteObject(values), ...);
    }

    // Each value converted to a 32-bit integer (rounding halves to even), then written.
    template <class... Ts>
    void WriteAsInt(const Ts&... values) {
        (WriteObject(ToInt32(values)), ...);
    }

    // The number of items, then each item writing itself.
    template <std::ranges::input_range R>
        requires std::derived_from<std::ranges::range_value_t<R>, IWritableData>
    void Write(const R& items) {
        WriteObject(static_cast<int>(std::ranges::distance(items)));
        for (const auto& item : items) item.ToText(*this);
    }

    // A value's text followed by one space; a character without the space.
    template <class T>
    void WriteObject(const T& value) {
        if constexpr (std::same_as<T, char>) {
            writer += value;
            return;
        } else if constexpr (std::same_as<T, bool>) {
            writer += value ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            NumberText::Append(writer, value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            NumberText::Append(writer, static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            NumberText::Append(writer, static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_enum_v<T>) {
            NumberText::Append(writer, static_cast<std::int64_t>(value));
        } else {
            writer += std::string_view(value);
        }
        writer += ' ';
    }

    // --- the text ---
    const std::string& Text() const { return writer; }
    std::string TakeText() { return std::move(writer); }
    void Clear() { writer.clear(); }
    void Reserve(std::size_t capacity) { writer.reserve(capacity); }
    // The line break of the text ("\n").
    const std::string& NewLine() const { return newLine; }
    void SetNewLine(std::string value) { newLine = std::move(value); }
    std::string GetText(const IWritableData& data) {
        data.ToText(*this);
        return writer;
    }

private:
    template <class T>
    static int ToInt32(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            return value ? 1 : 0;
        } else if constexpr (std::is_floating_point_v<T>) {
            const double v = static_cast<double>(value);
            const double r = NumberText::RoundHalfToEven(v);
            if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
                throw RangeError("the value " + NumberText::Format(v) + " does not fit a 32-bit integer");
            return static_cast<int>(r);
        } else {
            if (!std::in_range<int>(value))
                throw RangeError("the value " + std::to_string(value) + " does not fit a 32-bit integer");
            return static_cast<int>(value);
        }
    }

    std::string writer;
    std::string newLine = "\n";
};
