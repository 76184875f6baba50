/*
 * Keeps the cell stage populated: it builds one template per creature type, then copies randomly
 * drawn templates into play until the limit is reached, waiting longer the more enemies are alive.
 * Begin must come first, since it fills `creatures` with the templates; RunUpdate then steps the
 * living `enemies` and adds new ones, and leaving the trigger sphere removes them. Slot 0 of
 * `creatures` is the bacterium and the rest run in groups of rising size, an order that both the
 * random draw and the level change rely on.
 */
#include "game/stage/cell/creatures_controller.h"

#include <algorithm>
#include <cassert>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/app/graphic_quality_level.h"
#include "game/app/random_utils.h"
#include "game/creature/builded_creatures.h"
#include "game/creature/cell_stage_progress.h"
#include "game/creature/creature_helper.h"
#include "game/creature/stage_info.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creature_template.h"
#include "game/stage/cell/enemy.h"
#include "game/stage/cell/environment/interactive_object.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

namespace {
// The built-in bacterium's id; the number of the type goes in.
constexpr const char* bacteriaId = "bacteria_0";
// The quality offset that asks for the lower graphics quality for the next build.
constexpr int lowerQuality = -1;
// Templates replaced after a won level.
constexpr int replacedTypes = 2;

Stage::Cell::StageProgress& CellProgress() {
    auto* progress = GlobalData::GetStageProgress<Stage::Cell::StageProgress>();
    assert(progress && "the creature has no cell-stage progress");
    return *progress;
}

// The collider may sit on a child part, so the object of its rigidbody is tried first, then the
// collider's own object and each ancestor up to the root. Null means no enemy owns it.
Enemy* EnemyOf(const engine::Collider& collider) {
    if (engine::Rigidbody* body = collider.attachedRigidbody())
        if (auto* enemy = body->sceneObject().GetComponent<Enemy>()) return enemy;
    for (const engine::Transform* node = &collider.transform(); node; node = node->parent())
        if (auto* enemy = node->sceneObject().GetComponent<Enemy>()) return enemy;
    return nullptr;
}
}  // namespace

// Also the length of `creatures`: 2 kinds per level and 3 size variations make 6 slots besides the
// bacteria.
int CreaturesController::CreaturesTypesAmount() { return GlobalInfo::stage().creaturesPerLevel() * sizeVariations + bacteriasTypes; }

// --- start ---

void CreaturesController::Begin(const BuildCreatureData& data) {
    auto* area = GetComponent<engine::SphereCollider>();
    // Only a sphere created here is made a trigger; one already on the object keeps its own
    // setting and just gets the new radius.
    if (!area) {
        area = &sceneObject().AddComponent<engine::SphereCollider>();
        area->SetIsTrigger(true);
    }
    area->SetRadius(distance + rangeMargin);
    buildCreatureData = data;
    // Falls in a straight line with progress: the full first-level value at 0, half of it at 0.5
    // and none at 1.
    bacteriaProbability = (1 - CellProgress().Progress()) * firstLevelBacteriaProbability;
    enemies.reserve(maxAmountOfEnemies);
    PrepareCreatures();
}

void CreaturesController::PrepareCreatures() {
    creatures.assign(static_cast<std::size_t>(CreaturesTypesAmount()), nullptr);
    GraphicQualityLevel::SetDifference(lowerQuality);
    const auto bacteria = CreatureHelper::LoadBuildInCreature<Stage::Cell::CreatureSave>(bacteriaId);
    creatures[0] = &PrepareCreature(bacteria, bacteriaSize);
    const auto& current = CellProgress().creaturesInfo.current;
    // A short queue leaves the remaining slots null, which CreateEnemy skips; entries beyond the
    // last slot are not built.
    const int kinds = std::min(static_cast<int>(current.size()), CreaturesTypesAmount() - bacteriasTypes);
    const int perLevel = GlobalInfo::stage().creaturesPerLevel();
    for (int i = 0; i < kinds; ++i) {
        if (i == 0) GraphicQualityLevel::SetDifference(lowerQuality);
        // Integer division forms the size groups: with 2 kinds per level, entries 0 and 1 get
        // smallestCreature, and entries 2 and 3 one size more.
        creatures[static_cast<std::size_t>(i + 1)] = &PrepareCreature(current[static_cast<std::size_t>(i)]->save, i / perLevel + smallestCreature);
    }
}

// The result serves only as a template: it is not entered in `enemies`, and AddCreature begins its
// copies instead. A save of another type makes the reference cast throw std::bad_cast.
engine::SceneObject& CreaturesController::PrepareCreature(const Stage::CreatureSave& creatureSave, int size) {
    // The builder may adjust the save it is given; the queue's entry stays as it was.
    Stage::Cell::CreatureSave save = dynamic_cast<const Stage::Cell::CreatureSave&>(creatureSave);
    Enemy& enemy = BuildedCreatures::main->CreateEnemyCreature<Enemy, Stage::Cell::CreatureTemplate>(*buildCreatureData, save);
    enemy.SetSize(size);
    if (buildCreatureData->creatureSensor) enemy.CreateSensor(*buildCreatureData->creatureSensor);
    return enemy.sceneObject();
}

// --- per frame ---

void CreaturesController::RunUpdate() {
    UpdateEnemies();
    if (amountOfEnemies >= maxAmountOfEnemies) return;
    if (engine::Time::timeSinceLevelLoad < newCreation) return;
    CreateEnemy();
}

void CreaturesController::UpdateEnemies() {
    // True on one call in every updatesPeriod; with a period of 3, that is the call that finds the
    // counter at 2.
    const bool runAll = updatesAmount == updatesPeriod - 1;
    updatesAmount = (updatesAmount + 1) % updatesPeriod;
    // By index: an enemy that dies during its step leaves the list.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Enemy* enemy = enemies[i].get();
        if (enemy) enemy->RunUpdate(runAll);
    }
}

int CreaturesController::DrawTemplateIndex() const {
    const float r = RandomUtils::Value();
    const float q = RandomUtils::Value();
    if (r < bacteriaProbability) return static_cast<int>(q);
    const int perLevel = GlobalInfo::stage().creaturesPerLevel();
    // Squaring q favours the small groups: q = 0.5 adds only a quarter of the span, not half.
    const int group = static_cast<int>(dangerousEnemiesProbability + q * q * static_cast<float>(sizeVariations - 1));
    return bacteriasTypes + perLevel * group + engine::Random::Range(0, perLevel);
}

void CreaturesController::CreateEnemy() {
    // A population that has not begun has no templates to copy.
    if (creatures.empty()) return;
    const auto index = static_cast<std::size_t>(DrawTemplateIndex());
    assert(index < creatures.size() && "a template index outside the population's types");
    // An empty slot adds nothing and leaves newCreation as it was, so the next RunUpdate draws
    // again without a wait.
    if (const engine::Ref<engine::SceneObject>& chosen = creatures[index]) AddCreature(*chosen, GetRandomPosition());
}

Enemy& CreaturesController::AddCreature(const engine::SceneObject& creatureTemplate, engine::Vector3 position) {
    engine::SceneObject& copy = engine::Instantiate(creatureTemplate);
    Enemy* enemy = copy.GetComponent<Enemy>();
    assert(enemy && "a creature template without its enemy");
    enemy->Begin(position);
    enemies.emplace_back(enemy);
    amountOfEnemies = static_cast<int>(enemies.size());
    // The count already includes the new enemy: with 10 alive, the wait is the base time plus 10
    // times the additional one.
    newCreation = engine::Time::timeSinceLevelLoad + timeBetweenEnemyCreation +
                  static_cast<double>(amountOfEnemies) * additionalTimeBetweenEnemyCreation;
    return *enemy;
}

// --- removing ---

void CreaturesController::RemoveCreature(Enemy& enemy) {
    // References whose enemy is already gone are swept out too, so the count is corrected along
    // the way.
    std::erase_if(enemies, [&](const engine::Ref<Enemy>& e) { return e.get() == &enemy || !e; });
    amountOfEnemies = static_cast<int>(enemies.size());
}

void CreaturesController::DeleteCreature(Enemy& enemy) {
    RemoveCreature(enemy);
    engine::Destroy(enemy.sceneObject());
}

void CreaturesController::DeleteAllCreatures() {
    while (!enemies.empty()) {
        // Held as a copy, because DeleteCreature erases the list entry that back() refers to. That
        // erasure is also what lets the loop end.
        engine::Ref<Enemy> last = enemies.back();
        if (last) DeleteCreature(*last);
        else enemies.pop_back();
    }
    amountOfEnemies = 0;
}

void CreaturesController::OnTriggerExit(engine::Collider& other) {
    if (Enemy* enemy = EnemyOf(other)) {
        DeleteCreature(*enemy);
        return;
    }
    engine::Rigidbody* body = other.attachedRigidbody();
    // With a rigidbody, the body's whole object is meant, not just the part that carries the
    // collider.
    engine::SceneObject& object = body ? body->sceneObject() : other.sceneObject();
    // The player never leaves its own area; a stray report about it must not remove it.
    if (controller && controller->player && &object == &controller->player->sceneObject()) return;
    // The map's objects leave through their own spawners' range, which counts them out (and
    // keeps the pooled sea currents); destroying one here would leave its spawner full.
    if (object.GetComponent<InteractiveObject>()) return;
    engine::Destroy(object);
}

// --- targets ---

void CreaturesController::LoseTarget(Food& target) {
    // Enemies after another target are left alone.
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (Enemy* enemy = enemies[i].get(); enemy && enemy->HasTarget(target)) enemy->LoseTarget();
}

void CreaturesController::UpdateTarget(Food& target) {
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (Enemy* enemy = enemies[i].get(); enemy && enemy->HasTarget(target)) enemy->UpdateTarget(target);
}

// --- levels ---

void CreaturesController::AddNewCreatureType() {
    // Changes are made on a copy that replaces `creatures` at the end. Enemies already in play are
    // separate copies and keep their size.
    std::vector<engine::Ref<engine::SceneObject>> list = creatures;
    auto set = CellProgress().creaturesInfo.CurrentToSimpleSet();
    for (int k = 0; k < replacedTypes; ++k) {
        if (list[1]) engine::Destroy(*list[1]);
        // Slot 0, the bacterium, stays. Each round removes one template and appends one, so the
        // length does not change.
        list.erase(list.begin() + 1);
        list.emplace_back(&PrepareCreature(set.RemoveLast()->save, biggestCreature - 1));
    }
    // After the shift, slots 1 and 2 hold the templates that were in 3 and 4; these are replaced
    // as well.
    for (int i = 0; i < replacedTypes; ++i) {
        GraphicQualityLevel::SetDifference(lowerQuality);
        auto& slot = list[static_cast<std::size_t>(i + 1)];
        if (slot) engine::Destroy(*slot);
        slot = &PrepareCreature(set.RemoveFirst()->save, smallestCreature);
    }
    for (auto& kind : list) {
        if (!kind) continue;
        Enemy* enemy = kind->GetComponent<Enemy>();
        // Size 1 becomes 0 and size 0 becomes -1, while templates already below 0 stay as they
        // are.
        if (enemy && enemy->size >= 0) enemy->DecreaseSize();
    }
    creatures = std::move(list);
}

}  // namespace Stage::Cell
