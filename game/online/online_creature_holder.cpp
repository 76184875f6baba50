#include "game/online/online_creature_holder.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/math_utils.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/ui_look.h"

namespace MainMenu {

namespace {
constexpr float previewHeight = 220;
constexpr float baseBone = 70;
}  // namespace

void OnlineCreatureHolder::Begin(Common::Pagination::Pagination<void, void>&, const std::any& value) {
    data = std::any_cast<OnlineCreatureData>(value);
    if (author) author->text = data->author;
    if (status) {
        status->text = data->Damaged() ? "Damaged creature: " + data->problem.substr(0, 80) : std::string();
        status->color = UiTemplates::look().warmButton;
    }
    if (data->save && preview) BuildPreview(*data->save);
}

void OnlineCreatureHolder::BuildPreview(const SaveSlot& save) {
    const Stage::CreatureSave& creature = save.Creature();
    const std::vector<float>& bones = creature.bonesSizes;
    if (bones.empty()) return;
    const engine::Color first = creature.colors.size() > 0 ? static_cast<engine::Color>(creature.colors[0]) : engine::Color{1, 0, 0, 1};
    const engine::Color second = creature.colors.size() > 1 ? static_cast<engine::Color>(creature.colors[1]) : first;
    std::vector<float> sizes;
    float length = 0;
    for (float b : bones) {
        sizes.push_back(baseBone * MathUtils::GetSize(b));
        length += sizes.back() * 0.7f;
    }
    // Head at the top; the chain is scaled to fit the preview.
    const float scale = std::min(1.0f, previewHeight / std::max(length, 1.0f));
    float y = length * scale / 2;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const float size = sizes[i] * scale;
        UiTemplates::RoundedImage& rim = UiTemplates::Rounded(*preview, "Bone Rim", {size + 8, size + 8}, second, (size + 8) / 2);
        rim.raycastTarget = false;
        rim.sceneObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y - size * 0.35f});
        UiTemplates::RoundedImage& disc = UiTemplates::Rounded(rim.transform(), "Bone", {size, size}, first, size / 2);
        disc.raycastTarget = false;
        y -= size * 0.7f;
    }
}

}  // namespace MainMenu
