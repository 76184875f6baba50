#pragma once
// Ref<T>: a non-owning handle to an engine object that reads as empty once the object is
// destroyed ("if the food still exists" is `if (food)`). Copying a Ref while a tree is copied
// by Instantiate points the copy at the copied counterpart when the target lies inside the tree.
//
// Refs are keys: they compare, order and hash by the object they were made from, so sets and
// maps can be keyed by a creature or a food item. A key keeps its place once its target is
// destroyed (it reads as empty but stays distinct from other dead keys): erase it then. A set
// or map of Refs copied along with a tree holds remapped keys in the original's order; a
// component that keeps one rebuilds it in OnCopied.

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { if (const Object* o = AsObject(target)) handle_ = o->handle(); }
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& other) : handle_(detail::RemapHandle(other.handle_)) {}
    Ref(Ref&& other) noexcept : handle_(std::move(other.handle_)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : handle_(detail::RemapHandle(other.handle_)) {}

    Ref& operator=(const Ref& other) {
        handle_ = detail::RemapHandle(other.handle_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        handle_ = std::move(other.handle_);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        handle_.reset();
        return *this;
    }

    T* get() const {
        if (!handle_ || !handle_->target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(handle_->target);
        } else {
            // An interface that is not an engine object: ask the object's dynamic type.
            return dynamic_cast<T*>(handle_->target);
        }
    }
    explicit operator bool() const { return handle_ && handle_->target; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // Refs compare and order by the object they were made from, alive or not.
    template <class U>
    bool operator==(const Ref<U>& other) const { return handle_ == other.handle_; }
    template <class U>
    std::strong_ordering operator<=>(const Ref<U>& other) const {
        return std::compare_three_way{}(handle_.get(), other.handle_.get());
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

    void reset() { handle_.reset(); }

private:
    template <class U>
    friend class Ref;
    static const Object* AsObject(const T* target) {
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return target;
        else return dynamic_cast<const Object*>(target);
    }
    template <class U>
    friend struct std::hash;
    std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<const engine::detail::Handle*>{}(ref.handle_.get());
    }
};
