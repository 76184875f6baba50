#pragma once
// SignUpWindow: e-mail, birth date, nick, password and its confirmation. Checks run before
// anything is sent; a new account is signed in at once.

#include "engine/core/ref.h"
#include "game/online/account/account_helper.h"
#include "game/online/account/input_field_holder.h"
#include "game/online/account/reset_password_fields.h"
#include "game/ui/window.h"

namespace Common::Account {

class SignUpWindow : public Window {
    ENGINE_COMPONENT(SignUpWindow)
public:
    Attribute Attributes() const override { return Attribute::Popup; }
    // False when a check failed (nothing is sent).
    bool SignUp();

public:
    engine::Ref<ResetPasswordFields> resetPasswordFields;
    engine::Ref<InputFieldHolder> nick;
    AccountHelper accountHelper;
};

}  // namespace Common::Account
