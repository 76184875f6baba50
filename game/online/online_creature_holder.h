#pragma once
// OnlineCreatureHolder: one shared creature in the online list: its author and a preview of
// its body (the bones as soft discs in the creature's first colour, sized by their size levels,
// with a rim in its second colour), or, for a creature that cannot be built, "Damaged creature"
// with the reason.

#include <any>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/online/online_creature_data.h"
#include "game/ui/pagination/pagination_item.h"

namespace engine {
class Text;
class Transform;
}

namespace MainMenu {

class OnlineCreatureHolder : public Common::Pagination::PaginationItem {
    ENGINE_COMPONENT(OnlineCreatureHolder)
public:
    void Begin(Common::Pagination::Pagination<void, void>& holder, const std::any& data) override;

public:
    engine::Ref<engine::Text> author, status;
    // Where the preview is drawn.
    engine::Ref<engine::Transform> preview;
    std::optional<OnlineCreatureData> data;

private:
    void BuildPreview(const SaveSlot& save);
};

}  // namespace MainMenu
