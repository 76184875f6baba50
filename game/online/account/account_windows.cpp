/*
 * Builds the templates of the account windows in code and wires them to an AccountMenu. Create
 * makes one inactive object to hold them, lets a builder per window add the panel, fields and
 * buttons, fills in the menu and starts the automatic sign-in last. Sign-up and reset are built
 * first because the sign-in form keeps references to both. Button listeners hold a Ref to their
 * window and test it on each click, so a click after the window is gone does nothing.
 */
#include "game/online/account/account_windows.h"

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/online/account/account_menu.h"
#include "game/online/account/account_menu_items.h"
#include "game/online/account/birth_date.h"
#include "game/online/account/reset_password_window.h"
#include "game/online/account/sign_in_window.h"
#include "game/online/account/sign_up_window.h"
#include "game/online/online_layout.h"
#include "game/online/online_windows.h"
#include "game/online/web_server.h"
#include "game/ui/templates/window_template.h"

namespace AccountUi {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using namespace Common::Account;

namespace {

// Vertical distance between fields. With top 300 the four shared fields lie at 300, 170, 40 and
// -90.
constexpr float fieldStep = 130;

std::string BirthDateHint() { return "Birth date: yyyy-MM-dd or " + BirthDate::LocaleShortForm(); }

// Each window gets its own helper, all pointing at the same loading window template. onClose stays
// empty, so closing a form runs no extra callback unless one is set later.
AccountHelper Helper() {
    AccountHelper helper;
    helper.loadingWindow = &OnlineUi::LoadingWindowTemplate();
    return helper;
}

template <class W>
void Close(Transform& panel, W& window, engine::Vector2 at, const char* label = "Back") {
    OnlineLayout::ButtonAt(panel, label, at, false, {240, 84}).onClick.AddListener([w = Ref<W>(&window)] {
        // The qualified call runs Window's own Quit even where W overrides or hides it.
        if (w) w->Window::Quit();
    });
}

// Birth date, e-mail, password, confirmation, from `top` down.
ResetPasswordFields& SharedFields(Transform& panel, float top, const char* passwordHint) {
    // The component sits on the panel's own object, so the fields belong to that form and are not
    // shared between sign-up and reset.
    auto& fields = panel.sceneObject().AddComponent<ResetPasswordFields>();
    fields.email = &OnlineLayout::Field(panel, "E-mail", "Your e-mail address", top);
    fields.birthDate = &OnlineLayout::Field(panel, "Birth date", BirthDateHint(), top - fieldStep);
    fields.password = &OnlineLayout::Field(panel, "Password", passwordHint, top - 2 * fieldStep, true);
    fields.confirmPassword = &OnlineLayout::Field(panel, "Confirm password", "The same password again", top - 3 * fieldStep, true);
    return fields;
}

SceneObject& BuildSignUp(Transform& templates) {
    auto& window = UiTemplates::WindowTemplate<SignUpWindow>(templates, "Sign Up Window");
    Transform& panel = OnlineLayout::TitledPanel(window.transform(), "Sign up", {960, 1000});
    window.resetPasswordFields = &SharedFields(panel, 300, "Your password");
    // Fifth place, below the shared fields: 300 - 4 * 130 = -220, which keeps it above the buttons
    // at -400.
    window.nick = &OnlineLayout::Field(panel, "Nick", "How others see you", 300 - 4 * fieldStep);
    window.accountHelper = Helper();
    OnlineLayout::ButtonAt(panel, "Sign up", {170, -400}).onClick.AddListener([w = Ref<SignUpWindow>(&window)] {
        if (w) w->SignUp();
    });
    Close(panel, window, {-230, -400});
    return window.sceneObject();
}

SceneObject& BuildReset(Transform& templates) {
    auto& window = UiTemplates::WindowTemplate<ResetPasswordWindow>(templates, "Reset Password Window");
    Transform& panel = OnlineLayout::TitledPanel(window.transform(), "Reset password", {960, 860});
    // The same four fields as sign-up but no nick, so the panel is shorter: from 230 they lie at
    // 230, 100, -30 and -160.
    window.resetPasswordFields = &SharedFields(panel, 230, "The new password");
    window.accountHelper = Helper();
    OnlineLayout::ButtonAt(panel, "Reset", {170, -330}).onClick.AddListener([w = Ref<ResetPasswordWindow>(&window)] {
        if (w) w->ResetPassword();
    });
    Close(panel, window, {-230, -330});
    return window.sceneObject();
}

// The window keeps references to signUp and reset, so both templates must exist before this one is
// built.
SceneObject& BuildSignIn(Transform& templates, SceneObject& signUp, SceneObject& reset) {
    auto& window = UiTemplates::WindowTemplate<SignInWindow>(templates, "Sign In Window");
    Transform& panel = OnlineLayout::TitledPanel(window.transform(), "Sign in", {960, 760});
    window.email = &OnlineLayout::Field(panel, "E-mail", "Your e-mail address", 170);
    window.password = &OnlineLayout::Field(panel, "Password", "Your password", 40, true);
    window.accountHelper = Helper();
    window.singUpWindow = &signUp;
    window.resetPasswordWindow = &reset;
    // Copied into each of the three listeners below that call the window's methods.
    const Ref<SignInWindow> self(&window);
    OnlineLayout::ButtonAt(panel, "Sign in", {170, -110}).onClick.AddListener([self] {
        if (self) self->SignIn();
    });
    Close(panel, window, {-230, -110}, "Close");
    OnlineLayout::ButtonAt(panel, "Sign up", {-200, -240}, false).onClick.AddListener([self] {
        if (self) self->OpenSignUpWindow();
    });
    OnlineLayout::ButtonAt(panel, "Forgot password", {200, -240}, false).onClick.AddListener([self] {
        if (self) self->OpenResetPasswordWindow();
    });
    return window.sceneObject();
}

SceneObject& BuildItems(Transform& templates) {
    auto& window = UiTemplates::WindowTemplate<AccountMenuItems>(templates, "Account Menu Items");
    Transform& panel = OnlineLayout::TitledPanel(window.transform(), "Account", {760, 480});
    // Empty here because the nick is not known while the template is built;
    // AccountMenuItems::OnOpen writes it.
    window.nickText = &OnlineLayout::TextAt(panel, "", {0, 40}, {680, 60});
    OnlineLayout::ButtonAt(panel, "Log out", {150, -120}).onClick.AddListener([w = Ref<AccountMenuItems>(&window)] {
        if (w) w->LogOut();
    });
    Close(panel, window, {-190, -120}, "Close");
    return window.sceneObject();
}

}  // namespace

// Each call builds a new set of templates and adds a menu to the button. The button's click is not
// connected here: the caller has to route it to OnClick on the returned menu.
AccountMenu& Create(Transform& button, Transform& canvas, BlockerController* blocker, engine::Text* label) {
    // Comes before anything here can send a request; the automatic sign-in below may do so at
    // once.
    Common::Server::Web::WebServer::Ensure();
    SceneObject& templates = SceneObject::Create("Account Templates");
    // Switched off before the builders run, so the templates are built under an inactive parent.
    templates.SetActive(false);
    SceneObject& signUp = BuildSignUp(templates.transform());
    SceneObject& reset = BuildReset(templates.transform());
    auto& menu = button.sceneObject().AddComponent<AccountMenu>();
    menu.signInWindow = &BuildSignIn(templates.transform(), signUp, reset);
    menu.menuItems = &BuildItems(templates.transform());
    menu.text = label;
    menu.canvas = &canvas;
    menu.blockerController = blocker;
    // Must follow the assignments above: with no remembered account it calls UpdateMenu at once,
    // which reads text, canvas and blockerController. An onUpdate set by the caller afterwards
    // does not see that first update.
    AccountMenu::SignIn(&menu);
    return menu;
}

}  // namespace AccountUi
