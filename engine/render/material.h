#pragma once
// Material: how a surface is drawn. A kind (lit, unlit, transparent, additive), named textures
// each with an offset and a scale of its texture coordinates, and named colours. The main
// texture is "_BaseMap" and the main colour "_BaseColor". Materials are shared by the
// renderers that use them; Renderer::material() gives a renderer its own copy.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class RenderKind {
    Lit,               // opaque, lit by the directional light and the ambient light
    Unlit,             // opaque, its own colour
    Transparent,       // lit, blended over what is behind by its alpha, drawn back to front
    TransparentUnlit,  // its own colour, blended (sprites, health bars)
    Additive,          // its own colour added to what is behind (glows, sparks)
};

// Which faces a material draws.
enum class CullMode { Back, Off };

class Material {
public:
    static inline const std::string baseMap = "_BaseMap";
    static inline const std::string baseColor = "_BaseColor";

    explicit Material(std::string name = "Material", RenderKind kind = RenderKind::Lit);
    static std::shared_ptr<Material> Create(std::string name = "Material", RenderKind kind = RenderKind::Lit) {
        return std::make_shared<Material>(std::move(name), kind);
    }
    // A copy with every property of the original, the name included.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    std::string name;
    RenderKind kind;
    CullMode cull = CullMode::Back;
    // Orders materials of the same kind; lower draws first.
    int renderQueue = 0;

    bool isTransparent() const { return kind == RenderKind::Transparent || kind == RenderKind::TransparentUnlit || kind == RenderKind::Additive; }
    bool isLit() const { return kind == RenderKind::Lit || kind == RenderKind::Transparent; }

    // --- textures ---
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    void SetTexture(const std::string& slot, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view slot) const;
    void SetTextureOffset(const std::string& slot, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view slot) const;
    void SetTextureScale(const std::string& slot, Vector2 scale);
    Vector2 GetTextureScale(std::string_view slot) const;
    bool HasTexture(std::string_view slot) const { return textures_.find(slot) != textures_.end(); }

    // --- colours ---
    void SetColor(const std::string& name, Color color) { colors_[name] = color; }
    // White when the material has no colour of that name.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

    // --- the main slots ---
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(baseMap); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(baseMap, std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(baseMap); }
    void SetMainTextureOffset(Vector2 v) { SetTextureOffset(baseMap, v); }
    Vector2 mainTextureScale() const { return GetTextureScale(baseMap); }
    void SetMainTextureScale(Vector2 v) { SetTextureScale(baseMap, v); }
    Color color() const { return GetColor(baseColor); }
    void SetColor(Color c) { SetColor(baseColor, c); }

    const TextureSlot* FindSlot(std::string_view slot) const;

private:
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
