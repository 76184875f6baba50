/*
 * Keeps the signed-in account in static fields and the remembered e-mail and password together in
 * one stored setting. SignIn fills the fields and then saves, Restore reads the setting back while
 * nobody is signed in, and LogOut clears both. Restore only hands out the two texts; it does not
 * sign anybody in.
 */
#include "game/online/account/plume_account.h"

#include "engine/storage/stored_settings.h"
#include "game/data/input_limits.h"
#include "game/online/account/account_key.h"
#include "game/online/account/sealed_text.h"

namespace Common::Account {

namespace {
engine::StoredSettings& Settings() { return engine::StoredSettings::Shared(); }
}  // namespace

bool PlumeAccount::Exists() { return Settings().HasKey(save); }

void PlumeAccount::SignIn(std::string email_, std::string nick_, const std::string& password, LocalAccount localAccount,
                          std::string session_) {
    isSignedIn = true;
    email = std::move(email_);
    nick = std::move(nick_);
    local = localAccount;
    session = std::move(session_);
    // Must come after the fields are set, because Save takes the e-mail from the static field and
    // not from a parameter.
    Save(password);
}

void PlumeAccount::Save(const std::string& password) {
    const std::string value = email + separator + password;
    Settings().SetString(save, SealedText::Seal(AccountKey::GetOrCreate(), value));
}

bool PlumeAccount::Restore(std::string& email_, std::string& password) {
    // Cleared first, so a return of false leaves both outputs empty.
    email_.clear();
    password.clear();
    if (isSignedIn || !Exists()) return false;
    const std::optional<std::string> stored = Settings().GetString(save, InputLimits::settingsString);
    if (!stored) return false;
    std::optional<std::string> value;
    if (SealedText::IsSealed(*stored)) {
        // A lost or changed key leaves nothing readable: the player signs in again.
        if (const std::optional<AccountKey::Key> key = AccountKey::Find()) value = SealedText::Open(*key, *stored);
    } else {
        value = *stored;
    }
    if (!value) return false;
    // The first separator ends the e-mail, so a password may contain one itself: "a@b\rx\ry" gives
    // "a@b" and "x\ry".
    const std::size_t cut = value->find(separator);
    if (cut == std::string::npos) return false;
    email_ = value->substr(0, cut);
    password = value->substr(cut + 1);
    return true;
}

void PlumeAccount::LogOut() {
    isSignedIn = false;
    email.clear();
    nick.clear();
    session.clear();
    local = LocalAccount();
    Settings().DeleteKey(save);
    AccountKey::Delete();
}

}  // namespace Common::Account
