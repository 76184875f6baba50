#pragma once
// ResetPasswordWindow: e-mail and birth date prove the account; a new password and its
// confirmation replace the old one. The window closes when the server has taken it.

#include "engine/core/ref.h"
#include "game/online/account/account_helper.h"
#include "game/online/account/reset_password_fields.h"
#include "game/ui/window.h"

namespace Common::Account {

class ResetPasswordWindow : public Window {
    ENGINE_COMPONENT(ResetPasswordWindow)
public:
    Attribute Attributes() const override { return Attribute::Popup; }
    // False when a check failed (nothing is sent).
    bool ResetPassword();

public:
    engine::Ref<ResetPasswordFields> resetPasswordFields;
    AccountHelper accountHelper;
};

}  // namespace Common::Account
