#pragma once
// Arrays as immutable values: every change returns a new array. Shuffle is the exception: it
// reorders in place with its own clock-seeded generator, never the shared one.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "game/app/precondition_error.h"

struct ArrayUtils {
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, T item) {
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.end());
        result.push_back(std::move(item));
        return result;
    }
    // Without the first element equal to the item; an equal copy if there is none.
    template <class T>
    static std::vector<T> Remove(const std::vector<T>& array, const T& item) {
        std::vector<T> result = array;
        if (auto it = std::find(result.begin(), result.end(), item); it != result.end()) result.erase(it);
        return result;
    }
    // Without the element at the index; PreconditionError for an index outside the array.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= array.size())
            throw PreconditionError("ArrayUtils::RemoveAt of index " + std::to_string(index) + " in an array of " +
                                    std::to_string(array.size()));
        std::vector<T> result = array;
        result.erase(result.begin() + index);
        return result;
    }
    // The first element that satisfies the predicate, or none.
    template <class T, class P>
    static std::optional<T> Find(const std::vector<T>& array, P predicate) {
        for (const T& e : array)
            if (predicate(e)) return e;
        return std::nullopt;
    }
    // Fisher-Yates from the end: for n from the length down to 2, swaps element n - 1 with the
    // element at a uniform index in [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& array) {
        engine::ClockRandom random;
        Shuffle(array, random);
    }
    template <class T>
    static void Shuffle(std::vector<T>& array, engine::ClockRandom& random) {
        for (int n = static_cast<int>(array.size()); n >= 2; --n)
            std::swap(array[static_cast<std::size_t>(n - 1)], array[static_cast<std::size_t>(random.Next(0, n))]);
    }
};
