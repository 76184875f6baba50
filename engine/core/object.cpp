/*
 * Gives a copied object its identity cell: the one prepared in the active handle map, or else a
 * new one.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
detail::HandleMap* activeHandleMap = nullptr;
}

detail::HandleMap* detail::ActiveHandleMap() { return activeHandleMap; }
void detail::SetActiveHandleMap(HandleMap* map) { activeHandleMap = map; }

Object::Object(const Object& other) {
    if (activeHandleMap) {
        if (auto it = activeHandleMap->find(other.handle_.get()); it != activeHandleMap->end()) handle_ = it->second;
    }
    if (!handle_) handle_ = std::make_shared<detail::Handle>();
    // Refs already remapped to a prepared cell start resolving to the copy here.
    handle_->target = this;
}

}  // namespace engine
