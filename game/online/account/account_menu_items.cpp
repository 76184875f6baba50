/*
 * Shows the nick when the window opens; logging out clears the account before the owning menu
 * redraws from it.
 */
#include "game/online/account/account_menu_items.h"

#include "engine/ui/text.h"
#include "game/online/account/account_menu.h"
#include "game/online/account/plume_account.h"

namespace Common::Account {

void AccountMenuItems::OnOpen() {
    if (nickText) nickText->text = "Signed in as " + PlumeAccount::nick;
}

void AccountMenuItems::LogOut() {
    PlumeAccount::LogOut();
    // Fetched before Quit, after which the window may be gone.
    WindowsController* stack = GetWindowsController();
    Quit();
    AccountMenu::TryUpdateMenu(stack);
}

}  // namespace Common::Account
