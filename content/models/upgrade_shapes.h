#pragma once
// Where the working ends of the interactive parts lie in their models' frame (+z away from the
// body), shared by the models and by the trigger volumes of the part templates, so that a bite
// lands where the jaws close and a spike hurts where its point is.

namespace content::UpgradeShapes {

// Jaw: two small mandibles closing at `jawReach`.
inline constexpr float jawLength = 0.46f;
inline constexpr float jawReach = 0.36f;
inline constexpr float jawBiteRadius = 0.26f;

// Fangs: heavy jaws with teeth.
inline constexpr float fangsLength = 0.68f;
inline constexpr float fangsReach = 0.52f;
inline constexpr float fangsBiteRadius = 0.36f;

// Proboscis: a long tube with a sucking mouth at its tip.
inline constexpr float proboscisLength = 1.05f;
inline constexpr float proboscisTipLength = 0.42f;
inline constexpr float proboscisTipRadius = 0.12f;

// Sucker: a cup on a short stalk, facing up and out.
inline constexpr float suckerStalk = 0.2f;
inline constexpr float suckerCupRadius = 0.2f;
inline constexpr float suckerGrabRadius = 0.26f;

// Spike: a sharp cone.
inline constexpr float spikeLength = 0.66f;
inline constexpr float spikeRadius = 0.1f;

}  // namespace content::UpgradeShapes
