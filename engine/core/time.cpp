/*
 * Puts the clocks, the frame count and the adjustable settings back to their declared starting
 * values.
 */
#include "engine/core/time.h"

namespace engine {

void Time::Reset() {
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = fixedTime = realtimeSinceStartup = timeSinceLevelLoad = levelLoadTime = 0;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace engine
