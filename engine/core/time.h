#pragma once
// The engine's clocks, written by the frame loop and read by everything else.

namespace engine {

struct Time {
    // --- settable ---
    static inline float timeScale = 1.0f;          // 0 pauses physics steps and scaled waits
    static inline float fixedDeltaTime = 0.02f;    // length of one physics step
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // longest frame the game time advances by

    // --- read only (set by the engine) ---
    static inline float deltaTime = 0;           // scaled; the step length inside fixed steps
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;               // scaled time since start
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;          // time of the last physics step
    static inline double realtimeSinceStartup = 0;
    static inline double timeSinceLevelLoad = 0;
    static inline double levelLoadTime = 0;
    static inline long long frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset();
};

}  // namespace engine
