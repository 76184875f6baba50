/*
 * Lays out a fixed picture with one sample for each rendering feature, in two rows seen straight
 * from above: lit, skinned and mirrored meshes at the top, and transparency, particles, animation
 * and sprites at the bottom. The camera comes first, along with the global render settings; the
 * small helpers then turn meshes and materials into scene objects. World x runs to the right of
 * the screen and z to its top, while y is the height towards the camera and decides what covers
 * what.
 */
#include "game/scenes/render_test_scene.h"

#include <memory>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Scenes::RenderTest {

using namespace engine;

namespace {
constexpr float topRow = 2.2f, bottomRow = -2.2f;
constexpr int tubeBones = 5;
// The turns add up along the chain: the root bone has none and the other four have 22 each, so the
// tip points 88 degrees away from the start.
constexpr float tubeBend = 22.0f;  // degrees each bone turns towards +x

// A mesh made of ellipsoids, each with its own vertex colour.
struct Blob {
    // No component of the size may be zero, as the normals are divided by it.
    Vector3 center, size;
    Color color;
};
// Merges all the blobs into one mesh by repeating a single sphere's vertices, moved and stretched
// for each blob. Overlapping blobs are not joined; their hidden parts remain inside.
std::shared_ptr<Mesh> Blobs(const std::vector<Blob>& blobs) {
    auto sphere = Primitives::Sphere(20, 28);
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    for (const Blob& b : blobs) {
        // Taken before this blob's vertices are added. The sphere's triangles count from 0, so the
        // second blob's indices have to be shifted by one sphere's vertex count.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (std::size_t i = 0; i < sphere->vertices().size(); ++i) {
            vertices.push_back(b.center + Vector3::Scale(sphere->vertices()[i], b.size));
            // A stretched sphere's normals shrink along the stretch.
            normals.push_back(Vector3(glm::vec3(sphere->normals()[i]) / glm::vec3(b.size)).normalized());
            colors.push_back(b.color);
        }
        for (std::uint32_t t : sphere->triangles()) triangles.push_back(base + t);
    }
    auto mesh = Mesh::Create("Blobs");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

SceneObject& MeshObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 position,
                        Transform* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    // A local position: relative to the parent when there is one, and the world position
    // otherwise.
    o.transform().SetLocalPosition(position);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(std::move(material));
    return o;
}

std::shared_ptr<Material> Colored(const char* name, RenderKind kind, Color color) {
    auto m = Material::Create(name, kind);
    m->SetColor(color);
    return m;
}

void BuildCameraAndLight() {
    SceneObject& camera = SceneObject::Create("Camera");
    camera.tag = "MainCamera";
    // Ten units up and pitched by 90 degrees to look straight down. Objects in the rows lie around
    // y = 0, well within the clip range of 0.3 to 50.
    camera.transform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));
    auto& c = camera.AddComponent<Camera>();
    c.orthographic = true;
    // Half the visible height, so z is seen from -5 to 5; the row centres at 2.2 and -2.2 and the
    // top marker at 4.5 fit inside.
    c.orthographicSize = 5;
    c.nearClipPlane = 0.3f;
    c.farClipPlane = 50;
    c.backgroundColor = Color(0.05f, 0.22f, 0.33f);

    SceneObject& light = SceneObject::Create("Light");
    // From the upper left of the screen, down into the water.
    light.transform().SetRotation(Quaternion::Euler(60, 135, 0));
    light.AddComponent<Light>().intensity = 1.0f;

    RenderSettings& look = RenderSettings::current();
    // The settings are shared by the whole program, so they go back to their defaults first;
    // otherwise values left by another scene would change this picture.
    look = RenderSettings();
    // The same as the background, so that fogged surfaces fade into it.
    look.fogColor = c.backgroundColor;
    look.fogDensity = 0.015f;
}

// A red quad near the right edge and a green one near the top show which way +x and +z run, so a
// flipped or turned picture is noticed at once. They are unlit, which keeps their colours
// independent of the light.
void BuildMarkers() {
    auto quad = Primitives::Quad();
    const Quaternion facingUp = Quaternion::Euler(90, 0, 0);
    SceneObject& right = MeshObject("MarkerRight", quad, Colored("Marker +x", RenderKind::Unlit, Color(1, 0, 0)), {8.2f, 0, 0});
    right.transform().SetLocalRotation(facingUp);
    right.transform().SetLocalScale({0.6f, 0.6f, 1});
    SceneObject& top = MeshObject("MarkerTop", quad, Colored("Marker +z", RenderKind::Unlit, Color(0, 1, 0)), {0, 0, 4.5f});
    top.transform().SetLocalRotation(facingUp);
    top.transform().SetLocalScale({0.6f, 0.6f, 1});
}

void BuildTopRow() {
    // A lit sphere.
    SceneObject& sphere = MeshObject("LitSphere", Primitives::Sphere(24, 36), Colored("Coral", RenderKind::Lit, Color(1.0f, 0.55f, 0.25f)),
                                     {-6, 0, topRow});
    sphere.transform().SetLocalScale(Vector3::one * 2.4f);

    // A tube skinned to a chain of bones, each turned a little towards +x.
    SceneObject& tube = SceneObject::Create("SkinnedTube");
    tube.transform().SetLocalPosition({-2.6f, 0, topRow - 1.2f});
    auto mesh = Primitives::Capsule(3.2f, 0.42f, 16, 20);
    // The tube starts at the root and runs along +z.
    std::vector<Vector3> shifted = mesh->vertices();
    // The capsule is centred on its origin, from -1.6 to 1.6 along z; half its length of 3.2 moves
    // it to 0 to 3.2, where the bones are laid out.
    for (Vector3& v : shifted) v.z += 1.6f;
    mesh->SetVertices(std::move(shifted));
    std::vector<float> boneZ;
    // Spreads the bones evenly from end to end: 0, 0.8, 1.6, 2.4 and 3.2.
    for (int i = 0; i < tubeBones; ++i) boneZ.push_back(3.2f * static_cast<float>(i) / static_cast<float>(tubeBones - 1));
    // Must follow the shift, since the binding compares vertices with the bones' places along the
    // straight tube. The bend comes later, from the bones' rotations alone.
    Primitives::BindAlongZ(*mesh, boneZ);
    auto& skin = tube.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = mesh;
    skin.SetSharedMaterial(Colored("Kelp", RenderKind::Lit, Color(0.35f, 0.85f, 0.4f)));
    Transform* parent = &tube.transform();
    for (int i = 0; i < tubeBones; ++i) {
        SceneObject& bone = SceneObject::Create("Bone" + std::to_string(i), parent);
        // Each bone is a child of the one before, so its offset is the distance between
        // neighbours, 0.8, and not its place along the whole tube.
        bone.transform().SetLocalPosition({0, 0, i == 0 ? 0.0f : boneZ[static_cast<std::size_t>(i)] - boneZ[static_cast<std::size_t>(i - 1)]});
        if (i > 0) bone.transform().SetLocalRotation(Quaternion::Euler(0, tubeBend, 0));
        // The order must match boneZ, because the weights refer to bones by index.
        skin.bones.emplace_back(&bone.transform());
        parent = &bone.transform();
    }

    // An asymmetric model (a red fin on its +x side, a nose towards +z) and its mirror image.
    auto model = Blobs({{{0, 0, 0}, {1.5f, 0.8f, 2.0f}, Color(0.35f, 0.6f, 0.95f)},
                        {{0.95f, 0, -0.35f}, {0.9f, 0.35f, 0.55f}, Color(0.95f, 0.25f, 0.2f)},
                        {{0, 0, 1.05f}, {0.6f, 0.45f, 0.6f}, Color(0.95f, 0.9f, 0.3f)}});
    // White, so that the material does not tint the blobs' own vertex colours.
    auto shell = Colored("Shell", RenderKind::Lit, Color::white);
    MeshObject("Asymmetric", model, shell, {2.0f, 0, topRow});
    SceneObject& mirrored = MeshObject("Mirrored", model, shell, {5.6f, 0, topRow});
    // A negative scale on one axis reverses the triangles' winding. The renderer has to allow for
    // that, or the model would show its inside.
    mirrored.transform().SetLocalScale({-1, 1, 1});
}

std::shared_ptr<Texture> TwoHalves() {
    constexpr int size = 64;
    auto t = Texture::Create(size, size, "Halves");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel32(x, y, x < size / 2 ? Color32(255, 215, 50, 255) : Color32(220, 50, 230, 255));
    // Keeps the border between the two colours sharp instead of blending them across it.
    t->SetFilterMode(FilterMode::Point);
    t->Apply();
    return t;
}

void BuildBottomRow() {
    // A dark bar, and over it a transparent quad whose texture is scrolled by half its width:
    // the magenta right half of the texture shows on the left.
    SceneObject& bar = MeshObject("Bar", Primitives::Cube(), Colored("Bar", RenderKind::Lit, Color(0.1f, 0.1f, 0.25f)),
                                  {-6, -0.3f, bottomRow});
    bar.transform().SetLocalScale({3.6f, 0.3f, 0.5f});
    auto glass = Material::Create("Glass", RenderKind::Transparent);
    glass->cull = CullMode::Off;
    glass->SetMainTexture(TwoHalves());
    glass->SetColor(Color(1, 1, 1, 0.7f));
    // Texture coordinates 0 to 1 become 0.5 to 1.5, so the texture has to repeat past 1 for the
    // yellow half to show on the right.
    glass->SetMainTextureOffset({0.5f, 0});
    SceneObject& quad = MeshObject("GlassQuad", Primitives::Quad(), glass, {-6, 0.2f, bottomRow});
    quad.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    quad.transform().SetLocalScale({3.0f, 2.2f, 1});

    // Particles drifting out of a small ball, already running when the scene starts.
    SceneObject& spark = SceneObject::Create("Particles");
    spark.transform().SetLocalPosition({-2, 0.5f, bottomRow});
    auto& emitter = spark.AddComponent<ParticleEmitter>();
    emitter.shape = ParticleEmitter::Shape::Sphere;
    emitter.shapeRadius = 0.3f;
    emitter.startSpeed = {0.3f, 0.8f};
    emitter.startLifetime = {1.8f, 2.6f};
    emitter.startSize = {0.25f, 0.5f};
    emitter.startColor = {Color(0.4f, 0.95f, 1.0f, 0.9f), Color(0.9f, 1.0f, 0.8f, 0.9f)};
    emitter.rateOverTime = 80;
    // Leaves headroom: at 80 a second and at most 2.6 seconds of life, about 208 particles are
    // alive at once, so the limit does not thin them out.
    emitter.maxParticles = 300;
    emitter.alphaOverLifetime = {{{0, 0}, {0.15f, 1}, {1, 0}}};
    emitter.sizeOverLifetime = ParticleEmitter::Curve::Linear(0.6f, 1.3f);
    // A fixed seed gives the same particles on every run, so that pictures can be compared.
    emitter.randomSeed = 7;
    // Runs the emitter two seconds ahead. It has to come after all the settings above, as the
    // particles made here use them.
    emitter.Simulate(2.0f);
    emitter.Play();

    // A box that slides from x = 1 to x = 3 in a second and turns a quarter, and its marker
    // (a named child) that swells.
    SceneObject& slider = MeshObject("Animated", Primitives::Cube(), Colored("Slider", RenderKind::Lit, Color(0.7f, 0.4f, 0.95f)),
                                     {1, 0, bottomRow});
    slider.transform().SetLocalScale(Vector3::one * 0.9f);
    // A child of the box, so it moves and turns along with it. Its height of 0.6 is scaled by the
    // box's 0.9 to 0.54, just above the top face at 0.45.
    MeshObject("Pip", Primitives::Sphere(), Colored("Pip", RenderKind::Unlit, Color(1, 1, 1)), {0, 0.6f, 0}, &slider.transform());
    auto clip = AnimationClip::Create("slide", AnimationWrap::ClampForever);
    // An empty path means the object with the player, and "Pip" the child of that name, so
    // renaming the child would break its scale keys. The first key repeats the box's starting
    // position, which avoids a jump at the start.
    clip->AddPositionKey("", 0, {1, 0, bottomRow});
    clip->AddPositionKey("", 1, {3, 0, bottomRow});
    clip->AddEulerKey("", 0, {0, 0, 0});
    clip->AddEulerKey("", 1, {0, 90, 0});
    clip->AddScaleKey("Pip", 0, Vector3::one * 0.2f);
    clip->AddScaleKey("Pip", 1, Vector3::one * 0.5f);
    auto& player = slider.AddComponent<AnimationPlayer>();
    player.AddClip(clip);
    player.playAutomatically = true;

    // A floating health bar at 70 %: a dark back and a green front that shrinks to its left.
    SceneObject& bar3 = SceneObject::Create("HealthBar");
    bar3.transform().SetLocalPosition({6, 0.5f, bottomRow});
    bar3.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto& back = bar3.AddComponent<SpriteRenderer>();
    back.size = {3.4f, 0.55f};
    back.color = Color(0.05f, 0.08f, 0.1f, 0.85f);
    constexpr float health = 0.7f;
    SceneObject& fill = SceneObject::Create("HealthFill", &bar3.transform());
    // Keeps the left end in place as the bar shrinks. At 0.7 the front is 2.24 wide and its centre
    // moves to -0.48, so it spans -1.6 to 0.64; at full health it would span -1.6 to 1.6. The
    // small negative z lifts it towards the camera, as the parent is turned to face up.
    fill.transform().SetLocalPosition({-(1 - health) * 1.6f, 0, -0.01f});
    auto& front = fill.AddComponent<SpriteRenderer>();
    front.size = {3.2f * health, 0.35f};
    front.color = Color(0.3f, 0.95f, 0.35f, 1.0f);
    front.sortingOrder = 1;
}
}  // namespace

void Build() {
    BuildCameraAndLight();
    BuildMarkers();
    BuildTopRow();
    BuildBottomRow();
}

void Register(engine::SceneManager& scenes) { scenes.Register(sceneIndex, sceneName, Build); }

}  // namespace Scenes::RenderTest
