// plankton-tool icon: writes the game's application icon as PNG (the install puts it beside
// the desktop entry).
#include <cstdio>
#include <memory>
#include <string>

#include "content/textures/app_icon.h"
#include "engine/render/texture.h"
#include "tools/tool_command.h"

void AddIconCommand(CLI::App& app, ToolActions& actions) {
    auto* command = app.add_subcommand("icon", "Write the game's application icon as PNG");
    auto out = std::make_shared<std::string>();
    auto size = std::make_shared<int>(256);
    command->add_option("out", *out, "PNG file to write")->required();
    command->add_option("--size", *size, "Width and height in pixels")->check(CLI::Range(16, 1024));
    actions.On(command, [out, size] {
        content::AppIcon(*size)->SavePNG(*out);
        std::printf("wrote %s\n", out->c_str());
        return 0;
    });
}
