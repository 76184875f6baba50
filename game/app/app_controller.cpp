/*
 * Sets up process-wide state on creation and closes it down on quit.
 */
#include "game/app/app_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "game/app/global_info.h"
#include "game/app/storage.h"

int AppController::RunId() { return Storage::Get(IntCell::RunId); }

void AppController::Awake() {
    engine::Time::fixedDeltaTime = 1.0f / static_cast<float>(GlobalInfo::fps);
    // The run count rises only in OnApplicationQuit, so after a first run that ends abruptly it is
    // still 0 and the next start creates the folders again.
    if (FirstRun()) {
        Storage::CreateStructure();
        Storage::CreatePath({Storage::localCreatures});
        Storage::CreatePath({Storage::onlineCreatures});
    }
    engine::KeepOnSceneLoad(sceneObject());
}

void AppController::OnApplicationQuit() {
    if (abortAllConnections) abortAllConnections();
    else engine::WebRequest::AbortAll();
    Storage::Increment(IntCell::RunId);
}
