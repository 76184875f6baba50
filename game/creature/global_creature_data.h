#pragma once
// Constants of the creature model, shared by the builders and the editor.

#include <array>

struct GlobalCreatureData {
    static constexpr int minBodyId = 0;
    // The number of body ids; the largest reachable is 4 (nine bones).
    static constexpr int maxBodyId = 5;
    static constexpr int minBones = 3;
    static constexpr int maxBones = 3;
    // Bones added or removed at one end by one change of the chain.
    static constexpr int bonesPerChange = 2;
    static constexpr int sizeVariety = 10;
    static constexpr float maxSizeChange = 0.5f;
    // Scale change per size level of bones and placed copies.
    static constexpr float sizeChangePerSizeLevel = 0.1f;
    // The highest upgrade level.
    static constexpr int levelsAmount = 3;
    // DNA per upgrade level.
    static constexpr int levelCost = 10;
    // The size levels the editor's sliders offer: a bone from -5 to 5, a placed copy from -3 to 3.
    static constexpr float minBoneSize = -5, maxBoneSize = 5;
    static constexpr int minUpgradeSize = -3, maxUpgradeSize = 3;
    // Placed copies sit side by side on the body's outline (parts over the body on its back)
    // without overlapping: the longest outline, about 8 units round, holds some 80 of the
    // thinnest part (0.1 across), and a few more fit over the body. No creature the editor can
    // make holds more copies than this; each copy off the midline builds a mirror twin too.
    static constexpr int maxPlacedCopies = 128;
    // Body length per body id.
    static constexpr std::array<float, 5> size = {2.0f, 2.4f, 2.72f, 3.0f, 3.264f};
    static constexpr std::array<float, 5> distanceToEdge = {2.5f, 2.0f, 1.7f, 1.5f, 1.36f};
};
