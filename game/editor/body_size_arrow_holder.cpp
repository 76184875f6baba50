/*
 * Shows, hides and places two arrows at equal distances on either side of zero along z.
 */
#include "game/editor/body_size_arrow_holder.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/creature/global_creature_data.h"

namespace CreatureEditor {

float BodySizeArrowHolder::Distance(int bodyId) {
    assert(bodyId >= GlobalCreatureData::minBodyId && bodyId < GlobalCreatureData::maxBodyId);
    // Half the size goes to each side: size 2 puts the arrows at arrowGap + 1 and its negative.
    // The id indexes the size table, so it must stay within the asserted range.
    return arrowGap + GlobalCreatureData::size[static_cast<std::size_t>(bodyId)] * 0.5f;
}

void BodySizeArrowHolder::Begin(int bodyId) {
    sceneObject().SetActive(true);
    Resize(bodyId);
}

void BodySizeArrowHolder::Resize(int bodyId) {
    const float d = Distance(bodyId);
    if (arrows[0]) arrows[0]->SetPosition({0, 0, d});
    if (arrows[1]) arrows[1]->SetPosition({0, 0, -d});
}

void BodySizeArrowHolder::End() { sceneObject().SetActive(false); }

}  // namespace CreatureEditor
