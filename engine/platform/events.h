#pragma once
// The platform's event stream. The window pumps SDL's events once per frame (in its input
// poll) and hands each to every listener, in the order they were added; input, text entry
// and the window itself listen here.

#include <functional>

union SDL_Event;

namespace engine::platform {

using EventListener = std::function<void(const SDL_Event&)>;

// Returns an id for RemoveEventListener.
int AddEventListener(EventListener listener);
void RemoveEventListener(int id);
// Delivers one event to every listener (the window's pump, and tests that feed events).
void DispatchEvent(const SDL_Event& event);

}  // namespace engine::platform
