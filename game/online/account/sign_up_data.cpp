/*
 * Takes the texts of a sign-up or password-reset form, converts birth date and nick, and judges
 * each field. The constructors convert and note what was valid, Checks turns that into a list of
 * results, and IsValid shows the results and combines them. The sign-up constructor runs the reset
 * one first and then adds the nick. The pointer to the form's fields is borrowed, so the form must
 * still exist when IsValid is called.
 */
#include "game/online/account/sign_up_data.h"

#include "game/online/account/birth_date.h"
#include "game/online/account/email_address.h"
#include "game/online/account/input_field_holder.h"
#include "game/online/account/nick_words.h"
#include "game/online/account/reset_password_fields.h"
#include "game/online/account/sign_up_window.h"

namespace Common::Account {

namespace {

// Bytes from 0x80 up count as letters, so a listed word directly beside a non-ASCII character is
// not separate on that side.
bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
// A change between upper and lower case from one character to the next.
bool CaseChanges(unsigned char a, unsigned char b) { return (IsUpper(a) && IsLower(b)) || (IsLower(a) && IsUpper(b)); }

// Changes ASCII letters only and keeps the length, so a position found in the lowered text fits
// the original nick too.
std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (IsUpper(static_cast<unsigned char>(c))) c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

SignUpData::SignUpData(std::string email_, std::string password_, std::string confirmPassword_, std::string_view birthDateText,
                       std::optional<std::string> typedNick)
    : email(std::move(email_)), password(std::move(password_)), confirmPassword(std::move(confirmPassword_)) {
    // If the date cannot be read, birthDate stays none and the flag stays false, which Checks
    // reports as a format error.
    if (std::optional<std::string> date = BirthDate::Read(birthDateText)) {
        birthDate = std::move(date);
        isBirthDateValid = true;
    }
    if (typedNick) {
        nick = ValidateNick(*typedNick);
        // Valid means that the check changed nothing: "Bob*" without a listed word is kept as
        // "Bob" but counts as invalid.
        isNickValid = *nick == *typedNick;
    }
}

// The references to the four fields must be set, as their texts are read at once.
SignUpData::SignUpData(const ResetPasswordFields& fields)
    : SignUpData(fields.email->Text(), fields.password->Text(), fields.confirmPassword->Text(), fields.birthDate->Text()) {
    // Lets IsValid find the fields for its messages; an object made from plain texts is checked
    // without showing anything.
    resetPasswordFields = &fields;
}

SignUpData::SignUpData(SignUpWindow& window) : SignUpData(*window.resetPasswordFields) {
    const std::string typed = window.nick->Text();
    nick = ValidateNick(typed);
    isNickValid = *nick == typed;
    // The player sees the cleaned nick and can send it with the next try; isNickValid still refers
    // to the text as it was typed.
    window.nick->SetText(*nick);
}

std::string SignUpData::ValidateNick(const std::string& nick) { return ValidateNick(nick, NickWords::List()); }

std::string SignUpData::ValidateNick(const std::string& nick, std::span<const std::string> words) {
    const std::string lower = Lower(nick);
    for (const std::string& word : words) {
        // An empty word is found at position 0 of any text, so it must not reach the tests below.
        if (word.empty()) continue;
        if (lower == word) return {};
        const std::size_t at = lower.find(word);
        if (at == std::string::npos) continue;
        const std::size_t end = at + word.size();
        // Reads the original nick, because the lowered copy has lost the case changes that mark
        // word borders.
        const auto c = [&](std::size_t i) { return static_cast<unsigned char>(nick[i]); };
        // With "cat" as the word, "MyCat" and "cat_7" give an empty nick, since a case change or a
        // non-letter borders it, while "concat" passes.
        const bool left = at == 0 || !IsLetter(c(at - 1)) || CaseChanges(c(at - 1), c(at));
        const bool right = end == nick.size() || !IsLetter(c(end)) || CaseChanges(c(end - 1), c(end));
        if (left && right) return {};
    }
    std::string out;
    for (char ch : nick)
        if (ch != '*' && static_cast<unsigned char>(ch) < 0x80) out += ch;
    return out;
}

bool SignUpData::IsValidEmail() const { return EmailAddress::IsValid(email); }

std::vector<SignUpData::Check> SignUpData::Checks(bool withNick) const {
    auto check = [](Field field, bool ok, const char* message) { return Check{field, ok ? std::nullopt : std::optional<std::string>(message)}; };
    std::vector<Check> checks = {check(Field::Email, IsValidEmail(), "Incorrect email format"),
                                 check(Field::BirthDate, isBirthDateValid, "Incorrect birth date format")};
    if (withNick) {
        // The flag is tested first, so the message about an empty nick appears only when nothing
        // was typed. A listed word also empties the nick, but counts as changed and gets the other
        // message.
        if (isNickValid) checks.push_back(check(Field::Nick, nick && !nick->empty(), "Nick cannot be empty"));
        else checks.push_back(check(Field::Nick, false, "Nick can't contain special symbols"));
    }
    checks.push_back(check(Field::Password, !password.empty(), "Password cannot be empty"));
    checks.push_back(check(Field::ConfirmPassword, password == confirmPassword, "Passwords do not match"));
    return checks;
}

bool SignUpData::IsValid(InputFieldHolder* nickInputField) const {
    bool valid = true;
    // A nick field given by the caller both switches the nick checks on and receives their
    // message.
    for (const Check& c : Checks(nickInputField != nullptr)) {
        InputFieldHolder* holder = nullptr;
        if (resetPasswordFields) {
            switch (c.field) {
                case Field::Email: holder = resetPasswordFields->email.get(); break;
                case Field::BirthDate: holder = resetPasswordFields->birthDate.get(); break;
                case Field::Nick: holder = nickInputField; break;
                case Field::Password: holder = resetPasswordFields->password.get(); break;
                case Field::ConfirmPassword: holder = resetPasswordFields->confirmPassword.get(); break;
            }
        }
        if (holder) {
            // A passed check restores the default message, which removes an error shown by an
            // earlier try.
            if (c.error) holder->ShowMessage(*c.error, true);
            else holder->ShowDefaultMessage();
        }
        // The loop goes on after a failure, so the player sees the problems of all fields at once.
        valid = valid && !c.error;
    }
    return valid;
}

}  // namespace Common::Account
