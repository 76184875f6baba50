/*
 * Puts three buttons, a window area, a blocker layer and a toast on one canvas and ties them
 * together with a Controller component. Build only hands the controller references to scene
 * objects; Awake turns them into the blocker controller, the window stack and the account menu.
 * Clicks go through handles to OpenOnline and ShareCreature, which do nothing until Awake has made
 * the window stack.
 */
#include "game/scenes/online_test_scene.h"

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/storage/files.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/other_utils.h"
#include "game/app/storage.h"
#include "game/online/account/account_menu.h"
#include "game/online/account/account_windows.h"
#include "game/online/creature_upload.h"
#include "game/online/loading_window.h"
#include "game/online/online_windows.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/blocker_window.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "game/ui/templates/toast_template.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/windows_controller.h"

namespace Scenes::OnlineTest {

using engine::Ref;
using engine::SceneObject;
using namespace UiTemplates;

// Defined here and not in the header, where the types held by the unique pointers are only
// declared; destroying those pointers needs the complete types.
Controller::Controller() = default;
// Copies just the references to scene objects. The two unique pointers can't be copied and start
// out null, so a copy has no window stack until its own Awake makes one.
Controller::Controller(const Controller& other)
    : engine::Behaviour(other), container(other.container), blockerLayer(other.blockerLayer), accountButton(other.accountButton),
      canvas(other.canvas), accountLabel(other.accountLabel) {}
Controller::~Controller() = default;

void Controller::Awake() {
    // Build must have set these four by now. The account label is optional, and a null text is
    // passed on when it is absent.
    if (!container || !blockerLayer || !accountButton || !canvas) return;
    // Comes first because the window stack is given its raw pointer. The header declares the
    // members in the same order, so the stack is destroyed before the blocker controller it points
    // to.
    blockerController = std::make_unique<BlockerController>(*blockerLayer->GetComponent<BlockerWindow>());
    windowsController = std::make_unique<WindowsController>(this, container->transform(), blockerController.get());
    auto& account = AccountUi::Create(accountButton->transform(), canvas->transform(), blockerController.get(),
                                      accountLabel ? accountLabel->GetComponent<engine::Text>() : nullptr);
    accountButton->GetComponent<engine::Button>()->onClick.AddListener([a = Ref<Common::Account::AccountMenu>(&account)] {
        if (a) a->OnClick();
    });
}

void Controller::OpenOnline() {
    if (windowsController) OnlineUi::OpenBrowser(*windowsController);
}

void Controller::ShareCreature() {
    if (!windowsController) return;
    // A new id on each click, so sharing twice stores two separate local creatures.
    const std::string id = OtherUtils::UUID();
    // The file has to be in place before the upload starts, as the upload is told only the id and
    // not the content.
    Storage::SaveFile(Storage::GetLocalCreaturesPath(id),
                      std::string_view(engine::Files::ReadAll(Storage::StreamingPath() + "Stage/Cell/Enemies/0.txt")));
    MainMenu::CreatureUpload::UploadCreature(
        id, Common::Server::Web::LoadingWindow::Opener(*windowsController, OnlineUi::LoadingWindowTemplate()));
}

void Build() {
    const Look& l = look();
    engine::Canvas& canvas = OverlayCanvas("Canvas", 0);
    engine::Image& sea = engine::DefaultControls::CreateImage(canvas.transform(), "Sea", l.abyss);
    sea.rectTransform().StretchToParent();
    sea.raycastTarget = false;
    engine::Button& online = RoundedButton(canvas.transform(), "Online", {360, 96}, l.button);
    online.sceneObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-420, -380});
    engine::Button& share = RoundedButton(canvas.transform(), "Share", {360, 96}, l.button);
    share.sceneObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -380});
    engine::Button& account = RoundedButton(canvas.transform(), "", {360, 96}, l.quietButton);
    account.sceneObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({420, -380});
    engine::Text* accountLabel = account.sceneObject().GetComponentInChildren<engine::Text>();
    if (accountLabel) accountLabel->text = "Sign In";
    // Windows draw over the buttons.
    engine::RectTransform& windows = Area(canvas.transform(), "Windows", {0, 0});
    windows.StretchToParent();

    BlockerWindow& blocker = BuildBlockerLayer();
    BuildToast();

    auto& controller = SceneObject::Create("Online Test").AddComponent<Controller>();
    controller.container = &windows.sceneObject();
    controller.blockerLayer = &blocker.sceneObject();
    controller.accountButton = &account.sceneObject();
    controller.canvas = &canvas.sceneObject();
    if (accountLabel) controller.accountLabel = &accountLabel->sceneObject();
    online.onClick.AddListener([c = Ref<Controller>(&controller)] {
        if (c) c->OpenOnline();
    });
    share.onClick.AddListener([c = Ref<Controller>(&controller)] {
        if (c) c->ShareCreature();
    });
}

void Register(engine::SceneManager& scenes) { scenes.Register(sceneIndex, sceneName, Build); }

}  // namespace Scenes::OnlineTest
