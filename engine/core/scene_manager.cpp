/*
 * Keeps a table of scene builders with one entry per index and turns load requests into a deferred
 * switch. Load only records an index, resolving a name at the time of the request; ApplyPending
 * later consumes it, updates the active index and the load count, then runs the builder.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_build.h"

namespace engine {

void SceneManager::Register(int index, std::string name, Builder builder) {
    for (const Entry& e : scenes_)
        if (e.index == index && e.name != name)
            Log::Error("scene '" + name + "' takes index " + std::to_string(index) + " from scene '" + e.name + "'");
    // Registering an index again replaces its entry, so lookups by index find at most one. Names
    // may repeat across indices, and IndexOf then returns the first in the list.
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const Entry& e) { return e.index == index; }),
                  scenes_.end());
    scenes_.push_back({index, std::move(name), std::move(builder)});
}

bool SceneManager::Has(int index) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const Entry& e) { return e.index == index; });
}

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
    for (const Entry& e : scenes_)
        if (e.name == name) return e.index;
    return std::nullopt;
}

void SceneManager::Load(int index) {
    if (!Has(index)) {
        Log::Error("no scene is registered under index " + std::to_string(index));
        return;
    }
    pending_ = index;
}

void SceneManager::Load(std::string_view name) {
    if (auto index = IndexOf(name)) Load(*index);
    else Log::Error("no scene is registered under the name '" + std::string(name) + "'");
}

std::string SceneManager::activeName() const {
    for (const Entry& e : scenes_)
        if (e.index == active_) return e.name;
    return {};
}

bool SceneManager::ApplyPending() {
    if (!pending_) return false;
    int index = *pending_;
    // Cleared before the builder runs, so that a Load made inside the builder stays pending for
    // the next call.
    pending_.reset();
    active_ = index;
    ++loads_;
    for (const Entry& e : scenes_)
        if (e.index == index && e.builder) {
            // The scene's content wakes once the builder has filled it.
            SceneBuild build;
            e.builder();
            break;
        }
    return true;
}

SceneManager& SceneManager::current() { return Engine::current().scenes(); }

}  // namespace engine
