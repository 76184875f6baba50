#pragma once
// SignUpData: the checked content of a sign-up or password-reset form. The birth date is read
// by BirthDate (the locale's short form or ISO) and kept as "yyyy-MM-dd"; the nick passes
// ValidateNick. IsValid runs every check and shows each result under its field.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Common::Account {

class InputFieldHolder;
class ResetPasswordFields;
class SignUpWindow;

class SignUpData {
public:
    enum class Field { Email, BirthDate, Nick, Password, ConfirmPassword };
    // One check's outcome for its field: the error message, or none when it passed.
    struct Check {
        Field field;
        std::optional<std::string> error;
    };

    // From typed texts; `nick` is none for a password reset.
    SignUpData(std::string email, std::string password, std::string confirmPassword, std::string_view birthDateText,
               std::optional<std::string> typedNick = std::nullopt);
    explicit SignUpData(const ResetPasswordFields& fields);
    // Also sets the window's nick field to the checked nick.
    explicit SignUpData(SignUpWindow& window);

    // --- checks ---
    // Every check in order; the nick ones only with `withNick`.
    std::vector<Check> Checks(bool withNick) const;
    // Shows every check under its field (the nick field may be none: a password reset).
    bool IsValid(InputFieldHolder* nickInputField) const;
    bool IsValidEmail() const;
    // Empty when the nick holds a listed word as a separate word; otherwise the nick without
    // "*" and without characters outside 7-bit ASCII.
    static std::string ValidateNick(const std::string& nick);
    static std::string ValidateNick(const std::string& nick, std::span<const std::string> words);

public:
    std::string email, password, confirmPassword;
    std::optional<std::string> birthDate;
    bool isBirthDateValid = false;
    std::optional<std::string> nick;
    bool isNickValid = true;
    const ResetPasswordFields* resetPasswordFields = nullptr;
};

}  // namespace Common::Account
