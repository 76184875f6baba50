#pragma once
// HashSet<T>: a set that keeps its items in insertion order, so that a set read from a save
// text and written back gives the same text. Lookups go through a hash index.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace Data::detail {
struct HashSetAccess;
}

template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
class HashSet {
public:
    using value_type = T;

    HashSet() = default;
    HashSet(std::initializer_list<T> items) {
        for (const T& item : items) Add(item);
    }

    // Adds the item unless an equal one is already there; true when it was added.
    bool Add(T item) {
        if (index_.contains(item)) return false;
        index_.insert(item);
        items_.push_back(std::move(item));
        return true;
    }
    bool Contains(const T& item) const { return index_.contains(item); }
    bool Remove(const T& item) {
        if (!index_.erase(item)) return false;
        items_.erase(std::find_if(items_.begin(), items_.end(), [&](const T& x) { return Equal{}(x, item); }));
        return true;
    }
    void Clear() {
        items_.clear();
        index_.clear();
    }
    int Count() const { return static_cast<int>(items_.size()); }

    // --- as a sequence, in insertion order ---
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { Clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // The same items, in any order.
    bool operator==(const HashSet& other) const {
        if (items_.size() != other.items_.size()) return false;
        for (const T& item : items_)
            if (!other.Contains(item)) return false;
        return true;
    }

private:
    friend struct Data::detail::HashSetAccess;

    std::vector<T> items_;
    std::unordered_set<T, Hash, Equal> index_;
};

namespace Data::detail {
// The readers fill a set in place: a new item at the end, then kept or dropped as a duplicate.
struct HashSetAccess {
    template <class S>
    static void* EmplaceBack(S& set) {
        return &set.items_.emplace_back();
    }
    template <class S>
    static void CommitBack(S& set) {
        if (set.index_.contains(set.items_.back())) set.items_.pop_back();
        else set.index_.insert(set.items_.back());
    }
};
}  // namespace Data::detail
