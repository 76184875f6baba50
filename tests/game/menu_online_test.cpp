// The online part of the main menu headless, through its real UI against a real plankton-server
// on loopback: sign up from the account button, upload a local creature, find it in the online
// list with its built preview, sign out, sign in, and be signed in again by itself after a
// restart.

#include <chrono>
#include <functional>
#include <memory>

#include "engine/net/web_request.h"
#include "engine/storage/files.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/global_data.h"
#include "game/creature/creature_helper.h"
#include "game/menu/local_creatures_holder.h"
#include "game/online/account/account_key.h"
#include "game/online/account/account_menu_items.h"
#include "game/online/account/input_field_holder.h"
#include "game/online/account/plume_account.h"
#include "game/online/account/reset_password_fields.h"
#include "game/online/account/sign_in_window.h"
#include "game/online/account/sign_up_window.h"
#include "game/online/online_creature_holder.h"
#include "game/online/online_creature_searcher.h"
#include "game/online/online_creatures_holder.h"
#include "game/online/server_address.h"
#include "game/online/web_server.h"
#include "game/scenes/menu_scene.h"
#include "game/ui/toast.h"
#include "tests/game/menu_fixture.h"
#include "tests/support/server/running_server.h"

namespace menutest {
namespace {

using namespace Common::Account;
using MainMenu::LocalCreatureHolder;

const std::string creatureId = "cccccccccccccccccccccccccccccccc";

class MenuOnline : public MenuTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        AccountKey::SetBackend(AccountKey::Backend::File);
        PlumeAccount::LogOut();
        ServerAddress::SetForRun("http://127.0.0.1:" + std::to_string(server.port()), std::nullopt);
        Common::Server::Web::WebServer::main = nullptr;  // the last test's engine took its server along
    }
    void TearDown() override {
        ForgetRun();
        ServerAddress::SetForRun(std::nullopt, std::nullopt);
        AccountKey::SetBackend(AccountKey::Backend::Automatic);
    }
    // What a new run does not remember: the signed-in account and the web server object.
    void ForgetRun() {
        PlumeAccount::isSignedIn = false;
        PlumeAccount::nick.clear();
        PlumeAccount::session.clear();
        if (auto* web = Common::Server::Web::WebServer::main) engine.world().DestroyImmediate(web->sceneObject());
    }

    // Steps frames until `done` holds, waiting on the transfers between frames.
    bool Pump(const std::function<bool()>& done, double seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            Steps(1);
            if (done()) return true;
            engine::WebRequest::WaitForActivity(std::chrono::milliseconds(20));
        }
        return done();
    }
    template <class T>
    T* Find() const {
        return engine.world().FindObjectOfType<T>();
    }
    std::string AccountLabel() const {
        engine::SceneObject* button = Named(Scenes::Menu::accountButtonName);
        engine::Text* text = button ? button->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "none";
    }
    // Clicks the button labelled so inside the window (titles may carry the same words).
    void PressIn(const engine::Component& window, const std::string& label) {
        for (engine::Button* button : window.sceneObject().GetComponentsInChildren<engine::Button>()) {
            engine::Text* text = button->sceneObject().GetComponentInChildren<engine::Text>();
            if (text && text->text == label) return Click(ScreenCentre(text->rectTransform()));
        }
        ADD_FAILURE() << "no button labelled " << label;
    }
    std::string ToastText() const { return Toast::main && Toast::main->text ? Toast::main->text->text : std::string(); }
    void Type(const engine::Ref<InputFieldHolder>& field, const std::string& text) {
        ASSERT_TRUE(field);
        field->SetText(text);
    }

    test::TestDatabase db{test::Backend::Sqlite};
    test::RunningServer server{db, {}, PLANKTON_HASH_PHRASE};
};

TEST_F(MenuOnline, SignUpUploadBrowseSignOutAndInAndStaySignedInAfterARestart) {
    GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(creatureId);
    GlobalData::playerCreature->Save(CreatureHelper::LoadBuildInSlot("7"));
    GlobalData::playerCreature.reset();
    StartMenu();
    EXPECT_EQ(AccountLabel(), "Sign In");

    // Signed out, the local list's upload button is off.
    Press("My creatures");
    LocalCreatureHolder* card = Find<LocalCreatureHolder>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->uploadButton->interactable()) << "signed out";
    PressNamed("Back");

    // Sign up from the account button.
    Press("Sign In");
    ASSERT_NE(Find<SignInWindow>(), nullptr);
    PressIn(*Find<SignInWindow>(), "Sign up");
    auto* signUp = Find<SignUpWindow>();
    ASSERT_NE(signUp, nullptr);
    Type(signUp->resetPasswordFields->email, "ann@sea.org");
    Type(signUp->resetPasswordFields->birthDate, "1990-04-01");
    Type(signUp->resetPasswordFields->password, "ann's pw");
    Type(signUp->resetPasswordFields->confirmPassword, "ann's pw");
    Type(signUp->nick, "Ann");
    PressIn(*signUp, "Sign up");
    ASSERT_TRUE(Pump([] { return PlumeAccount::isSignedIn; })) << ToastText();
    EXPECT_EQ(AccountLabel(), "Ann");

    // Upload the local creature from its card.
    Press("My creatures");
    card = Find<LocalCreatureHolder>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->uploadButton->interactable()) << "signed in";
    PressNamed("Upload");
    ASSERT_TRUE(Pump([&] { return ToastText() == "Uploaded successfully!"; })) << ToastText();
    PressNamed("Back");

    // Browse it in the online list, with its built preview on the world canvas.
    Press("Online");
    ASSERT_NE(Find<MainMenu::OnlineCreatureSearcher>(), nullptr);
    PressIn(*Find<MainMenu::OnlineCreatureSearcher>(), "Search");
    MainMenu::OnlineCreatureHolder* shared = nullptr;
    ASSERT_TRUE(Pump([&] { return (shared = Find<MainMenu::OnlineCreatureHolder>()) != nullptr; }));
    EXPECT_EQ(shared->author->text, "Ann");
    EXPECT_EQ(shared->Problem(), "");
    EXPECT_EQ(shared->modelContainer->childCount(), 1) << "one built preview";
    EXPECT_EQ(shared->sceneObject().GetComponentInParent<engine::Canvas>()->renderMode, engine::Canvas::RenderMode::WorldSpace);
    Key(engine::KeyCode::Escape);
    Key(engine::KeyCode::Escape);
    ASSERT_EQ(TopWindow(), "Main Window");

    // Sign out, then in by hand (which remembers the sign-in).
    Press("Ann");
    ASSERT_NE(Find<AccountMenuItems>(), nullptr);
    PressIn(*Find<AccountMenuItems>(), "Log out");
    EXPECT_FALSE(PlumeAccount::isSignedIn);
    EXPECT_EQ(AccountLabel(), "Sign In");
    Press("Sign In");
    auto* signIn = Find<SignInWindow>();
    ASSERT_NE(signIn, nullptr);
    Type(signIn->email, "ann@sea.org");
    Type(signIn->password, "ann's pw");
    PressIn(*signIn, "Sign in");
    ASSERT_TRUE(Pump([] { return PlumeAccount::isSignedIn; })) << ToastText();

    // A new run signs in by itself when the menu starts.
    ForgetRun();
    RestartApp();
    ASSERT_TRUE(Pump([] { return PlumeAccount::isSignedIn; })) << ToastText();
    EXPECT_EQ(AccountLabel(), "Ann");
    Press("My creatures");
    card = Find<LocalCreatureHolder>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->uploadButton->interactable());
}

TEST_F(MenuOnline, ADamagedSharedCreatureIsShownAsDamagedBesideTheBuiltOnes) {
    StartMenu();
    Press("Online");
    ASSERT_NE(Find<MainMenu::OnlineCreatureSearcher>(), nullptr);
    PressIn(*Find<MainMenu::OnlineCreatureSearcher>(), "Search");
    MainMenu::OnlineCreaturesHolder* list = nullptr;
    ASSERT_TRUE(Pump([&] { return (list = Find<MainMenu::OnlineCreaturesHolder>()) && list->list; })) << "the empty first batch";

    std::string good = engine::Files::ReadAll(PLANKTON_SOURCE_DIR "/assets/Stage/Cell/Enemies/7.txt");
    while (!good.empty() && (good.back() == '\n' || good.back() == '\r')) good.pop_back();
    // Readable, but with bones no builder makes: the builder refuses it.
    std::string absurd = good;
    const std::size_t sizes = absurd.find("[0 0 -1 -1 -2 ]");
    ASSERT_NE(sizes, std::string::npos);
    absurd.replace(sizes, 15, "[0 0 99 -1 -2 ]");
    list->LoadCreatures(Common::Server::Web::Response("1Ann\t" + good + "\nBob\tnot a creature\nCid\t" + absurd + "\nDee\t" + good + "\n"));
    Steps(2);

    struct Case {
        const char* author;
        bool damaged;
    };
    const Case expected[] = {{"Ann", false}, {"Bob", true}, {"Cid", true}, {"Dee", false}};
    // Every record has its card (the pages hide all but the shown one); the template has no data.
    std::vector<MainMenu::OnlineCreatureHolder*> items;
    for (auto* item : engine.world().FindObjectsOfType<MainMenu::OnlineCreatureHolder>(true))
        if (item->data) items.push_back(item);
    ASSERT_EQ(items.size(), std::size(expected));
    for (const Case& c : expected) {
        const MainMenu::OnlineCreatureHolder* item = nullptr;
        for (auto* candidate : items)
            if (candidate->author->text == c.author) item = candidate;
        ASSERT_NE(item, nullptr) << c.author;
        EXPECT_EQ(item->Problem().empty(), !c.damaged) << c.author;
        EXPECT_EQ(item->modelContainer->childCount(), c.damaged ? 0 : 1) << c.author;
        EXPECT_EQ(item->status->text.rfind(MainMenu::OnlineCreatureHolder::damagedPrefix, 0) == 0, c.damaged) << c.author;
    }
}

}  // namespace
}  // namespace menutest
