// The main menu headless, through its real UI: the application object made once, the local
// list (previews, newest first, create, edit, delete with confirmation, damaged creatures, its
// controls reached and pressed with the keys), the back key and the back button.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "game/app/app_controller.h"
#include "game/app/global_data.h"
#include "game/app/player_creature_data.h"
#include "game/app/scene.h"
#include "game/app/storage.h"
#include "game/audio/audio_controller.h"
#include "game/creature/creature_helper.h"
#include "game/menu/controller.h"
#include "game/menu/loading_screen.h"
#include "game/menu/local_creature_holder.h"
#include "game/menu/local_creatures_holder.h"
#include "game/online/account/account_menu.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/templates/confirm_dialog_template.h"
#include "tests/game/menu_fixture.h"

namespace menutest {
namespace {

using MainMenu::LocalCreatureHolder;
using MainMenu::LocalCreaturesHolder;

// Fixed ids let the tests name a creature's card, its file and its stored progress key directly.
const std::string idA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const std::string idB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

// Stores a built-in creature as one of the player's, as the editor's save does.
void StoreCreature(const std::string& id, const char* builtIn = "2") {
    GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(id);
    GlobalData::playerCreature->Save(CreatureHelper::LoadBuildInSlot(builtIn));
    GlobalData::playerCreature.reset();
}

// A holder without a list counts as empty, so the tests can compare the result without checking
// the pointer.
std::vector<std::string> ItemIds(const LocalCreaturesHolder& holder) {
    return holder.list ? *holder.list : std::vector<std::string>{};
}

// Searches by id and not by position, so a result does not depend on the sorting. Gives null when
// no card has the id, which the deletion test uses to show that the card is gone.
LocalCreatureHolder* Item(engine::World& world, const std::string& id) {
    for (auto* item : world.FindObjectsOfType<LocalCreatureHolder>(true))
        if (item->creatureId == id) return item;
    return nullptr;
}

using MenuScene = MenuTest;

TEST_F(MenuScene, TheFirstStartMakesOneApplicationObjectAndComingBackFromTheEditorMakesNoOther) {
    // Loads the scene directly and takes only two steps, to catch the loading screen while it
    // still runs. WaitForMenu then lets the start finish, and the same object must have stopped.
    engine.scenes().Load(Scenes::Menu::sceneName);
    Steps(2);
    auto* loading = engine.world().FindObjectOfType<MainMenu::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsRunning()) << "the first start shows the loading screen";
    WaitForMenu();
    EXPECT_FALSE(loading->IsRunning());
    EXPECT_EQ(Count<AppController>(), 1);
    ASSERT_NE(AudioController::main, nullptr);
    EXPECT_TRUE(AudioController::main->songSource->isPlaying()) << "the menu's song plays";

    Press("My creatures");
    Press("New creature");
    StepsUntilScene(Scenes::Editor::sceneIndex);
    ASSERT_EQ(engine.scenes().activeIndex(), Scenes::Editor::sceneIndex);
    Key(engine::KeyCode::Escape);  // nothing changed: the editor leaves for the menu at once
    StepsUntilScene(Scenes::Menu::sceneIndex);
    WaitForMenu();
    EXPECT_EQ(Count<AppController>(), 1) << "one application object for the whole run";
    // Looked up afresh, because `loading` was found in the menu scene that the editor has since
    // replaced.
    EXPECT_FALSE(engine.world().FindObjectOfType<MainMenu::LoadingScreen>()->IsRunning()) << "no loading screen on later starts";
    EXPECT_EQ(TopWindow(), "Local Creatures Browser") << "back from the editor, the local list is open";

    // Even a scene memory that says "first scene" again makes no second one.
    Scene::previous = SceneName::Editor;
    engine.scenes().Load(Scenes::Menu::sceneName);
    StepsUntilScene(Scenes::Menu::sceneIndex);
    WaitForMenu();
    EXPECT_EQ(Count<AppController>(), 1);
}

TEST_F(MenuScene, WithNoCreaturesTheListIsEmptyAndCreateOpensTheEditorWithANewId) {
    StartMenu();
    Press("My creatures");
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(ItemIds(*List()).empty());
    EXPECT_NE(Shown("No creatures yet. Make your first one with \"New creature\"."), nullptr);
    Press("New creature");
    // Checked before the scene changes: the press itself has to set the current creature, so that
    // the editor finds it when it loads.
    ASSERT_NE(GlobalData::playerCreature, nullptr);
    EXPECT_TRUE(Storage::IsValidCreatureId(GlobalData::playerCreature->id)) << GlobalData::playerCreature->id;
    EXPECT_EQ(GlobalData::playerCreature->progress.stage, 0);
    StepsUntilScene(Scenes::Editor::sceneIndex);
    EXPECT_EQ(engine.scenes().activeIndex(), Scenes::Editor::sceneIndex);
    EXPECT_FALSE(std::filesystem::exists(Storage::DataPath() + Storage::GetLocalCreaturesPath(GlobalData::playerCreature->id) + ".txt"))
        << "a new creature has no file until the editor saves it";
}

TEST_F(MenuScene, TheListShowsTheNewestFirstWithAPreviewAndEditOpensThatCreature) {
    StoreCreature(idA, "2");
    StoreCreature(idB, "7");
    StartMenu();
    Press("My creatures");
    ASSERT_NE(List(), nullptr);
    // idA was stored first and idB second, so newest first gives idB, idA.
    EXPECT_EQ(ItemIds(*List()), (std::vector<std::string>{idB, idA}));
    for (const std::string& id : {idA, idB}) {
        LocalCreatureHolder* item = Item(engine.world(), id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->state, LocalCreatureHolder::State::Fine);
        // Exactly one child: none would mean that no preview was built, and two that one was built
        // twice.
        EXPECT_EQ(item->modelContainer->childCount(), 1) << "one built preview";
        EXPECT_FALSE(item->uploadButton->interactable()) << "signed out: no upload";
    }
    // The list is on the world canvas, so the previews are drawn inside it.
    EXPECT_EQ(List()->sceneObject().GetComponentInParent<engine::Canvas>()->renderMode, engine::Canvas::RenderMode::WorldSpace);

    // The index counts from 0 among the matching buttons. Index 0 is idB's card and index 1 is
    // idA's, so this also proves that a card opens its own creature and not simply the first one.
    Press("Edit", 1);  // the second card: the older creature
    ASSERT_NE(GlobalData::playerCreature, nullptr);
    EXPECT_EQ(GlobalData::playerCreature->id, idA);
    StepsUntilScene(Scenes::Editor::sceneIndex);
    EXPECT_EQ(engine.scenes().activeIndex(), Scenes::Editor::sceneIndex);
}

TEST_F(MenuScene, DeletingAsksFirstAndThenDropsTheIdBeforeTheFile) {
    StoreCreature(idA);
    StoreCreature(idB);
    StartMenu();
    Press("My creatures");
    // Built from the data path, the creature's local path and the extension, as the later steps
    // need the file's full name to look at it on disk.
    const std::string fileA = Storage::DataPath() + Storage::GetLocalCreaturesPath(idA) + ".txt";
    ASSERT_TRUE(std::filesystem::exists(fileA));

    PressNamed("Delete", 1);  // idA's card
    ASSERT_NE(Shown(LocalCreaturesHolder::deleteTitle), nullptr) << "a confirmation first";
    Press(UiTemplates::cancelLabel);
    // After a cancel both the list and the file are compared, since either one could have been
    // changed too early.
    EXPECT_EQ(ItemIds(*List()), (std::vector<std::string>{idB, idA})) << "cancelling does nothing";
    EXPECT_TRUE(std::filesystem::exists(fileA));

    PressNamed("Delete", 1);
    Press(UiTemplates::confirmLabel);
    // A deletion has to reach four places: the list on show, the stored ids, the file and the
    // card. Each is checked by itself, because one left behind would bring back a creature that
    // cannot be opened.
    EXPECT_EQ(ItemIds(*List()), (std::vector<std::string>{idB}));
    EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), (std::vector<std::string>{idB}));
    EXPECT_FALSE(std::filesystem::exists(fileA));
    EXPECT_EQ(Item(engine.world(), idA), nullptr);
    EXPECT_TRUE(engine::StoredSettings::Shared().HasKey(idA)) << "the progress key stays";

    // A file that cannot be deleted leaves no listed id behind.
    std::filesystem::remove(Storage::DataPath() + Storage::GetLocalCreaturesPath(idB) + ".txt");
    // Puts a folder with something in it where the save file was. std::filesystem::remove refuses
    // a folder that is not empty, whatever the user's rights, so the deletion fails reliably. The
    // id must be gone all the same, which holds only if it is dropped first.
    std::filesystem::create_directories(Storage::DataPath() + Storage::GetLocalCreaturesPath(idB) + ".txt/held");
    // Calls the removal directly, past the confirmation that was tested above.
    List()->RemoveCreature(idB);
    EXPECT_TRUE(CreatureHelper::LoadAllCreaturesId().empty());
    EXPECT_TRUE(ItemIds(*List()).empty());
    EXPECT_NE(Shown("No creatures yet. Make your first one with \"New creature\"."), nullptr);
}

TEST_F(MenuScene, DamagedCreaturesAreShownAndOpeningOneOffersAFreshStart) {
    StoreCreature(idA);
    StoreCreature(idB);
    // The two creatures are damaged in different ways: idA keeps a good file but has broken
    // progress, idB keeps good progress but has a broken file. Both are spoiled before the menu
    // starts, so that the cards are built from the damaged data.
    engine::StoredSettings::Shared().SetString(idA, "PlayerCreatureData+Progress{stage:");  // cut short
    Storage::SaveFile(Storage::GetLocalCreaturesPath(idB), "not a save");
    StartMenu();
    Press("My creatures");
    LocalCreatureHolder* damaged = Item(engine.world(), idA);
    LocalCreatureHolder* unreadable = Item(engine.world(), idB);
    ASSERT_TRUE(damaged && unreadable);
    EXPECT_EQ(damaged->state, LocalCreatureHolder::State::DamagedProgress);
    EXPECT_EQ(damaged->stateLabel->text, LocalCreatureHolder::damagedLabel);
    EXPECT_EQ(unreadable->state, LocalCreatureHolder::State::UnreadableFile);
    // With an unreadable file there is nothing to build, so the container stays empty where a good
    // card has one child.
    EXPECT_EQ(unreadable->modelContainer->childCount(), 0);
    EXPECT_FALSE(unreadable->editButton->interactable()) << "a creature that cannot be read can only be deleted";

    // Cancelling leaves everything as it was; confirming starts the progress afresh and opens it.
    damaged->EditCreature();
    ASSERT_NE(Shown(LocalCreaturesHolder::damagedTitle), nullptr);
    Press(UiTemplates::cancelLabel);
    // StoreCreature left the current creature null, so null here means that the cancelled dialog
    // chose nothing.
    EXPECT_EQ(GlobalData::playerCreature, nullptr);
    EXPECT_TRUE(LocalCreaturesHolder::ProgressIsDamaged(idA));
    damaged->EditCreature();
    Press(UiTemplates::confirmLabel);
    // Confirming must replace the broken stored progress as well as open the creature. Otherwise
    // the card would offer the same fresh start again the next time.
    EXPECT_FALSE(LocalCreaturesHolder::ProgressIsDamaged(idA));
    ASSERT_NE(GlobalData::playerCreature, nullptr);
    EXPECT_EQ(GlobalData::playerCreature->id, idA);
    // Stage 0 is also what a brand new creature has, while the id stays the old one.
    EXPECT_EQ(GlobalData::playerCreature->progress.stage, 0);
    StepsUntilScene(Scenes::Editor::sceneIndex);
    EXPECT_EQ(engine.scenes().activeIndex(), Scenes::Editor::sceneIndex);
}

TEST_F(MenuScene, TheBackKeyAndTheBackButtonGoBackOneWindow) {
    StartMenu();
    // One reference serves for the whole test, as the menu scene is not left. The button is active
    // only while a window lies on top of the main one, so it is checked again after each opening
    // and closing.
    engine::SceneObject& back = *Menu().returnObject;
    EXPECT_FALSE(back.activeSelf()) << "nothing to go back to";
    // With just the main window open, the key must change nothing.
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(TopWindow(), "Main Window") << "the first window never closes";

    Press("Options");
    EXPECT_EQ(TopWindow(), "Options Window");
    EXPECT_TRUE(back.activeSelf());
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(TopWindow(), "Main Window");
    EXPECT_FALSE(back.activeSelf());

    Press("My creatures");
    EXPECT_TRUE(back.activeSelf());
    // The on-screen button has to do the same as the key above: close the top window and then hide
    // itself.
    PressNamed("Back");
    EXPECT_EQ(TopWindow(), "Main Window");
    EXPECT_FALSE(back.activeSelf());
}

TEST_F(MenuScene, TheKeysReachTheCreatureListOnTheWorldCanvasAndReturnOpensTheFocusedCard) {
    StoreCreature(idA, "7");
    StartMenu();
    Press("My creatures");
    // Names a control by the text inside it, or by its object's name when it has no text, or
    // "none" when nothing has the focus. It accepts null, so the loops below can pass the focused
    // control straight in.
    auto label = [](const engine::Selectable* control) {
        const engine::Text* text = control ? control->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : control ? control->sceneObject().name : std::string("none");
    };
    // One round of Tab through the window's controls, in reading order.
    std::vector<std::string> round;
    const engine::Selectable* first = nullptr;
    for (int i = 0; i < 20; ++i) {
        Key(engine::KeyCode::Tab);
        const engine::Selectable* focused = modules.ui->navigation().focused();
        // Stops when the focus is lost or is back at the first control, which closes the round.
        // The limit of 20 presses ends the loop even if the focus never returns to the first one.
        if (!focused || focused == first) break;
        if (!first) first = focused;
        round.push_back(label(focused));
    }
    // Collects the controls that were reached, so that a failure shows the actual round and not
    // only the missing name.
    std::string seen;
    for (const std::string& control : round) seen += " [" + control + "]";
    for (const char* control : {"New creature", "Edit"})
        EXPECT_TRUE(std::find(round.begin(), round.end(), control) != round.end()) << control << " out of reach:" << seen;

    // Goes on from wherever the round above left the focus. The test is made before each press, so
    // no key is sent when "Edit" already has the focus. Only one creature is stored, so the button
    // found must be idA's.
    for (int i = 0; i < 20 && label(modules.ui->navigation().focused()) != "Edit"; ++i) Key(engine::KeyCode::Tab);
    ASSERT_EQ(label(modules.ui->navigation().focused()), "Edit");
    Key(engine::KeyCode::Return);
    ASSERT_NE(GlobalData::playerCreature, nullptr);
    EXPECT_EQ(GlobalData::playerCreature->id, idA);
    StepsUntilScene(Scenes::Editor::sceneIndex);
    EXPECT_EQ(engine.scenes().activeIndex(), Scenes::Editor::sceneIndex);
}

TEST_F(MenuScene, TheOnlineButtonOpensTheSearchAndTheAccountButtonShowsTheSignIn) {
    StartMenu();
    engine::SceneObject* online = Named(Scenes::Menu::onlineButtonName);
    ASSERT_NE(online, nullptr);
    EXPECT_TRUE(online->GetComponent<engine::Button>()->interactable());
    Press("Online");
    EXPECT_EQ(TopWindow(), "Online Search");
    // Leaves the search again, so that the account button is checked on the main menu.
    Key(engine::KeyCode::Escape);
    ASSERT_NE(Menu().accountMenu, nullptr);
    EXPECT_EQ(Menu().accountMenu->name, Scenes::Menu::accountButtonName);
    ASSERT_NE(Menu().account, nullptr) << "the account menu is on the button";
    // Nobody has signed in during this test, so the button must offer the sign-in.
    EXPECT_EQ(Menu().accountMenu->GetComponentInChildren<engine::Text>()->text, "Sign In");
}

}  // namespace
}  // namespace menutest
