#pragma once
// The game's application icon: a round-cornered tile of deep water with a glowing cell creature
// swimming up it, its tail flicking behind. The desktop entry shows it in the application menu.

#include <memory>

namespace engine {
class Texture;
}

namespace content {

// A square icon `size` pixels wide (16 to 1024).
std::shared_ptr<engine::Texture> AppIcon(int size);

}  // namespace content
