#pragma once
// The account's windows, made from templates built once per scene: sign in, sign up, reset
// the password, the signed-in account's window and the loading window of their requests; and
// the account menu that opens them, with the automatic sign-in.
//
//     auto& account = AccountUi::Create(accountButton.transform(), canvas.transform(), blocker, &buttonLabel);
//     accountButton.onClick.AddListener([a = engine::Ref(&account)] { if (a) a->OnClick(); });

namespace engine {
class Text;
class Transform;
}
class BlockerController;

namespace Common::Account {
class AccountMenu;
}

namespace AccountUi {

// Puts the account menu on `button` (its windows open inside it while signed in, over `canvas`
// while signed out), shows the state in `label`, and signs in with the remembered account.
Common::Account::AccountMenu& Create(engine::Transform& button, engine::Transform& canvas, BlockerController* blocker,
                                     engine::Text* label);

}  // namespace AccountUi
