#pragma once
// A progress bar: a dark rounded track with an aqua fill inset in it.

#include "engine/math/math.h"

namespace engine {
class Transform;
}
class ProgressBar;

namespace UiTemplates {

ProgressBar& BuildProgressBar(engine::Transform& parent, engine::Vector2 size);

}  // namespace UiTemplates
