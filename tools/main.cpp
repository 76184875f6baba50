// plankton-tool: command-line access to the game's data and builders.
#include <CLI/CLI.hpp>
#include <iostream>
#include <unistd.h>
#include <string>

#include "engine/storage/files.h"
#include "tools/tool_command.h"

std::string ReadInput(const std::string& path, std::size_t maxBytes) {
    if (path == "-") return engine::Files::ReadAll(STDIN_FILENO, "standard input", maxBytes);
    return engine::Files::ReadAll(path, maxBytes);
}

namespace {
// One line: control characters of a message become spaces.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"plankton-tool: command-line access to Plankton's data"};
    app.require_subcommand(1);
    ToolActions actions;
    AddTxtCommands(app, actions);
    AddContentCommands(app, actions);
    AddSoundCommands(app, actions);
    AddRenderCommands(app, actions);
    AddIconCommand(app, actions);
    CLI11_PARSE(app, argc, argv);
    if (!actions.chosen) return 0;
    try {
        const int status = actions.chosen();
        // The report goes out now: a leak check at exit must not swallow it with the buffer.
        std::cout.flush();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "plankton-tool: " << OneLine(e.what()) << "\n";
        return 1;
    }
}
