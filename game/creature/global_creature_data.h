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
    // Body length per body id.
    static constexpr std::array<float, 5> size = {2.0f, 2.4f, 2.72f, 3.0f, 3.264f};
    static constexpr std::array<float, 5> distanceToEdge = {2.5f, 2.0f, 1.7f, 1.5f, 1.36f};
};
