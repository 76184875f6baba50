#pragma once
// SignInWindow: e-mail and password (filled from the remembered sign-in), with the ways to
// sign up and to reset the password. A sign-in closes the form; a refusal shows the server's
// message as a toast and leaves it open.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/online/account/account_helper.h"
#include "game/online/account/input_field_holder.h"
#include "game/ui/window.h"

namespace Common::Account {

class SignInWindow : public Window {
    ENGINE_COMPONENT(SignInWindow)
public:
    Attribute Attributes() const override { return Attribute::Popup; }
    void OnCreate() override;

    void SignIn();
    void OpenSignUpWindow();
    void OpenResetPasswordWindow();
    void Quit();

public:
    engine::Ref<InputFieldHolder> email, password;
    AccountHelper accountHelper;
    engine::Ref<engine::SceneObject> singUpWindow, resetPasswordWindow;
};

}  // namespace Common::Account
