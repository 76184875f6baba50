#pragma once
// The measurements shared by the body models and their masks: how many bones each body id has,
// how long it is (the creature model's body-length table), where its bones stand and how wide
// and tall it is along its length.
//
// A body lies along z, head end at +z, its length centred on the origin. Its texture wraps it:
// u runs around it (0 along the belly's midline, 0.25 on the +x flank, 0.5 along the back's
// midline, 0.75 on the −x flank) and v along it (0 at the tail tip, 1 at the head tip), so a
// mask that is symmetric about u = 0.5 paints a creature that is symmetric left to right.

namespace content::BodyShape {

inline constexpr int bodyCount = 5;
inline constexpr int qualityCount = 3;

constexpr int BonesAmount(int bodyId) { return 2 * bodyId + 1; }
// Body length by body id: 2, 2.4, 2.72, 3, 3.264.
float Length(int bodyId);
// The z of bone i (0 at the head end), evenly spread so that every bone owns an equal share
// of the length.
float BoneZ(int bodyId, int bone);
// Where along the body bone i stands, in v (0 tail, 1 head).
float BoneV(int bodyId, int bone);

// Half the body's width and half its height at v along it (0 at the tips).
float HalfWidth(int bodyId, float v);
float HalfHeight(int bodyId, float v);

}  // namespace content::BodyShape
