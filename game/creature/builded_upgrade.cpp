/*
 * Ties a saved upgrade to its catalogue entry and walks its built instances. Object::ForEach fixes
 * the order of copy, then twin, and the other walks are built on it.
 */
#include "game/creature/builded_upgrade.h"

#include "engine/animation/animation_player.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/stage_stock.h"

engine::AnimationPlayer* BuildedUpgrade::Data::Animation() const {
    if (!transform || transform->childCount() == 0) return nullptr;
    return transform->GetChild(0).sceneObject().GetComponent<engine::AnimationPlayer>();
}

void BuildedUpgrade::Object::ForEach(const ObjectAction& action) {
    action(first, false);
    if (second) action(*second, true);
}

BuildedUpgrade::BuildedUpgrade(const Stage::StageStock& stock, std::shared_ptr<Stage::UpgradeSave> save_) : save(std::move(save_)) {
    // The parameter has been moved from, so the id is read from the member; the save must not be
    // null.
    auto it = stock.upgrades.find(save->id);
    if (it == stock.upgrades.end()) throw CatalogueError("the stage's catalogue has no upgrade '" + save->id + "'");
    schema = it->second;
}

void BuildedUpgrade::ForEachObject(const ObjectAction& action) {
    for (Object& object : objects) object.ForEach(action);
}

std::vector<engine::Transform*> BuildedUpgrade::GetTransformList() {
    std::vector<engine::Transform*> list;
    // Room for a twin per copy is the upper bound: 3 copies with one twin fill 4 of 6 places.
    list.reserve(objects.size() * 2);
    ForEachObject([&list](Data& data, bool) { list.push_back(data.transform.get()); });
    return list;
}
