/*
 * Holds the listeners in one process-wide list and hands events to them in the order they were
 * added, under ids counted up from 1.
 */
#include "engine/platform/events.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::platform {

namespace {
struct Entry {
    int id;
    EventListener listener;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}
int nextId = 1;
}  // namespace

int AddEventListener(EventListener listener) {
    int id = nextId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void RemoveEventListener(int id) {
    auto& list = Listeners();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; }), list.end());
}

void DispatchEvent(const SDL_Event& event) {
    // Copy first: a listener may add or remove listeners.
    std::vector<Entry> snapshot = Listeners();
    // A listener removed during this dispatch still gets the event from the copy; one added now
    // waits for the next event.
    for (auto& e : snapshot) e.listener(event);
}

}  // namespace engine::platform
