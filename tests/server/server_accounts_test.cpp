// Sign-up, sign-in and password reset against a running server, on both backends.
#include "tests/server/server_fixture.h"

namespace test {
namespace {

// Adds nothing to ServerTest but a suite name of its own, which the TEST_P tests register under.
class ServerAccounts : public ServerTest {};

TEST_P(ServerAccounts, SignUpAndSignInAnswerTheIdAndAFreshSession) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const TestAccount ann = MakeAccount(client, "Ann@Example.org", "Ann");
    EXPECT_GT(ann.id, 0);
    EXPECT_EQ(ann.session.size(), 43u);

    // nick, tab, id, tab, session: the game reads the nick and the id's digits.
    const Answer in = client.SignIn("ann@example.ORG", "secret pw");
    // Stops the test here, because the lines below dereference the optional content.
    ASSERT_TRUE(in.content) << in.body;
    const std::string prefix = "Ann\t" + std::to_string(ann.id) + "\t";
    ASSERT_TRUE(in.content->starts_with(prefix)) << *in.content;
    // The session is the last field, so everything left after the prefix is taken; trailing text
    // would show up in the length check.
    const std::string session = in.content->substr(prefix.size());
    EXPECT_EQ(session.size(), 43u);
    EXPECT_NE(session, ann.session);
    // These characters need no escaping in a form body, so a session can be sent back exactly as
    // it came.
    EXPECT_EQ(session.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);

    // A second account gets another id.
    EXPECT_NE(MakeAccount(client, "bob@example.org", "Bob").id, ann.id);
}

TEST_P(ServerAccounts, SignUpRefusals) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    // This account has to exist first, so that the first row below collides with it despite the
    // different case.
    MakeAccount(client, "ann@example.org", "Ann");
    struct Case {
        std::string email, nick, password, birthDate, message;
    };
    // Each row spoils one field and leaves the others valid, so the message can be tied to that
    // field. 30 February has the right shape but is no real day, while 01.04.1990 is a real day in
    // the wrong shape.
    const Case cases[] = {
        {"ANN@example.org", "Other", "pw", "1990-04-01", "An account with this e-mail already exists."},
        {"not an email", "Nick", "pw", "1990-04-01", "Incorrect email format"},
        {"a@b", "Nick", "pw", "1990-04-01", "Incorrect email format"},
        {"c@example.org", "", "pw", "1990-04-01", "Nick cannot be empty"},
        {"c@example.org", "Tab\tNick", "pw", "1990-04-01", "Nick can't contain special symbols"},
        {"c@example.org", "Line\nNick", "pw", "1990-04-01", "Nick can't contain special symbols"},
        {"c@example.org", "<!--END-->", "pw", "1990-04-01", "Nick can't contain special symbols"},
        {"c@example.org", "Nick", "", "1990-04-01", "Password cannot be empty"},
        {"c@example.org", "Nick", "pw", "1990-02-30", "Incorrect birth date format"},
        {"c@example.org", "Nick", "pw", "01.04.1990", "Incorrect birth date format"},
    };
    for (const Case& c : cases) {
        const Answer answer = client.SignUp(c.email, c.nick, c.password, c.birthDate);
        EXPECT_EQ(answer.Message(), c.message) << c.email << " / " << c.nick << " / " << c.birthDate;
    }
}

TEST_P(ServerAccounts, WrongPasswordAndUnknownEmailGetTheSameMessage) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    MakeAccount(client, "ann@example.org", "Ann");
    // A separate message for unknown addresses would tell anyone which e-mails have accounts. An
    // empty password is answered the same way here, unlike at sign-up.
    EXPECT_EQ(client.SignIn("ann@example.org", "wrong").Message(), "Wrong e-mail or password.");
    EXPECT_EQ(client.SignIn("nobody@example.org", "secret pw").Message(), "Wrong e-mail or password.");
    EXPECT_EQ(client.SignIn("ann@example.org", "").Message(), "Wrong e-mail or password.");
}

TEST_P(ServerAccounts, SignInIsLimitedPerEmailAndPerAddress) {
    RunningServer& server = Start({"--sign-in-limit", "3"});
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    MakeAccount(client, "ann@example.org", "Ann");
    // All three guesses must still reach the password check, so making the account may not use up
    // an attempt. Failed attempts count towards the limit.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.SignIn("ann@example.org", "wrong").Message(), "Wrong e-mail or password.") << i;
    // The fourth attempt is refused before the password is looked at, even the right one.
    EXPECT_EQ(client.SignIn("ANN@example.org", "secret pw").Message(), "Too many sign-in attempts. Try again in a minute.");

    // The address has also used its three: other e-mails from it are refused as well.
    EXPECT_EQ(client.SignIn("bob@example.org", "x").Message(), "Too many sign-in attempts. Try again in a minute.");
}

TEST_P(ServerAccounts, ResetNeedsTheBirthDateAndEndsOldSessions) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const TestAccount ann = MakeAccount(client, "ann@example.org", "Ann");
    // The date is one day off here, and in the next call the date is right but the address
    // unknown. Both get one message, so it does not reveal which part was wrong.
    EXPECT_EQ(client.Reset("ann@example.org", "new pw", "1990-04-02").Message(), "No account matches this e-mail and birth date.");
    EXPECT_EQ(client.Reset("bob@example.org", "new pw", "1990-04-01").Message(), "No account matches this e-mail and birth date.");
    // E-mail and birth date match, so only the empty password can be the reason.
    EXPECT_EQ(client.Reset("ann@example.org", "", "1990-04-01").Message(), "Password cannot be empty");

    const Answer reset = client.Reset("Ann@example.org", "new pw", "1990-04-01");
    ASSERT_TRUE(reset.content) << reset.body;
    // Having content does not by itself mean success; the answer must also not be a message for
    // the player.
    EXPECT_FALSE(reset.IsMessage()) << reset.Message();
    EXPECT_EQ(client.SignIn("ann@example.org", "secret pw").Message(), "Wrong e-mail or password.");
    EXPECT_TRUE(client.SignIn("ann@example.org", "new pw").content->starts_with("Ann\t"));
    // The session handed out before the reset no longer uploads.
    EXPECT_EQ(client.Upload(NewCreatureId(), ann.id, CreatureText(), ann.session).Message(), "Sign in again to upload creatures.");
}

TEST_P(ServerAccounts, ResetIsLimited) {
    // The sign-in option sets the limit for resets too.
    RunningServer& server = Start({"--sign-in-limit", "2"});
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    // No account exists here, yet the attempts are counted, so guessing at unknown addresses runs
    // into the limit as well.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(client.Reset("ann@example.org", "pw", "1990-04-01").Message(), "No account matches this e-mail and birth date.");
    EXPECT_EQ(client.Reset("ann@example.org", "pw", "1990-04-01").Message(), "Too many password resets. Try again in a minute.");
}

// A TEST_P suite runs nothing until it is instantiated; without this line the tests above would
// not run.
PLANKTON_SERVER_BACKENDS(ServerAccounts);

}  // namespace
}  // namespace test
