#pragma once
// BlockerHolder: keeps a scene's BlockerController (the one published in BlockerController::main)
// for as long as the scene lives, made over the scene's blocker layer.

#include <memory>

#include "engine/core/behaviour.h"
#include "game/ui/blocker_controller.h"

class BlockerWindow;

class BlockerHolder : public engine::Behaviour {
    ENGINE_COMPONENT(BlockerHolder)
public:
    BlockerHolder() = default;
    // A copy holds nothing: one blocker controller serves one layer.
    BlockerHolder(const BlockerHolder& other) : engine::Behaviour(other) {}

    void Begin(BlockerWindow& layer) { blockerController = std::make_unique<BlockerController>(layer); }

    std::unique_ptr<BlockerController> blockerController;

protected:
    void OnDestroy() override { blockerController.reset(); }
};
