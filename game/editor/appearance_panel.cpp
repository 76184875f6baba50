/*
 * Connects colour and texture picks to the creature being edited. Begin fills the colour slots and
 * makes the texture list; a pick then changes the texture builder and records an edit with the
 * controller. Undo can replace that builder, so each pick goes through CurrentTextureBuilder
 * rather than relying on the stored pointer.
 */
#include "game/editor/appearance_panel.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/creature/creature_builder.h"
#include "game/creature/texture_builder.h"
#include "game/editor/controller.h"
#include "game/editor/creature_stage.h"
#include "game/editor/ui.h"
#include "game/ui/windows_controller.h"

namespace CreatureEditor {

void AppearancePanel::Begin(CreatureStage& creatureStage, CreatureBuilder& creatureBuilder) {
    if (colorsPicker) colorsPicker->Begin(*this, creatureBuilder.creatureSave.colors);
    textureBuilder = creatureBuilder.textureBuilder.get();
    // Only the list is made once: a later Begin still refreshes the colours and the builder above,
    // then stops here.
    if (texturePicker || !creatureStage.texturePicker) return;
    if (engine::Transform* container = transform().Find("Container/TexturePickerContainer"))
        texturePicker = CategoryPicker::Create(*creatureStage.texturePicker, *container, *this);
}

void AppearancePanel::Refresh() {
    Controller* controller = GetController();
    if (colorsPicker && controller && controller->creatureBuilder)
        colorsPicker->Begin(*this, controller->creatureBuilder->creatureSave.colors);
}

TextureBuilder* AppearancePanel::CurrentTextureBuilder() {
    Controller* controller = GetController();
    // Without a controller or a creature, the builder stored earlier is returned, which may be
    // null.
    if (controller && controller->creatureBuilder) textureBuilder = controller->creatureBuilder->textureBuilder.get();
    return textureBuilder;
}

void AppearancePanel::OnPickItem(CategoryPicker&, const CategoryPicker::Item& item) {
    TextureBuilder* builder = CurrentTextureBuilder();
    // With 12 textures, id 11 passes and 12 is dropped with no edit recorded.
    if (!builder || item.Id() >= static_cast<int>(builder->allTextures.size())) return;
    builder->SetTexture(item.Id());
    if (Controller* controller = GetController()) controller->RecordEdit();
}

void AppearancePanel::OnPickColor(ColorPicker& colorPicker, engine::Color color) {
    TextureBuilder* builder = CurrentTextureBuilder();
    if (!builder) return;
    builder->SetColor(colorPicker.id, engine::Color32(color));
    if (Controller* controller = GetController()) controller->RecordEdit();
}

WindowsController* AppearancePanel::GetWindowsController() const {
    // The panel's own windows controller wins; the editor's is the fallback, and the result is
    // null when neither exists.
    if (windowsController) return windowsController;
    Controller* controller = GetController();
    return controller && controller->ui ? controller->ui->windowsController.get() : nullptr;
}

}  // namespace CreatureEditor
