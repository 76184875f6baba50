#pragma once
// UpgradeInformation: the small window that names the upgrade being dragged and what placing
// it costs.

#include "engine/core/ref.h"
#include "game/editor/window.h"

namespace engine {
class Text;
}

namespace CreatureEditor {

class UpgradeInfo;

class UpgradeInformation : public Window {
    ENGINE_COMPONENT(UpgradeInformation)
    Attribute Attributes() const override { return Attribute::NonCancellable; }
    // `cost` is the schema's dna, or 0 for a one-time purchase the creature already has.
    void Begin(const UpgradeInfo& upgradeInfo);

    engine::Ref<engine::Text> id, cost;
};

}  // namespace CreatureEditor
