// The sign-up form's checks: e-mail, birth date, nick and passwords.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/folders.h"
#include "game/online/account/birth_date.h"
#include "game/online/account/email_address.h"
#include "game/online/account/nick_words.h"
#include "game/online/account/sign_up_data.h"

using Common::Account::SignUpData;

TEST(EmailCheck, BareAddressesOnly) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Only the address itself is accepted: a display name, angle brackets or surrounding spaces
    // refuse it, and so does a domain without a dot. Dots may not start, end or double up in
    // either part, and a domain label may not begin or end with a hyphen. A space is allowed only
    // inside quotes.
    for (auto [text, valid] : {Case{"ann@sea.org", true}, Case{"a.b+c@mail.sea.example", true}, Case{"\"odd one\"@sea.org", true},
                               Case{"x-y_z@s-e-a.org", true}, Case{"Ann <ann@sea.org>", false}, Case{" ann@sea.org", false},
                               Case{"ann@sea.org ", false}, Case{"ann@sea", false}, Case{"ann@@sea.org", false}, Case{"@sea.org", false},
                               Case{"ann@", false}, Case{".ann@sea.org", false}, Case{"an..n@sea.org", false}, Case{"ann.@sea.org", false},
                               Case{"ann@-sea.org", false}, Case{"ann@sea-.org", false}, Case{"ann@sea..org", false},
                               Case{"ann@sea.org.", false}, Case{"\xC3\xA5nn@sea.org", false}, Case{"an n@sea.org", false},
                               Case{"", false}})
        EXPECT_EQ(EmailAddress::IsValid(text), valid) << text;
    // The part before the @ may have at most 64 characters, so 65 is the first length refused.
    EXPECT_FALSE(EmailAddress::IsValid(std::string(65, 'a') + "@sea.org"));
}

TEST(BirthDateReading, IsoAndTheLocalesShortForm) {
    struct Case {
        const char* text;
        const char* form;
        std::optional<std::string> date;
    };
    // The ISO form is read whatever the locale's form is, and each result comes out as ISO.
    // Two-digit years fall in both centuries: 90 gives 1990 and 05 gives 2005. Dates that do not
    // exist are refused, such as 29 February 2001 or month 13, and so are years before 1900, dates
    // in the future and trailing characters.
    for (const auto& [text, form, date] :
         {Case{"1990-04-01", "%m/%d/%y", "1990-04-01"}, Case{"04/01/90", "%m/%d/%y", "1990-04-01"},
          Case{"4/1/05", "%m/%d/%y", "2005-04-01"}, Case{"01.04.1990", "%d.%m.%Y", "1990-04-01"}, Case{"1.4.1990", "%d.%m.%Y", "1990-04-01"},
          Case{"31/12/1999", "%d/%m/%Y", "1999-12-31"}, Case{"2001-02-29", "%m/%d/%y", std::nullopt},
          Case{"13/01/90", "%m/%d/%y", std::nullopt}, Case{"01/04/1990x", "%m/%d/%y", std::nullopt},
          Case{"1899-12-31", "%m/%d/%y", std::nullopt}, Case{"2999-01-01", "%m/%d/%y", std::nullopt},
          Case{"1 April 1990", "%d.%m.%Y", std::nullopt}, Case{"", "%m/%d/%y", std::nullopt}})
        EXPECT_EQ(BirthDate::Read(text, form), date) << text << " as " << form;
}

TEST(NickCheck, ListedWordsAsSeparateWordsEmptyTheNick) {
    const std::vector<std::string> words = {"bad", "fo0"};
    struct Case {
        const char* nick;
        const char* result;
    };
    // Words are split at spaces, digits and changes of case, and compared without regard to case.
    // "MyBad" splits into My and Bad and is emptied, while "mybadGuy" gives mybad and Guy and
    // stays. A listed word may itself hold a digit, as "fo0" does. Characters that are not allowed
    // are dropped: "Star*Fish" becomes "StarFish".
    for (auto [nick, result] : {Case{"bad", ""}, Case{"BaD", ""}, Case{"Sinbad", "Sinbad"}, Case{"badger", "badger"},
                                Case{"my bad", ""}, Case{"bad1", ""}, Case{"1bad", ""}, Case{"MyBad", ""}, Case{"mybadGuy", "mybadGuy"}, Case{"myBadGuy", ""},
                                Case{"myBADguy", ""}, Case{"xfo0x", "xfo0x"}, Case{"x fo0", ""}, Case{"Star*Fish", "StarFish"},
                                Case{"Caf\xC3\xA9?", "Caf?"}, Case{"Good", "Good"}})
        EXPECT_EQ(SignUpData::ValidateNick(nick, words), result) << nick;
}

TEST(NickCheck, TheShippedListIsUsed) {
    engine::Folders::SetAssets(std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets");
    // Has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(NickWords::List().size(), 448u);
    EXPECT_EQ(SignUpData::ValidateNick(NickWords::List().front()), "");
    EXPECT_EQ(SignUpData::ValidateNick("Plankton"), "Plankton");
    engine::Folders::SetAssets({});
}

TEST(SignUpChecks, EveryCheckRunsAndNamesItsField) {
    using Field = SignUpData::Field;
    const std::vector<std::string> none;
    // Keeps only the checks that failed, in the order Checks returns them, so the comparisons
    // below also fix the order of the messages. The flag says whether the nick is checked.
    auto errors = [](const SignUpData& data, bool nick) {
        std::vector<std::pair<Field, std::string>> out;
        for (const auto& c : data.Checks(nick))
            if (c.error) out.emplace_back(c.field, *c.error);
        return out;
    };
    SignUpData good("ann@sea.org", "pw", "pw", "1990-04-01", std::nullopt);
    good.nick = "Ann";
    EXPECT_TRUE(errors(good, true).empty());
    EXPECT_EQ(good.birthDate, "1990-04-01");

    // Breaks four fields at once, to show that a failed check does not stop the later ones. The
    // passwords differ only in the case of one letter, which must count as different.
    SignUpData bad("Ann <ann@sea.org>", "Secret", "secret", "someday", std::nullopt);
    bad.nick = "";
    const std::vector<std::pair<Field, std::string>> expected = {{Field::Email, "Incorrect email format"},
                                                                 {Field::BirthDate, "Incorrect birth date format"},
                                                                 {Field::Nick, "Nick cannot be empty"},
                                                                 {Field::ConfirmPassword, "Passwords do not match"}};
    EXPECT_EQ(errors(bad, true), expected);
    EXPECT_FALSE(bad.birthDate);

    // Two empty passwords match each other, so only the empty password is reported and not a
    // mismatch.
    SignUpData changed("ann@sea.org", "", "", "1990-04-01", std::nullopt);
    changed.nick = "Caf";
    // Set by hand, because "Caf" alone no longer shows that characters were removed. This flag,
    // and not the text, leads to the message about special symbols.
    changed.isNickValid = false;
    EXPECT_EQ(errors(changed, true), (std::vector<std::pair<Field, std::string>>{{Field::Nick, "Nick can't contain special symbols"},
                                                                               {Field::Password, "Password cannot be empty"}}));
    // A password reset has no nick to check.
    EXPECT_EQ(errors(changed, false), (std::vector<std::pair<Field, std::string>>{{Field::Password, "Password cannot be empty"}}));
}
