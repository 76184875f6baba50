/*
 * Pins down the conventions of the math types: which way a positive turn goes, the order in which
 * Euler angles apply, and how angles wrap. Rotations are mostly compared by the vectors they
 * produce, within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/support/expect_near.h"

using namespace engine;

TEST(Quaternion, PositiveTurnAboutYTurnsForwardTowardsRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    // A top-down camera looks down with +z at the top of the screen.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up, Vector3::forward);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost factor acts on the vector first, so this reads z, then x, then y.
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                        Quaternion::AngleAxis(50, Vector3::forward);
    ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case { Vector3 euler; };
    for (auto [e] : {Case{{10, 20, 30}}, Case{{0, 270, 0}}, Case{{350, 5, 120}}, Case{{89.9f, 45, 0}}}) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Different angle triples can describe one rotation, so the turned vectors are compared
        // instead of the angles.
        ExpectNear(back * Vector3(1, 2, 3), q * Vector3(1, 2, 3));
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForward) {
    Vector3 dir = Vector3(1, 0, 1).normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward, dir);
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
}

TEST(Mathf, AnglesWrap) {
    // The short way from 350 to 10 crosses zero: +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90);
}
