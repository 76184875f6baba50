#pragma once
// What the contact sheet shows, section by section: each cell is either a subject set up in
// the world with the view that frames it (and a pose to put it in once everything has woken),
// or a picture laid in as it is.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Texture;
}

namespace content::contact_sheet {

// Every 3D cell is drawn at this size and shrunk to its cell.
inline constexpr int renderSize = 600;

struct View {
    engine::Vector3 center;
    float size = 2;                      // half the view's height, in world units
    engine::Vector3 euler{90, 0, 0};     // the camera's turn (top-down by default)
    engine::Color clear{0.04f, 0.1f, 0.14f, 1};
    // A perspective view from `size` units above the centre, as the stage's camera sees.
    bool perspective = false;
};

struct Cell {
    std::string label;
    std::optional<View> view;
    std::shared_ptr<engine::Texture> picture;
    int tiles = 1;
    bool raw = false;
    std::function<void()> pose;
};

struct Section {
    std::string title;
    int columns = 6;
    int size = 200;
    std::vector<Cell> cells;
};

// Builds every subject in the running world (a stock of templates and the copies shown) and
// returns the sections.
std::vector<Section> BuildSections();

}  // namespace content::contact_sheet
