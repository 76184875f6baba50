/*
 * Stores a material's textures and colours by name. Setters create a missing slot, while getters
 * only look and fall back to a neutral value: no texture, offset 0, scale 1 or white.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string name_, RenderKind kind_) : name(std::move(name_)), kind(kind_) {
    // White leaves the texture's colours unchanged when the shader multiplies by it.
    colors_[baseColor] = Color::white;
}

const Material::TextureSlot* Material::FindSlot(std::string_view slot) const {
    auto it = textures_.find(slot);
    return it == textures_.end() ? nullptr : &it->second;
}

void Material::SetTexture(const std::string& slot, std::shared_ptr<Texture> texture) {
    // Only the texture is replaced; an offset or scale set earlier for this slot stays, so the
    // three setters can be called in any order.
    textures_[slot].texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view slot) const {
    const TextureSlot* s = FindSlot(slot);
    return s ? s->texture : nullptr;
}

void Material::SetTextureOffset(const std::string& slot, Vector2 offset) { textures_[slot].offset = offset; }

Vector2 Material::GetTextureOffset(std::string_view slot) const {
    const TextureSlot* s = FindSlot(slot);
    return s ? s->offset : Vector2(0, 0);
}

void Material::SetTextureScale(const std::string& slot, Vector2 scale) { textures_[slot].scale = scale; }

Vector2 Material::GetTextureScale(std::string_view slot) const {
    const TextureSlot* s = FindSlot(slot);
    return s ? s->scale : Vector2(1, 1);
}

Color Material::GetColor(std::string_view name_) const {
    auto it = colors_.find(name_);
    return it == colors_.end() ? Color::white : it->second;
}

}  // namespace engine
