#pragma once
// AccountMenuItems: the signed-in account's window: who is signed in, and signing out.

#include "engine/core/ref.h"
#include "game/ui/window.h"

namespace engine {
class Text;
}

namespace Common::Account {

class AccountMenuItems : public Window {
    ENGINE_COMPONENT(AccountMenuItems)
public:
    Attribute Attributes() const override { return Attribute::Popup; }
    void OnOpen() override;
    void LogOut();

public:
    engine::Ref<engine::Text> nickText;
};

}  // namespace Common::Account
