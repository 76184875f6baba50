#include "game/stage/cell/enemy.h"

#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace Stage::Cell {

void Enemy::Add(std::optional<std::vector<Action>>& list, Action action) {
    if (!list) {
        list.emplace();
        list->reserve(1);
    }
    list->push_back(std::move(action));
}

void Enemy::InvokeEvent(const std::optional<std::vector<Action>>& list) {
    if (!list || list->empty()) return;
    engine::Renderer* renderer = Renderer();
    if (!renderer || !renderer->isVisible()) return;
    const int chosen = engine::Random::Range(0, static_cast<int>(list->size()));
    // The action may subscribe or end abilities: call a copy of it.
    const Action action = (*list)[static_cast<std::size_t>(chosen)];
    action();
}

void Enemy::OnCopied(const engine::CloneMap& clones) {
    Creature::OnCopied(clones);
    onRunAway.reset();
    onFollow.reset();
    onLoseTarget.reset();
}

}  // namespace Stage::Cell
