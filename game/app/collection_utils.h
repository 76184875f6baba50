#pragma once
// Loops and lookups over sequences and maps.

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/app/precondition_error.h"

struct CollectionUtils {
    template <class Sequence, class Action>
    static void ForEach(const Sequence& sequence, Action action) {
        for (const auto& e : sequence) action(e);
    }
    // The action with (element, index) for indexes 0 ... count - 1.
    template <class List, class Action>
    static void For(List& list, Action action) {
        for (int i = 0; i < static_cast<int>(list.size()); ++i) action(list[static_cast<std::size_t>(i)], i);
    }
    // The action with each element from the last to the first, so that it may remove it.
    template <class List, class Action>
    static void InvertedFor(List& list, Action action) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) action(list[static_cast<std::size_t>(i)]);
    }
    // The value under the key, which is then removed; PreconditionError when the map lacks it.
    template <class Map, class Key>
    static typename Map::mapped_type GetAndRemove(Map& map, const Key& key) {
        auto it = map.find(key);
        if (it == map.end()) throw PreconditionError("CollectionUtils::GetAndRemove of a key the map lacks");
        typename Map::mapped_type value = std::move(it->second);
        map.erase(it);
        return value;
    }
    // The first element satisfying the predicate (none and false if there is none).
    template <class Sequence, class Predicate, class T>
    static bool TryGet(const Sequence& sequence, Predicate predicate, std::optional<T>& result) {
        for (const auto& e : sequence)
            if (predicate(e)) {
                result = e;
                return true;
            }
        result.reset();
        return false;
    }
    // Destroys the scene object of every element (components or scene objects).
    template <class Sequence>
    static void DestroyListElements(const Sequence& sequence) {
        for (const auto& e : sequence) {
            if (!e) continue;
            if constexpr (requires { e->sceneObject(); }) engine::Destroy(e->sceneObject());
            else engine::Destroy(*e);
        }
    }
};

struct QueueUtils {
    // The front element taken out of the queue, or orElse() when it is empty.
    template <class Queue, class OrElse>
    static typename Queue::value_type TryDequeue(Queue& queue, OrElse orElse) {
        if (queue.empty()) return orElse();
        typename Queue::value_type front = std::move(queue.front());
        queue.pop_front();
        return front;
    }
};
