// The remembered sign-in: encrypted at rest, its key in a file only the user reads, forgotten
// with the key at log-out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/storage/files.h"
#include "engine/storage/stored_settings.h"
#include "game/online/account/account_key.h"
#include "game/online/account/plume_account.h"
#include "game/online/account/sealed_text.h"
#include "tests/game/temp_folders.h"

using namespace Common::Account;

class RememberedSignIn : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests read the key file's mode, change it and delete it, so the key has to be kept
        // in a file.
        AccountKey::SetBackend(AccountKey::Backend::File);
        // The sign-in state is static and outlives a single test, so each one starts by clearing
        // it.
        PlumeAccount::LogOut();
    }
    void TearDown() override {
        PlumeAccount::isSignedIn = false;
        AccountKey::SetBackend(AccountKey::Backend::Automatic);
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so both run while
    // the folders exist.
    TempFolders folders;
};

TEST_F(RememberedSignIn, StoredEncryptedUnderAKeyFileOfMode0600) {
    PlumeAccount::SignIn("ann@sea.org", "Ann", "pässwörd", LocalAccount(7), "token");
    const std::string stored = *engine::StoredSettings::Shared().GetString(PlumeAccount::save);
    EXPECT_TRUE(SealedText::IsSealed(stored));
    EXPECT_EQ(stored.find("ann@sea.org"), std::string::npos);
    // These bytes are the UTF-8 form of the password's first two letters, so even its beginning
    // must not be readable in the store.
    EXPECT_EQ(stored.find("p\xC3\xA4"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(AccountKey::FilePath().c_str(), &info), 0);
    // The mask leaves only the permission bits: 0600 is read and write for the owner and nothing
    // for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(engine::Files::ReadAll(AccountKey::FilePath()).find("token"), std::string::npos);

    // Signed in, nothing is restored; the next run restores both texts.
    std::string email, password;
    EXPECT_FALSE(PlumeAccount::Restore(email, password));
    // Clearing the flag stands in for a new run: the stored text and the key stay, and only the
    // memory of being signed in goes.
    PlumeAccount::isSignedIn = false;
    ASSERT_TRUE(PlumeAccount::Restore(email, password));
    EXPECT_EQ(email, "ann@sea.org");
    EXPECT_EQ(password, "pässwörd");

    PlumeAccount::LogOut();
    EXPECT_FALSE(PlumeAccount::Exists());
    EXPECT_FALSE(std::filesystem::exists(AccountKey::FilePath()));
    EXPECT_TRUE(PlumeAccount::session.empty());
    EXPECT_FALSE(PlumeAccount::Restore(email, password));
}

TEST_F(RememberedSignIn, AnOldPlainValueIsReadAndEncryptedAtTheNextSave) {
    // The older form is the e-mail and the password in plain text with a carriage return between
    // them. Restoring only reads it; the SignIn below is what writes it back sealed.
    engine::StoredSettings::Shared().SetString(PlumeAccount::save, "old@sea.org\rplain");
    std::string email, password;
    ASSERT_TRUE(PlumeAccount::Restore(email, password));
    EXPECT_EQ(email, "old@sea.org");
    EXPECT_EQ(password, "plain");
    PlumeAccount::SignIn(email, "Old", password, LocalAccount(1));
    EXPECT_TRUE(SealedText::IsSealed(*engine::StoredSettings::Shared().GetString(PlumeAccount::save)));
}

TEST_F(RememberedSignIn, AChangedTextOrALostOrExposedKeyRestoresNothing) {
    PlumeAccount::SignIn("ann@sea.org", "Ann", "pw", LocalAccount(7));
    PlumeAccount::isSignedIn = false;
    std::string stored = *engine::StoredSettings::Shared().GetString(PlumeAccount::save);
    std::string changed = stored;
    // Picks a digit that surely differs from the last character, so the text really changes. One
    // altered character must be enough to refuse the whole text.
    changed.back() = changed.back() == '0' ? '1' : '0';
    engine::StoredSettings::Shared().SetString(PlumeAccount::save, changed);
    std::string email, password;
    EXPECT_FALSE(PlumeAccount::Restore(email, password));

    // Putting the right text back and restoring it shows that the key still works, so the failures
    // below come from the key file alone.
    engine::StoredSettings::Shared().SetString(PlumeAccount::save, stored);
    ASSERT_TRUE(PlumeAccount::Restore(email, password));
    // Mode 0644 lets other users read the key, and such a key is refused even though it would
    // still open the text.
    chmod(AccountKey::FilePath().c_str(), 0644);
    EXPECT_FALSE(PlumeAccount::Restore(email, password));
    std::filesystem::remove(AccountKey::FilePath());
    EXPECT_FALSE(PlumeAccount::Restore(email, password));
}

TEST(SealedTextCipher, RoundTripsAndRefusesAWrongKey) {
    AccountKey::Key key{}, other{};
    // The keys differ in a single byte, and that must be enough to refuse the text.
    other[0] = 1;
    const std::string sealed = SealedText::Seal(key, "a\rb");
    EXPECT_NE(sealed, SealedText::Seal(key, "a\rb")) << "a fresh nonce every time";
    EXPECT_EQ(SealedText::Open(key, sealed), "a\rb");
    EXPECT_EQ(SealedText::Open(other, sealed), std::nullopt);
    // Malformed texts must give an empty result and not throw: "00" is too short to hold a sealed
    // text, and "zz" is not hexadecimal.
    EXPECT_EQ(SealedText::Open(key, "gcm1:00"), std::nullopt);
    EXPECT_EQ(SealedText::Open(key, "gcm1:zz"), std::nullopt);
}
