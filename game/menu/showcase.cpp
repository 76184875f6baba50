#include "game/menu/showcase.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/app/graphic_quality_level.h"
#include "game/creature/creature_helper.h"
#include "game/creature/stage_stock.h"

namespace MainMenu {

void Showcase::Show(bool value) {
    if (value && !built_) Build();
    for (engine::Ref<engine::Transform>& placement : placements)
        if (placement) placement->sceneObject().SetActive(value);
}

void Showcase::Build() {
    built_ = true;
    if (!stageStock) return;
    for (std::size_t i = 0; i < creatures.size() && i < placements.size(); ++i) {
        if (!placements[i]) continue;
        try {
            SaveSlot slot = CreatureHelper::LoadBuildInSlot(creatures[i]);
            CreatureBuilder builder(slot.Creature(), *stageStock, behaviour_);
            builder.Model().SetParent(placements[i].get(), false);
            builder.Rotate();
            models_.push_back({&builder.Model(), builder.Model().rotation()});
        } catch (const std::exception& e) {
            // Decoration only: the menu works without it.
            engine::Log::Warning("the menu's showcase creature " + creatures[i] + " cannot be shown: " + e.what());
        }
    }
    Update();
}

void Showcase::Update() {
    const double phase = engine::Time::realtimeSinceStartup * 2 * std::numbers::pi / swaySeconds;
    for (std::size_t i = 0; i < models_.size(); ++i) {
        if (!models_[i].model) continue;
        // Each sways half a period after the one before, turning about the screen's vertical
        // on top of the display rotation (head up, back to the viewer).
        const float angle = swayDegrees * static_cast<float>(std::sin(phase + static_cast<double>(i) * std::numbers::pi));
        models_[i].model->SetRotation(engine::Quaternion::Euler(0, angle, 0) * models_[i].display);
    }
}

}  // namespace MainMenu
