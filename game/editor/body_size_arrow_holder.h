#pragma once
// CreatureEditor::BodySizeArrowHolder: the pair of body-length arrows, one beyond the head and
// one beyond the tail, shown only while the body is built. They sit a little past the ends of
// the body of the current length.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace CreatureEditor {

class BodySizeArrowHolder : public engine::Behaviour {
    ENGINE_COMPONENT(BodySizeArrowHolder)
    // How far beyond the end of the body each arrow sits.
    static constexpr float arrowGap = 0.6f;

    // Shows the holder and places the arrows for the body id.
    void Begin(int bodyId);
    // The head arrow at (0, 0, d) and the tail arrow at (0, 0, -d), d = 0.6 + half the length of
    // the body of that id.
    void Resize(int bodyId);
    void End();
    // d for a body id.
    static float Distance(int bodyId);

public:
    // [0] the head arrow, [1] the tail arrow.
    std::array<engine::Ref<engine::Transform>, 2> arrows;
};

}  // namespace CreatureEditor
