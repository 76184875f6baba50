/*
 * Turns a URL-encoded body into decoded name and value pairs, answers lookups on them, and encodes
 * text the other way. Parse cuts the body at "&" and each pair at its first "=", and only then
 * decodes both halves, so an escaped "&" or "=" stays part of the text. Lookups scan the pairs in
 * body order. A broken escape leaves Parse as an exception, so no partly read form is returned.
 */
#include "server/form.h"

#include <algorithm>
#include <charconv>

namespace server {
namespace {

// Room for the fields of any of the game's forms, made at once; a body of many more grows.
constexpr std::size_t reservedFields = 16;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes a field's name (no `field`) or the value of field `field`; the error message is made
// only when there is one.
std::string Decode(std::string_view text, const std::string* field) {
    if (text.find_first_of("+%") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: in "a%4" i is 1 and 3 is not below the size 3,
            // so the escape is broken. "%41" gives 4 * 16 + 1 = 65, the letter A.
            const bool complete = i + 2 < text.size();
            const int high = complete ? HexValue(text[i + 1]) : -1;
            const int low = complete ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                throw FormError("broken escape in form " + (field ? "field '" + *field + "'" : std::string("field name")) + " at offset " +
                                std::to_string(i));
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Form Form::Parse(std::string_view body) {
    Form form;
    form.fields_.reserve(std::min<std::size_t>(static_cast<std::size_t>(std::count(body.begin(), body.end(), '&')) + 1, reservedFields));
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        std::string name = Decode(pair.substr(0, eq), nullptr);
        // The name is decoded first so that an error in the value can name its field.
        std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1), &name);
        form.fields_.emplace_back(std::move(name), std::move(value));
    }
    return form;
}

const std::string* Form::Find(std::string_view name) const {
    for (const auto& [key, value] : fields_)
        if (key == name) return &value;
    return nullptr;
}

// The view points into the form's own string, so it must not outlive the form. An absent field and
// an empty one look the same here.
std::string_view Form::Get(std::string_view name) const {
    const std::string* value = Find(name);
    return value ? std::string_view(*value) : std::string_view();
}

std::optional<int> Form::GetInt(std::string_view name) const {
    const std::string_view text = Get(name);
    if (text.empty() || text[0] == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used and must fit an int: "12x" stops early and "3000000000" is out
    // of range, so both give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormEscape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the table index between 0 and 15: byte 0xE9 becomes "%E9", where a
    // negative char would index outside the table.
    for (const unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace server
