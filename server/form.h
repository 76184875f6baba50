#pragma once
// A URL-encoded form (application/x-www-form-urlencoded) as the game posts it: ordered name and
// value pairs, "+" for a space and "%XX" for any other escaped byte.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// A body that is not a valid form: the message names the field and what was wrong.
class FormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Form {
public:
    // --- reading ---
    // Splits and decodes a body. A broken escape ("%4" or "%zz") is a FormError; a pair without
    // "=" is a field with an empty value; empty pairs ("a=1&&b=2") are skipped.
    static Form Parse(std::string_view body);

    // --- fields ---
    // The value of the first field with that name, or none.
    const std::string* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The value, or an empty text when the field is absent.
    std::string_view Get(std::string_view name) const;
    // The value as a decimal 32-bit integer (an optional "-" and digits), or none.
    std::optional<int> GetInt(std::string_view name) const;

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// The form encoding of a text (the inverse of what Parse decodes): letters, digits and "-._~"
// stay, a space becomes "+", every other byte "%XX".
std::string FormEscape(std::string_view text);

}  // namespace server
