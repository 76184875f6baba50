/*
 * Switches scenes; previous must take current before current changes. A restart makes both equal.
 */
#include "game/app/scene.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

void Scene::Load(SceneName name) {
    engine::Time::timeScale = 1.0f;
    previous = current;
    current = name;
    engine::SceneManager::current().Load(static_cast<int>(name));
}
