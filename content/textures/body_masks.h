#pragma once
// The masks that colour creature bodies, in the texture layout of the body models (see
// BodyShape): one base mask per body id and quality level, and the pattern masks a player picks
// from, the same designs at every quality level. Within a quality level every mask has the
// same size, so that a pattern lays over any base pixel for pixel.
//
// Base masks give the back the primary colour and the belly the secondary one, shade the
// segments of the body, and leave the flanks a little translucent, so that seen from above the
// outline is a soft membrane. Pattern masks are transparent wherever they leave the base alone.

#include <memory>
#include <string_view>

namespace engine {
class Texture;
}

namespace content::BodyMasks {

// Width and height of every mask at a quality level: 64, 128 and 256 pixels.
int Size(int quality);

std::shared_ptr<engine::Texture> Base(int bodyId, int quality);

// The pattern masks, in the order of the save's texture index; 0 is plain (no pattern).
int PatternCount();
std::string_view PatternName(int index);
std::shared_ptr<engine::Texture> Pattern(int index, int quality);

}  // namespace content::BodyMasks
