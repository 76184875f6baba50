#pragma once
// Scene: the scene switcher, with its memory of the previous scene.

#include "game/app/scene_name.h"

struct Scene {
    // Sets the game-time scale to 1, remembers the running scene as the previous one, and loads
    // the scene with that index in place of the running one (at the end of the frame).
    static void Load(SceneName name);
    static void Restart() { Load(current); }
    // True until the game loads its first scene through Load, and never again: the marker of
    // "no scene before" (SceneName::Editor) is not the creature editor's index, so coming back
    // from the creature editor is not a first scene. The menu also makes the application
    // object only where there is none, so a run has exactly one.
    static bool IsFirstScene() { return previous == SceneName::Editor; }

    static inline SceneName current = SceneName::Menu;
    static inline SceneName previous = SceneName::Editor;
};
