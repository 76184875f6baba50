/*
 * Sets up the subjects of the contact sheet as live scene objects and describes, cell by cell, how
 * to picture them. The builders of 3D sections share one Studio, which copies subjects from the
 * stock, hands out places far apart, and paints and frames what stands there. A cell carries
 * either a view of the scene or a flat texture, plus an optional pose to be run later, once the
 * copies have started. The Studio is gone when BuildSections returns, so poses capture pointers to
 * scene objects and not to the stock or the Studio.
 */
#include "content/contact_sheet_scenes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/models/body_models.h"
#include "content/models/body_shape.h"
#include "content/models/upgrade_models.h"
#include "content/style/materials.h"
#include "content/style/palette.h"
#include "content/templates/environment_templates.h"
#include "content/templates/stage_templates.h"
#include "content/templates/stock.h"
#include "content/templates/template_kit.h"
#include "content/templates/upgrade_templates.h"
#include "content/textures/backgrounds.h"
#include "content/textures/body_masks.h"
#include "content/textures/mask_image.h"
#include "content/textures/texture_library.h"
#include "engine/animation/animation_player.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace content::contact_sheet {

using namespace engine;

namespace {

// Colour pairs that show the patterns off (primary, secondary).
constexpr std::array<std::pair<Color, Color>, 12> kColourPairs{{
    {{0.22f, 0.68f, 0.78f}, {0.98f, 0.78f, 0.36f}},
    {{0.9f, 0.35f, 0.45f}, {1.0f, 0.86f, 0.62f}},
    {{0.45f, 0.3f, 0.82f}, {0.4f, 0.95f, 0.85f}},
    {{0.22f, 0.58f, 0.3f}, {0.96f, 0.9f, 0.42f}},
    {{0.96f, 0.56f, 0.2f}, {0.32f, 0.14f, 0.36f}},
    {{0.88f, 0.9f, 0.94f}, {0.22f, 0.42f, 0.86f}},
    {{0.62f, 0.14f, 0.22f}, {0.98f, 0.62f, 0.56f}},
    {{0.14f, 0.34f, 0.62f}, {0.96f, 0.95f, 0.84f}},
    {{1.0f, 0.8f, 0.3f}, {0.55f, 0.2f, 0.1f}},
    {{0.52f, 0.86f, 0.46f}, {0.18f, 0.3f, 0.26f}},
    {{0.96f, 0.46f, 0.72f}, {0.34f, 0.2f, 0.56f}},
    {{0.3f, 0.8f, 0.96f}, {0.1f, 0.2f, 0.42f}},
}};

const Color kDarkWater(0.035f, 0.09f, 0.13f, 1);
// Slanted views, 40 and 48 degrees down, so that a subject's height shows as well as its outline.
const Vector3 kPartView(40, 235, 0);
const Vector3 kObjectView(48, 205, 0);

// Maps a signed size to a scale that stays above zero: 0 gives 1, 0.5 gives 1.5 and -0.5 gives 1 /
// 1.5, about 0.67. Opposite sizes are reciprocal, so growing and shrinking by the same amount look
// equally strong.
float GetSize(float v) { return v >= 0 ? 1 + v : 1 / (1 - v); }

// Shared workshop of the section builders. It owns the stock that the copies come from and the
// counter that keeps subjects apart; what it makes belongs to the scene and outlives it.
class Studio {
public:
    Studio() : stock_(std::make_unique<Stock>()) {}

    const Stock& stock() const { return *stock_; }

    // Places run in rows of 24, 120 apart: slot 25 lies at (120, 0, 120). All subjects stand in
    // one scene at the same time, so the spacing is what keeps neighbours out of a picture. It
    // must stay well above the widest things shown, such as the 48 wide water of the glimpses.
    Vector3 NextSlot() {
        const int k = slot_++;
        return Vector3(static_cast<float>(k % 24) * 120.0f, 0, static_cast<float>(k / 24) * 120.0f);
    }

    // A copy of a template at the scene root, at `at`.
    SceneObject& Copy(const SceneObject& original, Vector3 at) {
        SceneObject& copy = Instantiate(original);
        copy.transform().SetPosition(at);
        return copy;
    }

    // A square of an episode's ocean under a subject, as far below it as in the stage.
    void Ground(Vector3 at, int episode, float size) {
        // The material is copied because scale and offset differ from square to square; setting
        // them on the shared one would change the other grounds too. The scale is the number of
        // repeats across the square, so the pattern keeps the stage's size whatever the square
        // measures. The offset slides the picture by the square's own position in the world.
        auto material = Materials::Background()->Copy();
        material->SetMainTexture(TextureLibrary::Get().Background(episode));
        material->SetMainTextureScale(Vector2::one * (size / StageTemplates::backgroundRepeat));
        material->SetMainTextureOffset(Vector2(at.x, at.z) / StageTemplates::backgroundRepeat);
        SceneObject& ground = SceneObject::Create("Ground");
        ground.transform().SetPosition(at + Vector3(0, -5, 0));
        // The quad stands upright in x and y, so a quarter turn about x lays it flat, and its size
        // is set on x and y, not z.
        ground.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        ground.transform().SetLocalScale(Vector3(size, size, 1));
        Kit::AddMesh(ground, Primitives::Quad(), material);
    }

    // Paints every renderer drawn with the creature body material, as the texture builder does
    // outside the editor: a copy of the material with the painted texture.
    void Paint(SceneObject& subject, int quality, int bodyId, int pattern, Color primary, Color secondary) {
        // Quality and body id pick the base mask and must fit the model being painted, while the
        // pattern is an index into the list for that quality. Renderers are matched by material
        // name, so body-coloured parts hanging on the subject get the same paint. That is why
        // parts have to be placed before this call: one added later would keep the plain material.
        const TextureLibrary& t = TextureLibrary::Get();
        auto texture = PaintMasks(*t.BodyBase(bodyId, quality), *t.Patterns(quality)[static_cast<std::size_t>(pattern)], primary, secondary);
        auto material = Materials::MainBody()->Copy();
        material->SetMainTexture(texture);
        for (Renderer* r : subject.GetComponentsInChildren<Renderer>(true))
            if (r->sharedMaterial() && r->sharedMaterial()->name == Materials::mainBodyName) r->SetSharedMaterial(material);
    }
    // For parts shown without a body: whatever quality the part has, the paint is that of body 1
    // at quality 2 with pattern 0.
    void PaintDefault(SceneObject& subject) { Paint(subject, 2, 1, 0, Palette::previewPrimary, Palette::previewSecondary); }

    // A view that frames every renderer of the subject.
    static View Fit(SceneObject& subject, Vector3 euler, float margin, Color clear, float minSize = 0.3f) {
        // Works on the bounds as they are at the time of the call, before any pose has run, so a
        // subject that grows when posed needs extra room from the caller. With nothing to measure,
        // the view falls back to minSize times the margin.
        Bounds box;
        bool any = false;
        for (Renderer* r : subject.GetComponentsInChildren<Renderer>(true)) {
            const Bounds b = r->bounds();
            // A renderer with no extent has nothing to show, and its lone point could drag the box
            // away from the subject.
            if (b.extents.x == 0 && b.extents.y == 0 && b.extents.z == 0) continue;
            if (!any) box = b; else box.Encapsulate(b);
            any = true;
        }
        const Quaternion rotation = Quaternion::Euler(euler);
        const Vector3 right = rotation * Vector3::right, up = rotation * Vector3::up;
        float half = minSize;
        // The three bits of c choose the sign on each axis, which gives the eight corners. Each is
        // projected on the camera's right and up axes, and the largest distance becomes half the
        // side of the square view. A box with extents (1, 0, 2) seen from straight above gives 2,
        // and a margin of 1.25 makes that 2.5.
        for (int c = 0; c < 8; ++c) {
            const Vector3 corner = box.center + Vector3((c & 1) ? box.extents.x : -box.extents.x, (c & 2) ? box.extents.y : -box.extents.y,
                                                        (c & 4) ? box.extents.z : -box.extents.z);
            half = std::max({half, std::fabs(Vector3::Dot(corner - box.center, right)), std::fabs(Vector3::Dot(corner - box.center, up))});
        }
        return View{box.center, half * margin, euler, clear};
    }

    // Glassy shapes that show where a subject's volumes are (dim for switched-off ones).
    void Gizmos(SceneObject& subject) {
        // Culling is off so that the far walls of a volume show through the near ones.
        auto on = Material::Create("Gizmo", RenderKind::Transparent);
        on->cull = CullMode::Off;
        on->SetColor(Color(0.35f, 1.0f, 0.8f, 0.22f));
        auto off = on->Copy();
        off->SetColor(Color(1.0f, 0.65f, 0.3f, 0.18f));
        // The list is complete before the loop hangs new objects under the same subject, so the
        // search does not run over a tree that is changing.
        std::vector<Collider*> colliders;
        subject.GetComponentsInChildren(colliders, true);
        for (Collider* c : colliders) {
            // The shape is a child of the collider's own object, so it follows when a later pose
            // moves that part.
            SceneObject& g = SceneObject::Create("Gizmo", &c->transform());
            auto& r = g.AddComponent<MeshRenderer>();
            // The colour reflects whether the collider is enabled now, at build time; a pose that
            // runs later does not recolour it.
            r.SetSharedMaterial(c->enabled() ? on : off);
            if (auto* s = dynamic_cast<SphereCollider*>(c)) {
                r.mesh = Primitives::Sphere(16, 24);
                g.transform().SetLocalPosition(s->center());
                // The primitive sphere is one unit across, so it is scaled by the diameter. The
                // box below scales a unit cube by its size, while the capsule mesh is built at its
                // final measures and needs no scale.
                g.transform().SetLocalScale(Vector3::one * (2 * s->radius()));
            } else if (auto* k = dynamic_cast<CapsuleCollider*>(c)) {
                r.mesh = Primitives::Capsule(k->height(), k->radius(), 6, 16);
                g.transform().SetLocalPosition(k->center());
            } else if (auto* b = dynamic_cast<BoxCollider*>(c)) {
                r.mesh = Primitives::Cube();
                g.transform().SetLocalPosition(b->center());
                g.transform().SetLocalScale(b->size());
            }
        }
    }

    // Places one copy of an upgrade on a body model built at the origin, the way the upgrades
    // builder does, with its mirror twin when it sits off the midline.
    void Place(SceneObject& model, std::string_view id, Vector3 position, float rotY, bool overBody) {
        // Parts hang on child 0 of the skeleton. The bones that carry sizes start at child 1, as
        // the loops in Bodies and Templates show, so the two must not be mixed up.
        Transform& bone = model.transform().GetChild(0).GetChild(0);
        const SceneObject& original = stock_->upgrade(2, id);
        // An offset below 0.001 counts as the midline, where a twin would sit on top of the first
        // copy.
        const bool twin = std::fabs(position.x) >= 0.001f;
        for (int copy = 0; copy < (twin ? 2 : 1); ++copy) {
            SceneObject& instance = Instantiate(original);
            instance.name = std::string(id);
            instance.transform().SetParent(&bone, true);
            instance.transform().SetLocalScale(Vector3::one);
            const float sign = copy == 0 ? 1.0f : -1.0f;
            // Sets a world position from body coordinates, which agree only while the model stands
            // unturned at the origin. Callers therefore place the parts first and move the model
            // afterwards.
            instance.transform().SetPosition(copy == 0 ? position : Vector3(-position.x, position.y, position.z));
            // The twin is a true mirror image: turned to 180 - rotY, with the z axis of its first
            // child flipped. At rotY 50 the part faces (0.77, 0.64) in x and z. The twin's 130
            // gives (0.77, -0.64), and the flip turns that into (-0.77, 0.64). A turn alone could
            // not do it, since a lopsided part would keep its handedness.
            instance.transform().SetRotation(Quaternion::Euler(0, copy == 0 ? rotY : 180.0f - rotY, 0));
            instance.transform().GetChild(0).SetLocalScale(Vector3(1, 1, sign));
            if (overBody) {
                Vector3 local = instance.transform().localPosition();
                // For a part over the body this value replaces whatever the given position
                // produced on the bone's own y axis.
                local.y = -1;
                instance.transform().SetLocalPosition(local);
            }
        }
    }

    // Counts plain and skinned meshes alike. Call it before Gizmos, whose shapes would be counted
    // too.
    static int VertexCount(SceneObject& subject) {
        int n = 0;
        for (Renderer* r : subject.GetComponentsInChildren<Renderer>(true)) {
            if (auto* m = dynamic_cast<MeshRenderer*>(r); m && m->mesh) n += m->mesh->vertexCount();
            if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r); s && s->mesh) n += s->mesh->vertexCount();
        }
        return n;
    }

private:
    std::unique_ptr<Stock> stock_;
    int slot_ = 0;
};

// Freezes an object at a moment of a clip: the clip is started, its time set, and Sample applies
// the pose at once without waiting for a frame. It reaches a single player, so an object with
// several needs a loop as in Swim. Without a player, or when the clip cannot be played, the object
// stays as it is.
void PoseClip(SceneObject& object, const std::string& clip, float time) {
    auto* player = object.GetComponentInChildren<AnimationPlayer>(true);
    if (!player || !player->Play(clip)) return;
    player->GetState(clip)->time = time;
    player->Sample();
}

// --- sections ---

Section Bodies(Studio& studio) {
    // Five columns match the five body ids, so each of the first rows is one quality and a column
    // shows the same body getting finer. The bodies with stretched bones follow after them.
    Section s{"Bodies: body id 0–4 (1, 3, 5, 7, 9 bones) at quality 0, 1, 2, on the first episode's water", 5, 300, {}};
    for (int q = 0; q < BodyShape::qualityCount; ++q) {
        for (int id = 0; id < BodyShape::bodyCount; ++id) {
            const Vector3 at = studio.NextSlot();
            SceneObject& model = studio.Copy(*studio.stock().body(q, id).model, at);
            studio.Paint(model, q, id, 0, Palette::previewPrimary, Palette::previewSecondary);
            studio.Ground(at, 0, 12);
            Cell c{"body " + std::to_string(id) + " · q" + std::to_string(q) + " · " + std::to_string(BodyShape::BonesAmount(id)) + " bones · " +
                       std::to_string(Studio::VertexCount(model)) + " vertices",
                   View{at, 2.1f}, nullptr, 1, false, {}};
            // The pose runs long after this loop turn, so it captures a pointer to the scene
            // object rather than the local reference.
            SceneObject* m = &model;
            c.pose = [m] { PoseClip(*m, BodyModels::swimClipName, BodyModels::swimPeriod * 0.3f); };
            s.cells.push_back(std::move(c));
        }
    }
    // Bone sizes stretch the bones along their x axis: the body thickens and thins.
    const std::array<float, 9> sizes{-5, -2, 3, 5, 2, -1, -4, 1, 4};
    for (int id : {2, 4}) {
        const Vector3 at = studio.NextSlot();
        SceneObject& model = studio.Copy(*studio.stock().body(2, id).model, at);
        Transform& skeleton = model.transform().GetChild(0);
        std::string text;
        // Bone b is child b + 1 of the skeleton. The sizes are scaled by 0.1 before GetSize, so
        // the first bone's -5 becomes -0.5 and thins it to about 0.67, while the 5 of the fourth
        // becomes 1.5. The table has nine entries, enough for the longest body.
        for (int b = 0; b < BodyShape::BonesAmount(id); ++b) {
            skeleton.GetChild(b + 1).SetLocalScale(Vector3(GetSize(sizes[static_cast<std::size_t>(b)] * 0.1f), 1, 1));
            if (b) text += ' ';
            text += std::to_string(static_cast<int>(sizes[static_cast<std::size_t>(b)]));
        }
        studio.Paint(model, 2, id, id == 2 ? 3 : 8, kColourPairs[2].first, kColourPairs[2].second);
        studio.Ground(at, 0, 12);
        s.cells.push_back({"body " + std::to_string(id) + " · bone sizes " + text, View{at, 2.1f}, nullptr, 1, false, {}});
    }
    return s;
}

Section Patterns(Studio& studio) {
    Section s{"Patterns (q2) painted on body 2, each in two colours, on the ocean of episode 0 … 11", 6, 300, {}};
    for (int p = 0; p < BodyMasks::PatternCount(); ++p) {
        const Vector3 at = studio.NextSlot();
        SceneObject& model = studio.Copy(*studio.stock().body(2, 2).model, at);
        // Colour pairs and oceans both repeat when the patterns outnumber them: pattern 13 takes
        // pair 1 of the 12.
        const auto& colours = kColourPairs[static_cast<std::size_t>(p) % kColourPairs.size()];
        studio.Paint(model, 2, 2, p, colours.first, colours.second);
        studio.Ground(at, p % Backgrounds::episodeCount, 12);
        SceneObject* m = &model;
        Cell c{std::to_string(p) + " " + std::string(BodyMasks::PatternName(p)), View{at, 1.75f}, nullptr, 1, false,
               [m] { PoseClip(*m, BodyModels::swimClipName, 0.2f); }};
        s.cells.push_back(std::move(c));
    }
    return s;
}

// Needs no Studio: these cells have a texture and no view, so they are copied to the sheet
// unrendered. The raw flag is set, because the channels hold coverage and not colour, and blending
// by alpha would hide part of them.
Section Masks() {
    Section s{"Masks as stored (q2): blue = primary, red = secondary, green = transparency; base masks, then patterns", 12, 140, {}};
    const TextureLibrary& t = TextureLibrary::Get();
    for (int id = 0; id < BodyShape::bodyCount; ++id) s.cells.push_back({"base " + std::to_string(id), std::nullopt, t.BodyBase(id, 2), 1, true, {}});
    for (int p = 0; p < BodyMasks::PatternCount(); ++p)
        s.cells.push_back({std::string(BodyMasks::PatternName(p)), std::nullopt, t.Patterns(2)[static_cast<std::size_t>(p)], 1, true, {}});
    return s;
}

// Nine columns hold three upgrades per row at three qualities each, so the qualities of one
// upgrade stand side by side. Each copy is framed by its own bounds, before the idle pose is
// applied, and the margin of 1.25 leaves space for the movement.
Section UpgradeModelsSection(Studio& studio) {
    Section s{"Upgrade models at quality 0, 1, 2 (idle pose; body-coloured parts painted with a plain body)", 9, 196, {}};
    for (std::string_view id : UpgradeModels::Ids()) {
        for (int q = 0; q < BodyShape::qualityCount; ++q) {
            const Vector3 at = studio.NextSlot();
            SceneObject& part = studio.Copy(studio.stock().upgrade(q, id), at);
            studio.PaintDefault(part);
            SceneObject* p = &part;
            Cell c{std::string(id) + " q" + std::to_string(q) + " · " + std::to_string(Studio::VertexCount(part)), Studio::Fit(part, kPartView, 1.25f, kDarkWater),
                   nullptr, 1, false, [p] { PoseClip(*p, "idle", 0.4f); }};
            s.cells.push_back(std::move(c));
        }
    }
    return s;
}

// Where a part sits on a body, in shares rather than units, so that the same spot fits a body of
// another length.
struct Spot {
    float along;  // z as a share of the body's half length (+1 head, −1 tail)
    float rotY;
    bool side;    // on the flank (with a twin) or on the midline
};

// Chooses the place by upgrade id. Angles turn about the vertical: 0 points to the head, 180 to
// the tail and 90 straight out from the flank, so the eye at 50 looks outwards and ahead while the
// ink at 125 points outwards and back. An id that is not listed ends up in the middle of the
// midline, so a new upgrade needs its own line here.
Spot SpotFor(std::string_view id) {
    if (id == "Jaw" || id == "Fangs" || id == "Proboscis" || id == "Sucker") return {1.0f, 0, false};
    if (id == "Pump" || id == "Speedup" || id == "Flagellum") return {-1.0f, 180, false};
    if (id == "Spike") return {-0.2f, 100, true};
    if (id == "Electro") return {0.25f, 90, true};
    if (id == "Spinner") return {-0.35f, 95, true};
    if (id == "Ink") return {-0.55f, 125, true};
    if (id == "Poison") return {-0.7f, 140, true};
    if (id == "Fin") return {0.05f, 90, true};
    if (id == "Eye") return {0.62f, 50, true};
    if (id == "Antenna") return {0.86f, 25, true};
    if (id == "Frill") return {0.45f, 80, true};
    return {0.0f, 0, false};  // the crest, over the body
}

Section Placed(Studio& studio) {
    Section s{"Upgrades placed on body 1 as the builder places them: off the midline each gets its mirror twin", 8, 214, {}};
    constexpr int bodyId = 1;
    const float half = BodyShape::Length(bodyId) * 0.5f;
    for (std::string_view id : UpgradeModels::Ids()) {
        const Vector3 at = studio.NextSlot();
        // Built at the origin, not at the slot, because Place works in body coordinates; the move
        // comes after the last part is on.
        SceneObject& model = Instantiate(*studio.stock().body(2, bodyId).model);
        const Spot spot = SpotFor(id);
        const float z = spot.along * half * 0.97f;
        // Turns z into a share of the whole length, 0 at the tail and 1 at the head, to look up
        // the width there. The eye at 0.62 gives 0.62 * 0.97 / 2 + 0.5, about 0.80. The factors
        // 0.97 and 0.95 sink the part slightly into the body so that no gap shows.
        const float x = spot.side ? BodyShape::HalfWidth(bodyId, z / (2 * half) + 0.5f) * 0.95f : 0.0f;
        const bool over = id == "Crest";
        studio.Place(model, id, Vector3(x, over ? 1.0f : 0.0f, z), spot.rotY, over);
        // The flagellum sits on the midline, so it gets no twin, unlike the fins.
        if (id == "Fin") studio.Place(model, "Flagellum", Vector3(0, 0, -half), 180, false);
        model.transform().SetPosition(at);
        const auto& colours = kColourPairs[static_cast<std::size_t>(s.cells.size()) % kColourPairs.size()];
        // The count of cells made so far serves as the running index for colours and pattern; this
        // cell is added further down.
        studio.Paint(model, 2, bodyId, static_cast<int>(s.cells.size()) % BodyMasks::PatternCount(), colours.first, colours.second);
        SceneObject* m = &model;
        std::string label = std::string(id) + (spot.side ? " · pair" : (over ? " · over the body" : ""));
        if (id == "Fin") label += " (+ flagellum)";
        // Body and parts have players of their own, so the pose visits all of them and freezes
        // those with an idle clip at the same moment.
        s.cells.push_back({label, View{at, 2.0f, {90, 0, 0}, kDarkWater}, nullptr, 1, false, [m] {
                               for (AnimationPlayer* p : m->GetComponentsInChildren<AnimationPlayer>(true))
                                   if (p->HasClip("idle")) {
                                       p->Play("idle");
                                       p->GetState("idle")->time = 0.5f;
                                       p->Sample();
                                   }
                           }});
    }
    return s;
}

Section Interactive(Studio& studio) {
    Section s{"Interactive parts: the trigger volume each part bites, sucks or stabs with (green), over its model", 5, 214, {}};
    for (std::string_view id : UpgradeModels::Ids()) {
        if (!UpgradeTemplates::IsInteractive(id)) continue;
        const Vector3 at = studio.NextSlot();
        SceneObject& part = studio.Copy(studio.stock().upgrade(2, id), at);
        // The trigger hangs under the part, as its child, so the volume appears where it would lie
        // on the model. Gizmos gets the trigger alone, which leaves colliders of the part itself
        // undrawn. The shapes are added before Fit is called, so the view makes room for them too.
        SceneObject& trigger = Instantiate(*studio.stock().interactivePart(id), &part.transform());
        studio.Gizmos(trigger);
        studio.PaintDefault(part);
        s.cells.push_back({std::string(id) + "Part", Studio::Fit(part, kPartView, 1.2f, kDarkWater), nullptr, 1, false, {}});
    }
    return s;
}

Section Templates(Studio& studio) {
    Section s{"Stage, environment and editor templates (green: trigger volumes; orange: volumes switched off until used)", 6, 300, {}};
    const Stock& stock = studio.stock();
    // Fills in the fields that are the same for all templates. It holds s by reference, so it may
    // be used only while this function runs; the poses handed to it must not capture anything
    // local by reference.
    auto add = [&](std::string label, View view, std::function<void()> pose = {}) { s.cells.push_back({std::move(label), view, nullptr, 1, false, std::move(pose)}); };

    {
        const Vector3 at = studio.NextSlot();
        SceneObject& meat = studio.Copy(stock.Template("meat"), at);
        add("meat · tag Meat, body, sphere", Studio::Fit(meat, kObjectView, 1.6f, kDarkWater, 0.4f));
    }
    {
        const Vector3 at = studio.NextSlot();
        auto* blood = studio.Copy(stock.Template("blood"), at).GetComponent<ParticleEmitter>();
        studio.Ground(at, 2, 8);
        // The view is set by hand because the emitter has no particles to measure yet. The pose
        // runs it 2 seconds ahead so that there is a cloud to picture.
        add("blood · spilled", View{at, 1.8f}, [blood] {
            blood->Simulate(2.0f);
            blood->Play();
        });
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& enemy = studio.Copy(*stock.body(2, 1).model, at);
        studio.Paint(enemy, 2, 1, 9, kColourPairs[6].first, kColourPairs[6].second);
        SceneObject& bar = Instantiate(stock.Template("healthBar"), &enemy.transform());
        Transform& fill = bar.transform().GetChild(0);
        auto* sprite = fill.sceneObject().GetComponent<SpriteRenderer>();
        sprite->size.x = StageTemplates::healthBarWidth * 0.7f;
        // Shrinking a centred sprite pulls in both ends, so the fill also moves left: (1 - 0.7) *
        // 1.6 = 0.48. For a bar 3.2 wide that is half of the 0.96 it loses, and the left end stays
        // where it was.
        fill.SetLocalPosition(Vector3(-(1 - 0.7f) * 1.6f, 0, 0));
        studio.Ground(at, 1, 12);
        add("healthBar · at 70 %", View{at, 2.2f});
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& sensor = studio.Copy(stock.Template("sensor"), at);
        studio.Gizmos(sensor);
        SceneObject& enemy = studio.Copy(*stock.body(2, 2).model, at);
        studio.Paint(enemy, 2, 2, 2, kColourPairs[3].first, kColourPairs[3].second);
        // The view reaches 8.6 from the centre, just past the sphere's radius of 8, and the
        // creature inside gives the scale.
        add("sensor · trigger sphere r 8", View{at, 8.6f, {90, 0, 0}, kDarkWater});
    }
    for (const char* name : {"electricEffect", "inkEffect", "poisonEffect"}) {
        const Vector3 at = studio.NextSlot();
        SceneObject& effect = studio.Copy(stock.Template(name), at);
        auto* emitter = effect.GetComponent<ParticleEmitter>();
        // Seconds to run the emitter before the picture. The electric effect is seen centred on
        // its origin; for the ink and the poison the view moves 1.6 along z.
        const float ahead = std::string(name) == "electricEffect" ? 1.1f : 1.6f;
        studio.Ground(at, 4, 12);
        add(std::string(name) + " · " + std::to_string(emitter->maxParticles) + " max", View{at + Vector3(0, 0, std::string(name) == "electricEffect" ? 0.0f : 1.6f), 2.4f},
            [emitter, ahead] {
                emitter->Simulate(ahead);
                emitter->Play();
            });
    }
    {
        const Vector3 at = studio.NextSlot();
        // Lowered by 5, the same depth that Ground uses. A view size of 20 shows 40 of its 64
        // units, so its edges stay out of sight.
        studio.Copy(stock.Template("background"), at + Vector3(0, -5, 0));
        add("background · 64 wide, a picture every 16", View{at, 20.0f});
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& stick = studio.Copy(stock.Template("joystick"), at);
        stick.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        // The stick is turned to lie flat, which makes its local -z point up at the camera. The
        // small -0.01 therefore keeps the knob above the base, and the x and y shift shows it
        // pushed to one side.
        stick.transform().GetChild(0).SetLocalPosition(Vector3(0.35f, 0.3f, -0.01f));
        studio.Ground(at, 5, 8);
        add("joystick · base and knob", View{at, 1.4f});
    }
    {
        const Vector3 at = studio.NextSlot();
        studio.Copy(stock.Template("bubble"), at);
        studio.Ground(at, 0, 8);
        add("bubble", View{at, 0.75f});
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& ice = studio.Copy(stock.Template("ice"), at);
        add("ice", Studio::Fit(ice, kObjectView, 1.3f, kDarkWater));
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& frozen = studio.Copy(*stock.body(2, 3).model, at);
        studio.Paint(frozen, 2, 3, 1, kColourPairs[4].first, kColourPairs[4].second);
        // A child of the creature, so the shell stands at the creature's place without a position
        // of its own.
        SceneObject& shell = Instantiate(stock.Template("iceShell"), &frozen.transform());
        SceneObject* sh = &shell;
        studio.Ground(at, 3, 12);
        add("iceShell · grown round a frozen creature", View{at, 2.2f}, [sh] { PoseClip(*sh, "freeze", 0.45f); });
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& puffer = studio.Copy(stock.Template("puffer"), at);
        SceneObject* p = &puffer;
        add("puffer · idle", Studio::Fit(puffer, kObjectView, 1.35f, kDarkWater), [p] { PoseClip(*p, "idle", 0.5f); });
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& puffer = studio.Copy(stock.Template("puffer"), at);
        SceneObject* p = &puffer;
        View v = Studio::Fit(puffer, kObjectView, 1.35f, kDarkWater);
        // Fit has measured the calm body, as the pose runs later, so the view is widened by hand
        // for the puffed one.
        v.size *= 1.45f;
        add("puffer · active (puffed)", v, [p] { PoseClip(*p, "active", 0.5f); });
    }
    for (int k = 0; k < EnvironmentTemplates::seaWeedCount; ++k) {
        const Vector3 at = studio.NextSlot();
        SceneObject& weed = studio.Copy(*stock.seaWeeds()[static_cast<std::size_t>(k)], at);
        studio.Ground(at, 5, 12);
        View v = Studio::Fit(weed, {90, 0, 0}, 1.15f, kDarkWater);
        // Fit centres on the middle of the leaves; the view is moved back to the place where the
        // weed is rooted and keeps the fitted size.
        v.center = at;
        add(weed.name + (k == 0 ? " · kelp" : (k == 1 ? " · sea lettuce" : " · red fan")), v);
    }
    {
        const Vector3 at = studio.NextSlot();
        studio.Copy(stock.Template("kraken"), at);
        studio.Ground(at, 9, 16);
        // No pose is given: the template as it is stored is the hidden state.
        add("kraken · hidden in its lair", View{at, 4.2f});
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& kraken = studio.Copy(stock.Template("kraken"), at);
        SceneObject* k = &kraken;
        studio.Ground(at, 9, 16);
        add("kraken · risen (end of birth), idle", View{at, 4.2f}, [k] {
            // The order matters. The end of the birth clip raises the kraken first, and idle is
            // then applied to the risen animal; with idle sampled first, birth would have the last
            // word.
            PoseClip(*k, "birth", EnvironmentTemplates::krakenBirthLength);
            PoseClip(*k, "idle", 0.8f);
        });
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& kraken = studio.Copy(stock.Template("kraken"), at);
        studio.Gizmos(kraken);
        SceneObject* k = &kraken;
        // The volumes hang on the moving parts, so at 1.6 s into the birth they are seen where the
        // jaw and tentacles have got to.
        add("kraken · half risen, jaw and tentacle volumes", View{at, 4.2f, {90, 0, 0}, kDarkWater}, [k] { PoseClip(*k, "birth", 1.6f); });
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& current = studio.Copy(stock.Template("seaCurrent"), at);
        studio.Gizmos(current);
        studio.Ground(at, 7, 14);
        add("seaCurrent · arrows flow along +x", View{at, 4.8f});
    }
    for (const char* name : {"healthPowerUp", "staminaPowerUp"}) {
        const Vector3 at = studio.NextSlot();
        studio.Copy(stock.Template(name), at);
        studio.Ground(at, 6, 8);
        add(name, View{at, 0.9f});
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& model = studio.Copy(*stock.body(2, 2).model, at);
        studio.Paint(model, 2, 2, 0, Palette::previewPrimary, Palette::previewSecondary);
        Transform& skeleton = model.transform().GetChild(0);
        // Starts at 1 because child 0 of the skeleton is not one of the sized bones. The handles
        // go under the bones and not under the skeleton, so the child count does not change during
        // the loop.
        for (int b = 1; b < skeleton.childCount(); ++b) Instantiate(stock.Template("boneModel"), &skeleton.GetChild(b));
        add("boneModel · one handle per bone", View{at, 2.0f, kObjectView, kDarkWater});
    }
    {
        const Vector3 at = studio.NextSlot();
        SceneObject& model = studio.Copy(*stock.body(2, 1).model, at);
        studio.Paint(model, 2, 1, 0, Palette::previewPrimary, Palette::previewSecondary);
        SceneObject& arrows = studio.Copy(stock.Template("bodySizeArrowHolder"), at);
        // Half the body's length plus a gap of 0.6 puts the arrows just beyond the two ends; child
        // 0 goes to the head side at +z and child 1 to the tail.
        const float d = 0.6f + BodyShape::Length(1) * 0.5f;
        arrows.transform().GetChild(0).SetLocalPosition(Vector3(0, 0, d));
        arrows.transform().GetChild(1).SetLocalPosition(Vector3(0, 0, -d));
        add("bodySizeArrowHolder · head and tail arrows", View{at, 2.6f, {90, 0, 0}, kDarkWater});
    }
    return s;
}

// A creature built the way the builder builds one: a body, its parts placed with their twins,
// painted in two colours.
struct Part {
    std::string_view id;
    float along;  // share of the half length, +1 at the head
    // Degrees about the vertical, as in Spot: 0 towards the head, 180 towards the tail.
    float rotY;
    // True puts the part on the flank, where Place adds its twin; false keeps it at x = 0.
    bool side;
};
// Follows the order that the helpers need: parts go on at the origin, then the paint covers body
// and parts together, and last the whole creature is moved and turned. The body and its paint are
// quality 1, whereas Place takes the parts at quality 2. The colours index may run past the table,
// since it wraps: 16 becomes pair 4.
SceneObject& Creature(Studio& studio, int bodyId, std::initializer_list<Part> parts, int pattern, int colours, Vector3 at, float heading) {
    SceneObject& model = Instantiate(*studio.stock().body(1, bodyId).model);
    const float half = BodyShape::Length(bodyId) * 0.5f;
    for (const Part& p : parts) {
        const float z = p.along * half * 0.97f;
        const float x = p.side ? BodyShape::HalfWidth(bodyId, z / (2 * half) + 0.5f) * 0.95f : 0.0f;
        studio.Place(model, p.id, Vector3(x, 0, z), p.rotY, false);
    }
    const auto& c = kColourPairs[static_cast<std::size_t>(colours) % kColourPairs.size()];
    studio.Paint(model, 1, bodyId, pattern, c.first, c.second);
    model.transform().SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
    return model;
}

// Freezes a whole creature in motion. Each player uses its own "move" clip if it has one, else the
// body's swim clip; a player with neither is passed over. All are set to the same time, so body
// and parts belong to one moment.
void Swim(SceneObject& creature, float time) {
    for (AnimationPlayer* p : creature.GetComponentsInChildren<AnimationPlayer>(true)) {
        const std::string clip = p->HasClip("move") ? "move" : (p->HasClip(BodyModels::swimClipName) ? BodyModels::swimClipName : "");
        if (clip.empty() || !p->Play(clip)) continue;
        p->GetState(clip)->time = time;
        p->Sample();
    }
}

Section Glimpses(Studio& studio) {
    Section s{"Glimpses of play: creatures built from the stock among the environment, seen as the stage's camera sees them", 3, 600, {}};
    const Stock& stock = studio.stock();
    struct Scene {
        const char* label;
        int episode;
    };
    for (Scene scene : {Scene{"episode 0 · sunlit shallows", 0}, Scene{"episode 5 · kelp forest", 5}, Scene{"episode 9 · the kraken's lair", 9}}) {
        const Vector3 at = studio.NextSlot();
        // The camera looks from 9 above with a 60 degree view. The water lies 5 deeper, so about
        // 16 units of it are in sight, and a square of 48 fills the frame with room to spare.
        studio.Ground(at, scene.episode, 48);
        // Filled anew for each scene. The poses below copy this list of pointers, because the
        // local one ends with the loop turn.
        std::vector<SceneObject*> swimmers;
        swimmers.push_back(&Creature(studio, 3, {{"Jaw", 1, 0, false}, {"Eye", 0.62f, 50, true}, {"Fin", 0.1f, 90, true}, {"Flagellum", -1, 180, false}}, 4,
                                     scene.episode + 1, at, 20));
        swimmers.push_back(&Creature(studio, 1, {{"Fangs", 1, 0, false}, {"Spike", -0.2f, 100, true}, {"Antenna", 0.86f, 25, true}}, 2, scene.episode + 4,
                                     at + Vector3(-3.2f, 0, 2.2f), 140));
        swimmers.push_back(&Creature(studio, 0, {{"Sucker", 1, 0, false}, {"Frill", 0.45f, 80, true}}, 9, scene.episode + 7, at + Vector3(2.8f, 0, -2.4f),
                                     -60));
        studio.Copy(stock.Template("bubble"), at + Vector3(2.6f, 0, 2.4f));
        studio.Copy(stock.Template("bubble"), at + Vector3(3.4f, 0, 1.4f)).transform().SetLocalScale(Vector3::one * 0.7f);
        studio.Copy(stock.Template("meat"), at + Vector3(-1.2f, 0, -2.8f));
        studio.Copy(stock.Template("meat"), at + Vector3(-0.7f, 0, -3.3f));
        if (scene.episode == 0) {
            studio.Copy(stock.Template("healthPowerUp"), at + Vector3(-3.6f, 0, -1.2f));
            studio.Copy(stock.Template("puffer"), at + Vector3(-2.0f, 0, 3.8f));
        }
        if (scene.episode == 5) {
            studio.Copy(*stock.seaWeeds()[0], at + Vector3(-3.6f, 0, -2.2f));
            studio.Copy(*stock.seaWeeds()[1], at + Vector3(3.8f, 0, 3.4f));
            studio.Copy(*stock.seaWeeds()[2], at + Vector3(1.0f, 0, 3.8f));
            studio.Copy(stock.Template("staminaPowerUp"), at + Vector3(-1.5f, 0, 3.6f));
        }
        if (scene.episode == 9) {
            SceneObject& kraken = studio.Copy(stock.Template("kraken"), at + Vector3(2.6f, 0, 2.8f));
            SceneObject* k = &kraken;
            // This scene has an animal that the common pose does not know about, so it adds its
            // own cell, raising the kraken before the swimmers are set, and then skips the common
            // one below.
            s.cells.push_back({scene.label, View{at, 9.0f, {90, 0, 0}, kDarkWater, true}, nullptr, 1, false, [k, swimmers] {
                                   PoseClip(*k, "birth", EnvironmentTemplates::krakenBirthLength);
                                   PoseClip(*k, "idle", 1.2f);
                                   for (SceneObject* c : swimmers) Swim(*c, 0.3f);
                               }});
            continue;
        }
        s.cells.push_back({scene.label, View{at, 9.0f, {90, 0, 0}, kDarkWater, true}, nullptr, 1, false, [swimmers] {
                               for (SceneObject* c : swimmers) Swim(*c, 0.3f);
                           }});
    }
    return s;
}

Section Oceans() {
    Section s{"The ocean, episode 0 … 15, each tiled 2 × 2 (a seam would show as a cross)", 8, 222, {}};
    // Two tiles each way put the picture's edges in the middle of the cell, where a mismatch is
    // easiest to see.
    for (int e = 0; e < Backgrounds::episodeCount; ++e)
        s.cells.push_back({std::to_string(e) + " " + std::string(Backgrounds::Name(e)), std::nullopt, TextureLibrary::Get().Background(e), 2, false, {}});
    return s;
}

Section Sprites() {
    Section s{"Ability icons and sprites (white sprites are tinted where they are used)", 12, 140, {}};
    const TextureLibrary& t = TextureLibrary::Get();
    for (std::string_view id : UpgradeModels::Ids())
        if (UpgradeModels::IsAbility(id)) s.cells.push_back({std::string(id) + " icon", std::nullopt, t.AbilityIcon(id), 1, false, {}});
    const std::array<std::pair<const char*, std::shared_ptr<Texture>>, 9> sprites{{{"glow", t.glow},
                                                                                    {"spark", t.spark},
                                                                                    {"cloud", t.cloud},
                                                                                    {"current arrows", t.currentArrows},
                                                                                    {"bar", t.bar},
                                                                                    {"joystick base", t.joystickBase},
                                                                                    {"joystick knob", t.joystickKnob},
                                                                                    {"health glyph", t.healthGlyph},
                                                                                    {"stamina glyph", t.staminaGlyph}}};
    for (const auto& [name, texture] : sprites) s.cells.push_back({name, std::nullopt, texture, 1, false, {}});
    return s;
}

}  // namespace

// Needs a running engine, since the sections create scene objects as they go. The order of the
// calls is the order on the sheet, and it also numbers the separate section files and hands out
// the slots. The returned cells point into the scene, so they must be used while that engine
// lives.
std::vector<Section> BuildSections() {
    Studio studio;
    std::vector<Section> sections;
    sections.push_back(Glimpses(studio));
    sections.push_back(Bodies(studio));
    sections.push_back(Patterns(studio));
    sections.push_back(Masks());
    sections.push_back(UpgradeModelsSection(studio));
    sections.push_back(Placed(studio));
    sections.push_back(Interactive(studio));
    sections.push_back(Templates(studio));
    sections.push_back(Oceans());
    sections.push_back(Sprites());
    return sections;
}

}  // namespace content::contact_sheet
