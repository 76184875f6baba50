#pragma once
// The culture-invariant text of numbers shared by the data writer, the parser and the save
// format: "." as decimal point, "-" as minus sign, no group separators, whatever the locale of
// the process. Nothing here consults a locale.
//
// Floating-point numbers use the general format: the value rounded to a number of significant
// digits (7 for 32-bit floats, 15 for 64-bit), exact halves away from zero, trailing zeros
// dropped, no point for integral values. The exponent form (mantissa, "E", a sign and at least two
// exponent digits) is used when the decimal exponent is below -4 or not below the digit count:
// 0.0001 is "0.0001", 0.00001 is "1E-05", 1234567 is "1234567", 12345678 is "1.234568E+07".

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace NumberText {

inline constexpr int floatDigits = 7;
inline constexpr int doubleDigits = 15;

void Append(std::string& out, float value);
void Append(std::string& out, double value);
void Append(std::string& out, std::int64_t value);
void Append(std::string& out, std::uint64_t value);

std::string Format(float value);
std::string Format(double value);

// The nearest integer, exact halves going to the even neighbour, independent of the rounding mode.
template <class F>
F RoundHalfToEven(F value) {
    const F lower = std::floor(value);
    const F diff = value - lower;
    if (diff < F(0.5)) return lower;
    if (diff > F(0.5)) return lower + 1;
    return std::fmod(lower, F(2)) == 0 ? lower : lower + 1;
}

enum class ParseResult { Ok, Invalid, Overflow };

// Reads a decimal number made of digits, at most one "." and an optional exponent ("E", a sign,
// digits), as 32-bit float (through the nearest 64-bit value). A magnitude beyond the float range
// is an overflow; one below the smallest float reads as 0.
ParseResult ParseFloat(std::string_view text, float& value);

}  // namespace NumberText
