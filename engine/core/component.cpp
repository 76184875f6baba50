/*
 * Answers a component's name, tag and transform queries through its owner, so they need an
 * attached component, and tells the world when the enabled flag changes.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before attachment there is no owner, so only the flag changes.
    if (owner_) owner_->world().ComponentEnabledChanged(*this);
}

}  // namespace engine
