/*
 * Checks the form of an e-mail address without looking anything up. IsValid splits the text at its
 * last @; the part before it must pass IsDotAtom or IsQuotedString, and each piece of the domain
 * between dots must pass IsLabel.
 */
#include "game/online/account/email_address.h"

#include <string>

namespace {

bool IsAtext(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            // i is at least 1 here, since a leading dot was refused above.
            if (text[i - 1] == '.') return false;
        } else if (!IsAtext(text[i])) {
            return false;
        }
    }
    return true;
}

// "..." with printable characters inside; a backslash quotes the next one.
bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c < ' ' || c > '~') return false;
        if (c == '\\') {
            // Steps onto the quoted character, which must lie before the closing quote. In "a\"
            // the backslash would quote the final quote itself, so the text is refused.
            if (++i + 1 >= text.size() || text[i] < ' ' || text[i] > '~') return false;
        } else if (c == '"') {
            return false;
        }
    }
    return true;
}

bool IsLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

}  // namespace

bool EmailAddress::IsValid(std::string_view text) {
    if (text.empty() || text.size() > maxLength) return false;
    // A quoted local part may itself contain an @ but a domain may not, so the last one is the
    // divider.
    const std::size_t at = text.rfind('@');
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    if (local.size() > maxLocalPart || !(IsDotAtom(local) || IsQuotedString(local))) return false;
    int labels = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = domain.find('.', start);
        // An empty piece fails IsLabel, which rules out an empty domain and leading, trailing or
        // doubled dots.
        if (!IsLabel(domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) return false;
        ++labels;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return labels >= 2;
}
