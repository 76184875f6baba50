#pragma once
// plankton-tool's command groups. Each group adds its subcommands to the application; a
// subcommand's action runs after the command line is parsed and returns the exit status. An
// action that meets bad input throws: main prints one line naming the error and exits with 1.
//
// Adding a group: write `void AddXCommands(CLI::App&, ToolActions&)` in its own file, declare it
// here and call it from main.

#include <CLI/CLI.hpp>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

struct ToolActions {
    // The action of the subcommand that the command line chose.
    std::function<int()> chosen;

    // Makes `action` the one to run when `command` is chosen.
    void On(CLI::App* command, std::function<int()> action) {
        command->callback([this, action = std::move(action)] { chosen = action; });
    }
};

// Reads a whole file, or standard input for "-"; engine::FileTooLargeError past maxBytes (the
// limits are InputLimits').
std::string ReadInput(const std::string& path, std::size_t maxBytes);

void AddTxtCommands(CLI::App& app, ToolActions& actions);
void AddContentCommands(CLI::App& app, ToolActions& actions);
void AddSoundCommands(CLI::App& app, ToolActions& actions);
// render-creature and picture-stats.
void AddRenderCommands(CLI::App& app, ToolActions& actions);
// icon: the application icon.
void AddIconCommand(CLI::App& app, ToolActions& actions);
