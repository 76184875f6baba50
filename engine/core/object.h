#pragma once
// The base of everything a Ref can point at: scene objects, transforms and components.

#include <memory>
#include <type_traits>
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
using HandleMap = std::unordered_map<const Handle*, std::shared_ptr<Handle>>;
HandleMap* ActiveHandleMap();
void SetActiveHandleMap(HandleMap* map);

// The cell a copied Ref should use: the copy's counterpart while a tree is being copied.
inline const std::shared_ptr<Handle>& RemapHandle(const std::shared_ptr<Handle>& handle) {
    if (HandleMap* map = ActiveHandleMap(); map && handle) {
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

// What a finished copy of a tree maps: every scene object, transform and component of the
// original tree to its copy. Components receive it in OnCopied to remap what the engine does
// not remap by itself.
class CloneMap {
public:
    explicit CloneMap(const detail::HandleMap& handles) : handles_(handles) {}

    // The copy of `original` when it lies inside the copied tree; null otherwise (and for null).
    template <class T> T* Find(const T* original) const {
        const Object* object = AsObject(original);
        if (!object) return nullptr;
        auto it = handles_.find(object->handle().get());
        if (it == handles_.end() || !it->second->target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(it->second->target);
        else return dynamic_cast<T*>(it->second->target);
    }
    // The copy of `original` inside the tree, `original` itself outside it: the rule Refs follow.
    template <class T> T* Remap(T* original) const {
        T* copy = Find(original);
        return copy ? copy : original;
    }

private:
    template <class T> static const Object* AsObject(const T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return p;
        else return dynamic_cast<const Object*>(p);
    }
    const detail::HandleMap& handles_;
};

}  // namespace engine
