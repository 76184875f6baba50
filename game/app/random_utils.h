#pragma once
// Random directions and picks from the shared generator, in a fixed order of draws.

#include <cstddef>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/math.h"
#include "game/app/precondition_error.h"

struct RandomUtils {
    // Draws u, s1, s2: (u x sign1, (1 - u) x sign2) normalised, a sign being -1 when its draw is
    // above 0.5. It favours the diagonals.
    static engine::Vector2 NormalizedVector2();
    // The same in the horizontal plane: (u x sign1, 0, (1 - u) x sign2) normalised.
    static engine::Vector3 NormalizedVector3();
    static float Value() { return engine::Random::value(); }
    // Draws u1, u2; k = angle / 90: ((1 - 2k u1) v.x, 0, (1 - 2 (1 - u1) k u2) v.z), a horizontal
    // vector scattered around v.
    static engine::Vector3 AddVariation(engine::Vector3 v, float angle);
    // The element at a uniform index in [0, count); PreconditionError for an empty list.
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) throw PreconditionError("RandomUtils::GetRandomElement of an empty list");
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
};
