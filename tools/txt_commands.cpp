// `txt save FILE|-` and `txt progress FILE|-`: read a save text or a progress text and write what
// was read back in the save format, to standard output.

#include <iostream>
#include <memory>
#include <stdexcept>

#include "game/app/player_creature_data.h"
#include "game/app/save_slot.h"
#include "game/data/input_limits.h"
#include "game/data/txt_utils.h"
#include "tools/tool_command.h"

namespace {
template <class T>
int Rewrite(const std::string& path, std::size_t maxBytes) {
    // Read outside the try block, so a read error keeps its own message and gets no second prefix.
    const std::string text = ReadInput(path, maxBytes);
    std::string written;
    try {
        // The whole result is built before anything is printed, so a text that fails to parse
        // leaves standard output empty.
        written = TxtUtils::Serialize(TxtUtils::Deserialize<T>(text));
    } catch (const std::exception& e) {
        // Puts the input's name before the reason, with "-" spelled out; main catches this, prints
        // it on one line and exits with 1.
        throw std::runtime_error((path == "-" ? std::string("standard input") : path) + ": " + e.what());
    }
    std::cout << written << std::flush;
    return 0;
}
}  // namespace

void AddTxtCommands(CLI::App& app, ToolActions& actions) {
    CLI::App* txt = app.add_subcommand("txt", "Read and write the save text format");
    // A bare `txt` is a usage error: one of the two subcommands below must follow.
    txt->require_subcommand(1);

    // Shared with the action, since the string is filled and read after this function returns.
    auto savePath = std::make_shared<std::string>();
    CLI::App* save = txt->add_subcommand("save", "Read a creature's save text and write it back");
    save->add_option("file", *savePath, "A save text, or - for standard input")->required();
    actions.On(save, [savePath] { return Rewrite<SaveSlot>(*savePath, InputLimits::creatureText); });

    auto progressPath = std::make_shared<std::string>();
    CLI::App* progress = txt->add_subcommand("progress", "Read a creature's progress text and write it back");
    progress->add_option("file", *progressPath, "A progress text, or - for standard input")->required();
    // Same round trip as save, with its own type and size limit.
    actions.On(progress, [progressPath] { return Rewrite<PlayerCreatureData::Progress>(*progressPath, InputLimits::progressText); });
}
