// `sounds DIR`: every sound clip and song of the game, synthesised and written into DIR as
// `<name>.wav`, one line per file on standard output.

#include <filesystem>
#include <iostream>
#include <memory>

#include "content/audio/sounds.h"
#include "tools/tool_command.h"

void AddSoundCommands(CLI::App& app, ToolActions& actions) {
    auto dir = std::make_shared<std::string>();
    CLI::App* sounds = app.add_subcommand("sounds", "Write every sound clip and song as a WAV file");
    sounds->add_option("dir", *dir, "The folder to write into (created if missing)")->required();
    actions.On(sounds, [dir] {
        const std::filesystem::path folder(*dir);
        content::WriteAllSounds(folder);
        for (const content::SoundInfo& info : content::Sounds::All())
            std::cout << (folder / (std::string(info.name) + ".wav")).string() << "\n";
        std::cout << std::flush;
        return 0;
    });
}
