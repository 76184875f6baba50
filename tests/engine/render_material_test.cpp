/*
 * Checks materials as named slots and as objects that renderers share or own. The first test sets
 * textures, offsets, scales and colours by name, reads them back through the main-slot shortcuts,
 * then changes a copy and looks at the original. The second follows one shared material through a
 * renderer and its clones. It needs a live Engine, created before the scene objects.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

using namespace engine;

TEST(Material, NamedTexturesWithOffsetAndScaleAndNamedColours) {
    Material m("Body", RenderKind::Transparent);
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), Vector2(1, 1));
    EXPECT_EQ(m.GetTextureOffset("_BaseMap"), Vector2(0, 0));
    EXPECT_EQ(m.color(), Color::white) << "the main colour starts white";
    auto texture = Texture::Create(2, 2);
    m.SetTexture("_BaseMap", texture);
    m.SetTextureOffset("_BaseMap", {0.25f, -1});
    m.SetTextureScale("_Pattern", {4, 2});
    m.SetColor("_BaseColor", Color(1, 0, 0, 0.5f));
    // The name "_BaseMap" and the main texture are one slot, as are "_BaseColor" and the main
    // colour, so values set by name come back through the shortcuts.
    EXPECT_EQ(m.mainTexture(), texture);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, -1));
    EXPECT_EQ(m.GetTextureScale("_Pattern"), Vector2(4, 2));
    // A slot can hold a scale without a texture: setting the scale of "_Pattern" leaves its
    // texture null.
    EXPECT_EQ(m.GetTexture("_Pattern"), nullptr);
    EXPECT_EQ(m.color(), Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(m.isTransparent());
    EXPECT_TRUE(m.isLit());

    auto copy = m.Copy();
    copy->SetMainTextureOffset({0, 0});
    copy->SetColor(Color::blue);
    EXPECT_EQ(copy->name, "Body");
    EXPECT_EQ(copy->mainTexture(), texture) << "a copy shares the texture";
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, -1)) << "the original is untouched";
    EXPECT_EQ(m.color(), Color(1, 0, 0, 0.5f));
}

TEST(Material, SharedMaterialsAndPerRendererCopies) {
    Engine engine;
    auto shared = Material::Create("Main");
    SceneObject& a = SceneObject::Create("A");
    auto& ra = a.AddComponent<MeshRenderer>();
    ra.mesh = Primitives::Cube();
    ra.SetSharedMaterial(shared);
    SceneObject& b = Instantiate(a);
    auto& rb = *b.GetComponent<MeshRenderer>();
    EXPECT_EQ(rb.sharedMaterial(), shared) << "copies share a shared material";

    // Asking for material() gives this renderer a copy in place of the shared one, so recolouring
    // it cannot reach b.
    Material& own = ra.material();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(&ra.material(), &own) << "the copy is made once";
    own.SetColor(Color::red);
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(rb.sharedMaterial()->color(), Color::white);

    // A renderer with its own copy passes a copy of its own on to its clone.
    SceneObject& c = Instantiate(a);
    auto& rc = *c.GetComponent<MeshRenderer>();
    EXPECT_NE(rc.sharedMaterial().get(), &own);
    EXPECT_EQ(rc.sharedMaterial()->color(), Color::red);
    rc.material().SetColor(Color::green);
    EXPECT_EQ(own.color(), Color::red);

    ra.SetSharedMaterial(shared);
    EXPECT_EQ(ra.sharedMaterial(), shared);
    EXPECT_NE(&ra.material(), shared.get()) << "a new shared material gets a new copy on demand";
}
