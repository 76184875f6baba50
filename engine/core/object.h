#pragma once
// The base of everything a Ref can point at: scene objects, transforms and components.

#include <memory>
#include <unordered_map>

namespace engine {

class Object;

namespace detail {
// The shared cell that Refs read through. It outlives its object: once the object is
// destroyed the cell's target is null, and every Ref to it reads as empty.
struct Handle {
    Object* target = nullptr;
};

// While a tree is being copied (Instantiate), maps the cells of the original objects to the
// cells of their copies, so that copying a Ref that points inside the tree points at the copy.
using CloneMap = std::unordered_map<const Handle*, std::shared_ptr<Handle>>;
CloneMap* ActiveCloneMap();
void SetActiveCloneMap(CloneMap* map);

// The cell a copied Ref should use: the copy's counterpart while a tree is being copied.
inline const std::shared_ptr<Handle>& RemapHandle(const std::shared_ptr<Handle>& handle) {
    if (CloneMap* map = ActiveCloneMap(); map && handle) {
        if (auto it = map->find(handle.get()); it != map->end()) return it->second;
    }
    return handle;
}
}  // namespace detail

class Object {
public:
    Object() : handle_(std::make_shared<detail::Handle>()) { handle_->target = this; }
    // A copy takes the cell prepared for it when it is part of a copied tree, a new one otherwise.
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }  // identity is never assigned
    virtual ~Object() { handle_->target = nullptr; }

    const std::shared_ptr<detail::Handle>& handle() const { return handle_; }

private:
    std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine
