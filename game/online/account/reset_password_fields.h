#pragma once
// ResetPasswordFields: the four fields that the sign-up and password-reset forms share.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/online/account/input_field_holder.h"

namespace Common::Account {

class ResetPasswordFields : public engine::Behaviour {
    ENGINE_COMPONENT(ResetPasswordFields)
public:
    engine::Ref<InputFieldHolder> birthDate, email, password, confirmPassword;
};

}  // namespace Common::Account
