#include "engine/core/object.h"

namespace engine {

namespace {
detail::CloneMap* activeCloneMap = nullptr;
}

detail::CloneMap* detail::ActiveCloneMap() { return activeCloneMap; }
void detail::SetActiveCloneMap(CloneMap* map) { activeCloneMap = map; }

Object::Object(const Object& other) {
    if (activeCloneMap) {
        if (auto it = activeCloneMap->find(other.handle_.get()); it != activeCloneMap->end()) handle_ = it->second;
    }
    if (!handle_) handle_ = std::make_shared<detail::Handle>();
    handle_->target = this;
}

}  // namespace engine
