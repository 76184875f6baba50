/*
 * Collects a transform's children into a new vector of non-owning pointers, a snapshot that later
 * changes to the hierarchy do not update.
 */
#pragma once
// Ranges of a transform's children.

#include <vector>

#include "engine/core/transform.h"

struct TransformUtils {
    // The children with indexes start ... end - 1.
    static std::vector<engine::Transform*> GetChildren(const engine::Transform& t, int start, int end) {
        std::vector<engine::Transform*> children;
        // Of five children, start 3 and end 5 give indexes 3 and 4; start at or past end gives
        // none.
        for (int i = start; i < end; ++i) children.push_back(&t.GetChild(i));
        return children;
    }
    static std::vector<engine::Transform*> GetAllChildren(const engine::Transform& t) { return GetChildren(t, 0, t.childCount()); }
    static std::vector<engine::Transform*> GetRemainingChildren(const engine::Transform& t, int start) {
        return GetChildren(t, start, t.childCount());
    }
};
