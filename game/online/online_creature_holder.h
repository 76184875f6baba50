#pragma once
// OnlineCreatureHolder: one shared creature in the online list: its author and the built 3D
// preview of its body, as the local list shows its creatures; for a creature that cannot be
// built (its record is damaged, or the builder refuses it), "Damaged creature" with the reason
// and no preview.

#include <any>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/menu/creature_holder.h"
#include "game/online/online_creature_data.h"

namespace engine {
class Text;
}

namespace MainMenu {

class OnlineCreatureHolder : public CreatureHolder {
    ENGINE_COMPONENT(OnlineCreatureHolder)
public:
    static constexpr const char* damagedPrefix = "Damaged creature: ";

    void Begin(Common::Pagination::Pagination<void, void>& holder, const std::any& data) override;
    // Why the creature is shown as damaged; empty when it is not.
    const std::string& Problem() const { return problem_; }

public:
    engine::Ref<engine::Text> author, status;
    std::optional<OnlineCreatureData> data;

private:
    void ShowProblem(std::string problem);

    std::string problem_;
};

}  // namespace MainMenu
