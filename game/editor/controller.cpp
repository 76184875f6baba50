#include "game/editor/controller.h"

#include <cassert>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/app/graphic_quality_level.h"
#include "game/app/layer.h"
#include "game/app/scene.h"
#include "game/creature/body_builder.h"
#include "game/creature/cell_creature_save.h"
#include "game/creature/creature_build_error.h"
#include "game/creature/creature_builder.h"
#include "game/creature/skinned_collider_builder.h"
#include "game/creature/texture_builder.h"
#include "game/creature/upgrades_builder.h"
#include "game/data/txt_utils.h"
#include "game/editor/appearance_panel.h"
#include "game/editor/body_builder_ui.h"
#include "game/editor/camera_controller.h"
#include "game/editor/control.h"
#include "game/editor/creature_builder_ui.h"
#include "game/editor/creature_editor_behaviour.h"
#include "game/editor/creature_stage.h"
#include "game/editor/ui.h"
#include "game/editor/upgrade_object.h"
#include "game/stage/cell/ui.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/toast.h"
#include "game/ui/windows_controller.h"

namespace CreatureEditor {

namespace {

std::string SaveText(const Stage::CreatureSave& save) {
    return TxtUtils::Serialize(dynamic_cast<const Stage::Cell::CreatureSave&>(save));
}

// "a, b and c"
std::string JoinNames(const std::vector<CreatureBuilder::SkippedUpgrade>& skipped) {
    std::string names;
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        if (i > 0) names += i + 1 == skipped.size() ? " and " : ", ";
        names += skipped[i].id;
    }
    return names;
}

}  // namespace

Controller::Controller() = default;
Controller::Controller(const Controller& other)
    : engine::Behaviour(other), cameraController(other.cameraController), stock(other.stock), ui(other.ui) {}
Controller::~Controller() {
    // The control's actions hold previews and probes of the scene: they go first.
    control.reset();
}

// --- beginning ---

void Controller::Begin(CreatureStage& stage) {
    if (cameraController) {
        cameraController->RotateAround();
        cameraController->SwitchTo2D();
    }
    dna = GlobalInfo::stage().DNA().GetAmount(GlobalData::Level());
    control = std::make_unique<Control>(*this);
    creatureStage = &stage;
    stage.Begin();
    const bool fromFile = nextSlot.has_value();
    if (fromFile) {
        saveSlot = std::move(*nextSlot);
        nextSlot.reset();
    } else {
        saveSlot = SaveSlot::Current();
    }
    BuildCreature();
    // A creature opened from a file is not among the player's creatures until it is saved.
    if (fromFile) savedText.clear();
    control->Begin();
    if (ui) ui->Begin(*this);
}

void Controller::BuildCreature() {
    assert(creatureStage && creatureStage->creatureStock && "the creature stage has no stock");
    const int budget = dna;
    behaviour = std::make_unique<CreatureEditorBehaviour>(*this, true);
    savedText = SaveText(saveSlot.Creature());
    GraphicQualityLevel::SetDifference(1);
    try {
        creatureBuilder = std::make_unique<CreatureBuilder>(saveSlot.Creature(), *creatureStage->creatureStock, *behaviour);
    } catch (const CreatureBuildError& error) {
        // A stored creature the editor could not have made: the player starts afresh, and the
        // file stays as it is until the new creature is saved over it.
        engine::Log::Warning(std::string("the creature cannot be edited: ") + error.what());
        Toast::Show("This creature cannot be opened; a new one was started");
        upgradesInfo.clear();
        dna = budget;
        saveSlot = SaveSlot();
        GraphicQualityLevel::SetDifference(1);
        creatureBuilder = std::make_unique<CreatureBuilder>(saveSlot.Creature(), *creatureStage->creatureStock, *behaviour);
    }
    behaviour->startPhase = false;
    // What the builder left out is not shown and so not edited: the creature edited is the
    // checked copy, and saving writes it without those upgrades.
    if (!creatureBuilder->skippedUpgrades.empty())
        Toast::Show("Left out of this creature: " + JoinNames(creatureBuilder->skippedUpgrades));
    history.Reset(CurrentState());
}

// --- DNA ---

void Controller::SetDNA(int value) {
    dna = value;
    if (ui && ui->creatureBuilderUI) ui->creatureBuilderUI->UpdateDNA();
}

void Controller::Pay(int value) { SetDNA(dna - value); }

bool Controller::TryPay(int value) {
    if (dna < value) return false;
    Pay(value);
    return true;
}

void Controller::Pay(const UpgradeInfo& upgradeInfo, bool added) { upgradeInfo.Pay(*this, added); }
void Controller::Refund(const UpgradeInfo& upgradeInfo, bool removed) { upgradeInfo.Refund(*this, removed); }

int Controller::GetUpgradeLevelCost(const UpgradeInfo& upgradeInfo, const Stage::Cell::UpgradeSave& upgradeSave) {
    return upgradeInfo.schema->changeableLevel ? upgradeSave.level * levelCost : 0;
}

void Controller::OnRemoveUpgrade(const UpgradeInfo& upgradeInfo, const Stage::Cell::UpgradeSave& upgradeSave) {
    if (upgradeInfo.schema->changeableLevel) Refund(upgradeSave.level * levelCost);
    RemoveUpgradeInfo(upgradeInfo);
}

// --- upgrade types ---

std::shared_ptr<UpgradeInfo> Controller::GetUpgradeInfo(std::string_view upgradeId) const {
    if (!creatureStage) return nullptr;
    auto it = creatureStage->upgradesInfo.find(upgradeId);
    return it == creatureStage->upgradesInfo.end() ? nullptr : it->second;
}

bool Controller::TryAddUpgradeInfo(std::string_view upgradeId) { return TryAddUpgradeInfo(GetUpgradeInfo(upgradeId)); }

bool Controller::TryAddUpgradeInfo(const std::shared_ptr<UpgradeInfo>& upgradeInfo) {
    if (!upgradeInfo) return false;
    upgradesInfo.emplace(upgradeInfo->Id(), upgradeInfo);
    return true;
}

void Controller::RemoveUpgradeInfo(const UpgradeInfo& upgradeInfo) {
    auto it = upgradesInfo.find(upgradeInfo.Id());
    if (it != upgradesInfo.end()) upgradesInfo.erase(it);
}

bool Controller::IsBodyPartValid(const UpgradeInfo& upgradeInfo) const {
    const BodyPart part = upgradeInfo.schema->bodyPart;
    if (part == BodyPart::Default) return true;
    for (const auto& [id, info] : upgradesInfo)
        if (info->schema->bodyPart == part && id != upgradeInfo.Id()) return false;
    return true;
}

bool Controller::IsAbilityValid(const UpgradeInfo& upgradeInfo) const {
    if (upgradeInfo.schema->improvement != Improvement::Ability || upgradesInfo.contains(upgradeInfo.Id())) return true;
    int abilities = 0;
    for (const auto& [id, info] : upgradesInfo) abilities += info->schema->improvement == Improvement::Ability;
    return abilities < Stage::Cell::UI::abilityButtonsAmount;
}

bool Controller::HasUpgrade(std::string_view upgradeId) const {
    return creatureBuilder && creatureBuilder->creatureSave.HasUpgrade(upgradeId);
}

Stage::CreatureSave& Controller::CreatureSave() const {
    assert(creatureBuilder && "the editor has not begun");
    return creatureBuilder->creatureSave;
}

// --- saving and leaving ---

void Controller::Save() {
    assert(GlobalData::playerCreature && "no creature is open");
    // The builder may show a checked copy of the slot's creature: that copy is what is saved.
    Stage::CreatureSave& edited = CreatureSave();
    if (&edited != &saveSlot.Creature()) saveSlot.stages.cell = dynamic_cast<Stage::Cell::CreatureSave&>(edited);
    GlobalData::playerCreature->Save(saveSlot);
    savedText = SaveText(edited);
}

void Controller::PrepareToLoadScene() {
    Save();
    Toast::Show("Loading...");
}

bool Controller::HasUnsavedChanges() const { return creatureBuilder && SaveText(CreatureSave()) != savedText; }

void Controller::Leave() {
    if (!ui || !ui->windowsController) return;
    WindowsController& windows = *ui->windowsController;
    // A popup on top (a size panel, a palette, a dialog) closes first; the phase's own windows
    // stay.
    if (::Window* top = windows.LastWindow(); top && top->Popup()) {
        windows.TryCloseLastOne();
        return;
    }
    if (control && control->IsChangingUpgrade()) return;
    if (!HasUnsavedChanges()) {
        Scene::Load(SceneName::Menu);
        return;
    }
    ConfirmDialog::Show(windows, "Leave without saving your changes?", [] { Scene::Load(SceneName::Menu); });
}

// --- undo ---

EditHistory::State Controller::CurrentState() const { return {SaveText(CreatureSave()), dna}; }

void Controller::RecordEdit() {
    if (creatureBuilder) history.Record(CurrentState());
}

bool Controller::CanUndo() const { return history.CanUndo() && !(control && control->IsChangingUpgrade()); }
bool Controller::CanRedo() const { return history.CanRedo() && !(control && control->IsChangingUpgrade()); }

bool Controller::Undo() { return Step(&EditHistory::Undo); }
bool Controller::Redo() { return Step(&EditHistory::Redo); }

bool Controller::Step(const EditHistory::State* (EditHistory::*move)()) {
    if (!creatureBuilder || (control && control->IsChangingUpgrade())) return false;
    // An edit not recorded yet (a size panel still open) is recorded first, so that undo takes
    // it back rather than skipping over it.
    if (ui && ui->creatureBuilderUI) ui->creatureBuilderUI->CloseUpgradePanels();
    RecordEdit();
    const EditHistory::State* state = (history.*move)();
    if (!state) return false;
    ApplyState(*state);
    return true;
}

void Controller::ApplyState(const EditHistory::State& state) {
    auto& save = dynamic_cast<Stage::Cell::CreatureSave&>(CreatureSave());
    const std::vector<float> sizes = save.bonesSizes;
    save = TxtUtils::Deserialize<Stage::Cell::CreatureSave>(state.text);
    dna = state.dna;
    Rebuild(save.bonesSizes != sizes);
}

void Controller::Rebuild(bool bodyChanged) {
    CreatureBuilder& builder = *creatureBuilder;
    BodyBuilder& body = *builder.bodyBuilder;
    if (static_cast<int>(body.bones.size()) != builder.creatureSave.bonesAmount) {
        // A new model for the body id, shaped: the old one goes with every upgrade object on it.
        body.ChangeBodySize([](Stage::CreatureSave&) {});
    } else {
        // The same model: the parts come off and the bones take their saved sizes again.
        std::vector<engine::SceneObject*> parts;
        for (engine::Transform* child : body.upgradesBone->children()) parts.push_back(&child->sceneObject());
        for (engine::SceneObject* part : parts) engine::DestroyImmediate(*part);
        body.UpdateBody();
    }
    upgradesInfo.clear();
    for (const auto& upgrade : builder.creatureSave.Upgrades()) builder.upgradesBuilder->CreateUpgrades(upgrade);
    // One repaint for the body's base mask and the saved pattern and colours.
    builder.textureBuilder->textures[0] = builder.body.texture;
    builder.textureBuilder->SetTexture(builder.creatureSave.texture);
    if (ui && ui->IsCreatureBuilding()) {
        if (bodyChanged || !builder.skinnedColliderBuilder || builder.skinnedColliderBuilder->transform != builder.model)
            bodyColliderOutdated = true;
        builder.Model().sceneObject().SetLayer(Layer::Number::body);
        if (ui->creatureBuilderUI && ui->creatureBuilderUI->appearancePanel) ui->creatureBuilderUI->appearancePanel->Refresh();
    } else if (ui && ui->bodyBuilderUI) {
        // The handles and arrows follow the new model.
        ui->bodyBuilderUI->Refresh();
    }
    SetDNA(dna);
}

void Controller::UpdateBodyCollider() {
    if (bodyColliderOutdated) BakeBodyCollider();
}

void Controller::BakeBodyCollider() {
    if (!creatureBuilder) return;
    creatureBuilder->CreateCollider();
    bodyColliderOutdated = false;
}

// --- each frame ---

void Controller::Update() {
    if (!control) return;
    control->Update();
    const bool ctrl = engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl);
    const bool shift = engine::Input::GetKey(engine::KeyCode::LeftShift) || engine::Input::GetKey(engine::KeyCode::RightShift);
    if (ctrl && engine::Input::GetKeyDown(engine::KeyCode::Z)) {
        if (shift) Redo();
        else Undo();
    } else if (ctrl && engine::Input::GetKeyDown(engine::KeyCode::Y)) {
        Redo();
    } else if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        Leave();
    }
    // Every edit ends with a release of the left button (a drop, a slider let go, a swatch or a
    // button clicked): that is when a changed creature becomes a step of the history.
    if (engine::Input::GetMouseButtonUp(engine::MouseButton::Left) && !control->IsChangingUpgrade()) RecordEdit();
}

}  // namespace CreatureEditor
