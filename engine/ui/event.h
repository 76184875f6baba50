#pragma once
// Event<Args...>: a list of listeners that a control calls when something happens to it
// (a click, a new value). Listeners run in the order they were added.
//
// A copied control (Instantiate) copies its listeners. A listener that captures a Ref<T>
// follows the copy, because Refs copied while a tree is copied point at the copy's
// counterpart; a listener that captures a raw pointer keeps pointing at the original.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    // Calls `method` on `target` while it exists; a destroyed target is skipped.
    template <class T>
    int AddListener(Ref<T> target, void (T::*method)(Args...)) {
        return AddListener([target, method](Args... args) {
            if (T* t = target.get()) (t->*method)(std::forward<Args>(args)...);
        });
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Listeners added or removed by a listener take effect from the next call.
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.call) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
