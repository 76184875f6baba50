#pragma once
// The shared creatures' windows, made from templates that are built once per scene: the search
// window (sort and order), the paged online list with each creature's author and preview, and
// the loading window of their requests.
//
//     OnlineUi::OpenBrowser(menuWindows);   // the main menu's "Online" button

class WindowsController;

namespace engine {
class SceneObject;
}

namespace OnlineUi {

// Opens the search window on the stack; the list it leads to opens on the same stack.
void OpenBrowser(WindowsController& windows);
// The loading window's template of this scene (made on first use).
engine::SceneObject& LoadingWindowTemplate();

}  // namespace OnlineUi
