#pragma once
// PlumeAccount: the signed-in account of this run and the remembered sign-in. The remembered
// e-mail and password are stored under "plumeaccount", joined by a carriage return, encrypted
// with AES-256-GCM under the AccountKey; an unencrypted value from an older run is read all the
// same and encrypted at the next save. The session token the server hands out at sign-in lives
// in memory only and goes with uploads.

#include <string>

#include "game/online/account/local_account.h"

namespace Common::Account {

class PlumeAccount {
public:
    static constexpr const char* save = "plumeaccount";
    static constexpr char separator = '\r';

    // Something is remembered.
    static bool Exists();
    static void SignIn(std::string email, std::string nick, const std::string& password, LocalAccount localAccount,
                       std::string session = {});
    // Remembers the current e-mail with the password.
    static void Save(const std::string& password);
    // The remembered e-mail and password, when signed out and something readable is remembered.
    static bool Restore(std::string& email, std::string& password);
    // Signs out and forgets the remembered sign-in and its key.
    static void LogOut();

    static inline bool isSignedIn = false;
    static inline std::string nick, email;
    static inline LocalAccount local;
    // The server's session token of this sign-in; never stored.
    static inline std::string session;
};

}  // namespace Common::Account
