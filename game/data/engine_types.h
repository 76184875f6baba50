#pragma once
// Field descriptors of the engine's value types that save records hold: a 2D vector is the
// record {x y}, a 3D vector {x y z}, a 32-bit colour {r g b a} (bytes).

#include "engine/math/math.h"
#include "game/data/type_info.h"

template <>
struct Data::Describe<engine::Vector2> {
    static constexpr std::string_view fullName = "Vector2";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("x", &R::x);
        f.Add("y", &R::y);
    }
};

template <>
struct Data::Describe<engine::Vector3> {
    static constexpr std::string_view fullName = "Vector3";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("x", &R::x);
        f.Add("y", &R::y);
        f.Add("z", &R::z);
    }
};

template <>
struct Data::Describe<engine::Color32> {
    static constexpr std::string_view fullName = "Color32";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("r", &R::r);
        f.Add("g", &R::g);
        f.Add("b", &R::b);
        f.Add("a", &R::a);
    }
};
