#include "game/data/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace NumberText {

namespace {

// The digits of `magnitude` (positive, finite) rounded to `digits` significant digits with
// halves away from zero. Writes the digits (no trailing zeros) and returns the decimal exponent
// of the first one.
int RoundedDigits(double magnitude, int digits, char* out, int& count) {
    // One guard digit more than needed, correctly rounded from the exact binary value.
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits);
    // buf: d.ddddddd e±XX  (digits + 1 significant digits)
    char mantissa[24];
    int n = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') mantissa[n++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);

    bool up;
    const char guard = mantissa[digits];
    if (guard != '5') {
        up = guard > '5';
    } else {
        // The guard digit may itself be rounded: decide from the exact expansion. A 64-bit value
        // has at most 767 significant decimal digits.
        std::vector<char> exact(800);
        auto r = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude, std::chars_format::scientific, 780);
        int seen = 0;
        char exactDigit = '0';
        for (const char* q = exact.data(); q < r.ptr && *q != 'e'; ++q) {
            if (*q == '.') continue;
            if (seen == digits) {
                exactDigit = *q;
                break;
            }
            ++seen;
        }
        up = exactDigit >= '5';
    }
    if (up) {
        int i = digits - 1;
        while (i >= 0 && mantissa[i] == '9') mantissa[i--] = '0';
        if (i >= 0) {
            ++mantissa[i];
        } else {
            mantissa[0] = '1';
            for (int k = 1; k < digits; ++k) mantissa[k] = '0';
            ++exponent;
        }
    }
    count = digits;
    while (count > 1 && mantissa[count - 1] == '0') --count;
    std::memcpy(out, mantissa, static_cast<std::size_t>(count));
    return exponent;
}

void AppendGeneral(std::string& out, double value, int precision) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    char digits[24];
    int count = 0;
    const int exponent = RoundedDigits(std::fabs(value), precision, digits, count);
    if (value < 0) out += '-';
    if (exponent >= precision || exponent < -4) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int e = std::abs(exponent);
        if (e < 10) out += '0';
        char eb[8];
        auto r = std::to_chars(eb, eb + sizeof eb, e);
        out.append(eb, r.ptr);
    } else if (exponent >= 0) {
        const int integerDigits = exponent + 1;
        if (count <= integerDigits) {
            out.append(digits, static_cast<std::size_t>(count));
            out.append(static_cast<std::size_t>(integerDigits - count), '0');
        } else {
            out.append(digits, static_cast<std::size_t>(integerDigits));
            out += '.';
            out.append(digits + integerDigits, static_cast<std::size_t>(count - integerDigits));
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<std::size_t>(count));
    }
}

// Small integral values are the most common floats of a save (sizes, levels, angles): they
// have an exact, short text without the general digit search.
bool AppendSmallIntegral(std::string& out, float value) {
    if (!(value > -1e7f && value < 1e7f) || value != std::trunc(value) || value == 0) return false;
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int>(value));
    out.append(buf, r.ptr);
    return true;
}

}  // namespace

void Append(std::string& out, float value) {
    if (AppendSmallIntegral(out, value)) return;
    AppendGeneral(out, static_cast<double>(value), floatDigits);
}

void Append(std::string& out, double value) { AppendGeneral(out, value, doubleDigits); }

void Append(std::string& out, std::int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void Append(std::string& out, std::uint64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

std::string Format(float value) {
    std::string s;
    Append(s, value);
    return s;
}

std::string Format(double value) {
    std::string s;
    Append(s, value);
    return s;
}

ParseResult ParseFloat(std::string_view text, float& value) {
    if (text.empty()) return ParseResult::Invalid;
    double d = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the range of doubles: far too large, or so small that it is 0.
        const auto e = text.find('E');
        if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-') {
            value = 0;
            return r.ptr == text.data() + text.size() ? ParseResult::Ok : ParseResult::Invalid;
        }
        return ParseResult::Overflow;
    }
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return ParseResult::Invalid;
    const float f = static_cast<float>(d);
    if (std::isinf(f)) return ParseResult::Overflow;
    value = f;
    return ParseResult::Ok;
}

}  // namespace NumberText
