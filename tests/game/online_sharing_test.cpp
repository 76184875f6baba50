// Accounts and creature sharing through the game's windows against a real plankton-server:
// sign up, sign in by hand and by itself, a wrong password, a password reset, uploads signed
// out and in, and the online list paged to its last batch.
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "game/app/save_slot.h"
#include "game/app/storage.h"
#include "game/data/txt_utils.h"
#include "game/online/account/account_menu.h"
#include "game/online/account/account_menu_items.h"
#include "game/online/account/account_windows.h"
#include "game/online/account/reset_password_window.h"
#include "game/online/account/sign_in_window.h"
#include "game/online/account/sign_up_window.h"
#include "game/online/creature_upload.h"
#include "game/online/loading_window.h"
#include "game/online/online_creature_searcher.h"
#include "game/online/online_creatures_holder.h"
#include "game/online/online_windows.h"
#include "game/ui/dropdown_holder.h"
#include "game/ui/pagination/page_picker.h"
#include "game/ui/windows_controller.h"
#include "tests/game/online_fixture.h"
#include "tests/support/server/server_client.h"

using namespace Common::Account;

namespace {

// Adds a button with the account menu to the running server. The tests press it, fill in the
// windows it opens and step frames until the server's answer shows in the account's state, the
// button's label or a toast.
class OnlineSharing : public gametest::OnlineServerTest {
protected:
    void SetUp() override {
        OnlineServerTest::SetUp();
        // A failed ASSERT in the base class only leaves that function. Without this check the
        // setup would go on with a blocker and a web server that may not exist.
        if (HasFatalFailure()) return;
        engine::Button& button = engine::DefaultControls::CreateButton(canvas->transform(), "Sign In");
        label = button.sceneObject().GetComponentInChildren<engine::Text>();
        menu = &AccountUi::Create(button.transform(), canvas->transform(), blockerController.get(), label);
    }

    // Null when there are no windows yet and also when the top one is of another type, so it has
    // to be tested before use.
    template <class W>
    W* Top() const {
        return menu->Windows() ? dynamic_cast<W*>(menu->Windows()->LastWindow()) : nullptr;
    }

    // Needs to start signed out, because the button opens another window once an account is signed
    // in. The birth date is the same for each account, and the password reset test depends on it.
    // A failed ASSERT in here ends only this helper, not the test that called it.
    void SignUp(const std::string& email, const std::string& nick, const std::string& password) {
        menu->OnClick();
        ASSERT_TRUE(Top<SignInWindow>());
        Top<SignInWindow>()->OpenSignUpWindow();
        SignUpWindow* window = Top<SignUpWindow>();
        ASSERT_TRUE(window);
        window->resetPasswordFields->email->SetText(email);
        window->resetPasswordFields->birthDate->SetText("1990-04-01");
        window->resetPasswordFields->password->SetText(password);
        window->resetPasswordFields->confirmPassword->SetText(password);
        window->nick->SetText(nick);
        ASSERT_TRUE(window->SignUp());
        ASSERT_TRUE(Pump([] { return PlumeAccount::isSignedIn; })) << ToastText();
    }

    // A new run: the memory of this one is gone, the stored settings stay.
    void Restart() {
        PlumeAccount::isSignedIn = false;
        PlumeAccount::nick.clear();
        PlumeAccount::session.clear();
        // The label follows the cleared state only after this call.
        menu->UpdateMenu();
    }

    // A new id each time, so several uploads in one test are different creatures.
    std::string LocalCreature() {
        const std::string id = test::NewCreatureId();
        Storage::SaveFile(Storage::GetLocalCreaturesPath(id), std::string_view(test::CreatureText()));
        return id;
    }

    // Tells whether the expected toast came, not whether the server took the creature: a refusal
    // passes too when its text is the expected one. The toast is emptied first, or the same
    // message from the upload before would end the wait at once. False also when the upload is
    // turned down before it is sent.
    bool Uploaded(const std::string& id, const std::string& toast) {
        Toast::Show("");
        if (!MainMenu::CreatureUpload::UploadCreature(id, {})) return false;
        return Pump([&] { return ToastText() == toast; });
    }

    engine::Text* label = nullptr;
    AccountMenu* menu = nullptr;
};

}  // namespace

TEST_F(OnlineSharing, SignUpSignsInAndTheNextRunSignsInByItself) {
    EXPECT_EQ(label->text, "Sign In");
    SignUp("ann@sea.org", "Ann", "first pw");
    EXPECT_EQ(PlumeAccount::nick, "Ann");
    EXPECT_GT(PlumeAccount::local.id, 0);
    EXPECT_FALSE(PlumeAccount::session.empty());
    EXPECT_EQ(label->text, "Ann");
    EXPECT_TRUE(menu->Windows()->IsEmpty());
    EXPECT_TRUE(PlumeAccount::Exists());

    const int id = PlumeAccount::local.id;
    Restart();
    EXPECT_EQ(label->text, "Sign In");
    // The automatic sign-in: no window is opened and nothing is typed.
    AccountMenu::SignIn(menu);
    ASSERT_TRUE(Pump([] { return PlumeAccount::isSignedIn; }));
    EXPECT_EQ(PlumeAccount::nick, "Ann");
    EXPECT_EQ(PlumeAccount::local.id, id);
    EXPECT_EQ(label->text, "Ann");
    // The password and the token never reach the server's log.
    EXPECT_EQ(server->Log().find("first pw"), std::string::npos);
    // An empty session would be found at position 0, so this check can't pass for want of a token.
    EXPECT_EQ(server->Log().find(PlumeAccount::session), std::string::npos);
}

TEST_F(OnlineSharing, AWrongPasswordIsAToastAndTheFormStaysOpen) {
    SignUp("bob@sea.org", "Bob", "right pw");
    menu->OnClick();
    ASSERT_TRUE(Top<AccountMenuItems>()) << "signed in, the button opens the account's window";
    Top<AccountMenuItems>()->LogOut();
    EXPECT_FALSE(PlumeAccount::isSignedIn);
    EXPECT_FALSE(PlumeAccount::Exists());
    EXPECT_EQ(label->text, "Sign In");

    menu->OnClick();
    SignInWindow* window = Top<SignInWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->email->Text(), "") << "nothing remembered after a log-out";
    window->email->SetText("bob@sea.org");
    window->password->SetText("wrong pw");
    window->SignIn();
    // Takes the first toast as the answer, which works because none was shown before it in this
    // test.
    ASSERT_TRUE(Pump([&] { return !ToastText().empty(); }));
    EXPECT_EQ(ToastText(), "Wrong e-mail or password.");
    EXPECT_FALSE(PlumeAccount::isSignedIn);
    // The same window object is still on top, so its fields can be filled again below.
    EXPECT_EQ(Top<SignInWindow>(), window);

    window->password->SetText("right pw");
    window->SignIn();
    ASSERT_TRUE(Pump([] { return PlumeAccount::isSignedIn; }));
    EXPECT_EQ(label->text, "Bob");
    EXPECT_TRUE(menu->Windows()->IsEmpty());
}

TEST_F(OnlineSharing, AResetPasswordEndsTheRememberedSignIn) {
    SignUp("cid@sea.org", "Cid", "old pw");
    Restart();
    menu->OnClick();
    ASSERT_TRUE(Top<SignInWindow>());
    EXPECT_EQ(Top<SignInWindow>()->email->Text(), "cid@sea.org") << "filled from the remembered sign-in";
    Top<SignInWindow>()->OpenResetPasswordWindow();
    ResetPasswordWindow* reset = Top<ResetPasswordWindow>();
    ASSERT_TRUE(reset);
    reset->resetPasswordFields->email->SetText("cid@sea.org");
    // One day off the date given at sign-up, so the server finds no match.
    reset->resetPasswordFields->birthDate->SetText("1990-04-02");
    reset->resetPasswordFields->password->SetText("new pw");
    reset->resetPasswordFields->confirmPassword->SetText("new pw");
    // True only means that the form was accepted and the request sent. The refusal comes later, as
    // a toast.
    ASSERT_TRUE(reset->ResetPassword());
    ASSERT_TRUE(Pump([&] { return !ToastText().empty(); }));
    EXPECT_EQ(ToastText(), "No account matches this e-mail and birth date.");
    // The form stayed open with its other fields filled, so only the date is corrected.
    reset->resetPasswordFields->birthDate->SetText("1990-04-01");
    ASSERT_TRUE(reset->ResetPassword());
    // Success is seen by the reset window giving way to the sign-in window under it. Waiting for a
    // toast would not do, as the refusal's text is still there.
    ASSERT_TRUE(Pump([&] { return dynamic_cast<SignInWindow*>(menu->Windows()->LastWindow()); }));

    // The remembered old password is refused now: the automatic sign-in forgets it.
    Toast::Show("");
    AccountMenu::SignIn(menu);
    ASSERT_TRUE(Pump([&] { return !ToastText().empty(); }));
    EXPECT_EQ(ToastText(), "Wrong e-mail or password.");
    EXPECT_FALSE(PlumeAccount::isSignedIn);
    EXPECT_FALSE(PlumeAccount::Exists());
}

TEST_F(OnlineSharing, UploadsNeedASignInAndItsSession) {
    const std::string id = LocalCreature();
    // Turned down on the client: the toast is there without a frame stepped, and no connection is
    // opened.
    EXPECT_FALSE(MainMenu::CreatureUpload::UploadCreature(id, {}));
    EXPECT_EQ(ToastText(), "Sign in first");
    EXPECT_EQ(web->OpenConnections(), 0);

    SignUp("dan@sea.org", "Dan", "pw");
    EXPECT_TRUE(Uploaded(id, "Uploaded successfully!"));
    // The client still counts as signed in, so this upload is sent and it is the server that
    // refuses the session.
    PlumeAccount::session = "not-the-session";
    EXPECT_TRUE(Uploaded(id, "Sign in again to upload creatures."));
}

TEST_F(OnlineSharing, TheOnlineListLoadsBatchByBatchToTheLast) {
    SignUp("eve@sea.org", "Eve", "pw");
    // Three creatures with batches of two make one full batch and one of a single record.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Uploaded(LocalCreature(), "Uploaded successfully!"));

    WindowsController stack(nullptr, canvas->transform(), blockerController.get());
    OnlineUi::OpenBrowser(stack);
    auto* searcher = dynamic_cast<MainMenu::OnlineCreatureSearcher*>(stack.LastWindow());
    ASSERT_TRUE(searcher);
    EXPECT_EQ(searcher->filter, MainMenu::OnlineCreaturesFilter());
    searcher->Search();
    // The loading window covers the list until the first batch is in.
    MainMenu::OnlineCreaturesBrowser* browser = nullptr;
    // The condition also stores the window it finds, which is used after the wait.
    ASSERT_TRUE(Pump([&] { return (browser = dynamic_cast<MainMenu::OnlineCreaturesBrowser*>(stack.LastWindow())) != nullptr; }));
    ASSERT_TRUE(browser->list);
    MainMenu::OnlineCreaturesHolder& list = *browser->list;
    // The offset counts batches and not creatures: 1 with two creatures loaded.
    EXPECT_EQ(list.offset, 1);
    ASSERT_TRUE(list.list);
    EXPECT_EQ(list.list->size(), 2u);
    ASSERT_TRUE(list.pagePicker);
    EXPECT_FALSE(list.pagePicker->all) << "a full batch may have more behind it";
    list.LoadNewItems();
    // Moves on as soon as the batch is asked for, before the answer is in.
    EXPECT_EQ(list.offset, 2);
    ASSERT_TRUE(Pump([&] { return list.list->size() == 3; }));
    EXPECT_TRUE(list.pagePicker->all) << "the server marked the second batch the last";
    for (const auto& record : *list.list) {
        EXPECT_EQ(record.author, "Eve");
        EXPECT_FALSE(record.Damaged()) << record.problem;
    }
    EXPECT_TRUE(list.pagesController && list.pagesController->itemsAmount >= 3);

    // The same filter again shows the list as it is; another order starts it again.
    stack.Close(*browser);
    // Closing only takes the browser off the stack. The same window and list are used again here,
    // so the references taken above must stay valid.
    searcher->Search();
    // No request was started, so the three creatures are those already loaded.
    EXPECT_EQ(web->OpenConnections(), 0);
    EXPECT_EQ(list.list->size(), 3u);
    stack.Close(*browser);
    // The second entry of the dropdown, which the filter takes as ASC.
    searcher->orderBy->dropdown->SetValue(1);
    EXPECT_EQ(searcher->filter.orderBy, "ASC");
    searcher->Search();
    EXPECT_EQ(list.offset, 1);
    // The list may be missing while the search starts again, hence the check before its size. Two
    // and not three shows that the old records were dropped and only the first batch is in.
    ASSERT_TRUE(Pump([&] { return list.list && list.list->size() == 2; }));
}
