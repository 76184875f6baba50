#pragma once
// Closeness of vectors in test expectations, component by component, naming what was compared.

#include <gtest/gtest.h>

#include <string>

#include "engine/math/math.h"

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float eps = 1e-4f, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}
