#pragma once
// SimpleSet<T>: a small doubly linked sequence (duplicates are kept, it is not a set) with cheap
// insertion and removal at both ends. The cell stage's population walks its enemy kinds in it.

#include <cassert>
#include <functional>
#include <ranges>
#include <utility>

template <class T>
class SimpleSet {
public:
    struct Item {
        Item* previous = nullptr;
        Item* next = nullptr;
        T data;
    };

    SimpleSet() = default;
    // Filled from a sequence in order.
    template <std::ranges::range Range>
    explicit SimpleSet(const Range& items) {
        for (const auto& item : items) Add(item);
    }
    SimpleSet(const SimpleSet& other) {
        for (Item* i = other.first; i; i = i->next) Add(i->data);
    }
    SimpleSet& operator=(const SimpleSet& other) {
        if (this != &other) {
            SimpleSet copy(other);
            Swap(copy);
        }
        return *this;
    }
    SimpleSet(SimpleSet&& other) noexcept { Swap(other); }
    SimpleSet& operator=(SimpleSet&& other) noexcept {
        Swap(other);
        return *this;
    }
    ~SimpleSet() {
        while (first) {
            Item* next = first->next;
            delete first;
            first = next;
        }
    }

    bool IsEmpty() const { return length == 0; }
    // At the end.
    void Add(T item) {
        Item* i = new Item{last, nullptr, std::move(item)};
        if (last) last->next = i;
        else first = i;
        last = i;
        ++length;
    }
    // At the front.
    void Insert(T item) {
        Item* i = new Item{nullptr, first, std::move(item)};
        if (first) first->previous = i;
        else last = i;
        first = i;
        ++length;
    }
    // Takes out the item at that end; the caller checks IsEmpty first.
    T RemoveFirst() {
        assert(first && "RemoveFirst on an empty SimpleSet");
        Item* i = first;
        first = i->next;
        if (first) first->previous = nullptr;
        else last = nullptr;
        return Take(i);
    }
    T RemoveLast() {
        assert(last && "RemoveLast on an empty SimpleSet");
        Item* i = last;
        last = i->previous;
        if (last) last->next = nullptr;
        else first = nullptr;
        return Take(i);
    }
    // Front to back.
    void ForEach(const std::function<void(T&)>& action) {
        for (Item* i = first; i; i = i->next) action(i->data);
    }

    int length = 0;
    Item* first = nullptr;
    Item* last = nullptr;

private:
    T Take(Item* i) {
        T data = std::move(i->data);
        delete i;
        --length;
        return data;
    }
    void Swap(SimpleSet& other) noexcept {
        std::swap(length, other.length);
        std::swap(first, other.first);
        std::swap(last, other.last);
    }
};
