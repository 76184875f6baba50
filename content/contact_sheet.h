#pragma once
// The contact sheet: one labelled picture of all the generated content, to look at and to check
// by eye. It shows every body at every quality level, every pattern painted on a body in two
// colours, the masks themselves, every upgrade model at every quality level and placed on a
// body with its mirror twin, the interactive parts' trigger volumes, every scene template (in
// the poses that matter: the kraken hidden and risen, the puffer calm and puffed …), every
// ocean background (tiled two by two, so seams would show), the ability icons and the sprites.
//
// It draws with the engine's renderer into an offscreen target, so it needs a display for the
// GL context (an X server; under CI, Xvfb) and no engine may be running when it is called.

#include <filesystem>
#include <string>
#include <vector>

#include "content/contact_sheet_text.h"

namespace content {

struct ContactSheetCell {
    std::string section, label;
    int x = 0, y = 0, width = 0, height = 0;  // the picture's pixels, from the sheet's top-left
};

struct ContactSheet {
    int width = 0, height = 0;
    std::vector<ContactSheetCell> cells;
};

struct ContactSheetOptions {
    // When set, each section is also written there alone as section-<n>.png.
    std::filesystem::path sectionsDir;
};

// Renders the sheet and writes it as a PNG. Throws ContactSheetError (or the engine's
// WindowError without a display, TextureError when the file cannot be written).
ContactSheet WriteContactSheet(const std::filesystem::path& path, const ContactSheetOptions& options = {});

}  // namespace content
