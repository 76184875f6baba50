// `contact-sheet OUT.png [--sections DIR]`: draws every generated asset, labelled, into one
// picture (needs a display; under CI, Xvfb).
#include <iostream>
#include <memory>

#include "content/contact_sheet.h"
#include "tools/tool_command.h"

void AddContentCommands(CLI::App& app, ToolActions& actions) {
    struct Args {
        std::string out, sections;
    };
    // The options write into these strings during parsing, after this function has returned, so
    // the action's captured shared pointer keeps them alive until main runs it.
    auto args = std::make_shared<Args>();
    CLI::App* sheet = app.add_subcommand("contact-sheet", "Draw every generated asset into one labelled PNG");
    sheet->add_option("out", args->out, "The PNG file to write")->required();
    sheet->add_option("--sections", args->sections, "Also write each section alone into this folder");
    actions.On(sheet, [args] {
        content::ContactSheetOptions options;
        // Without --sections the string stays empty and sectionsDir keeps its default.
        if (!args->sections.empty()) options.sectionsDir = args->sections;
        content::ContactSheet written = content::WriteContactSheet(args->out, options);
        // Printed after the write, so a write that throws reports no size.
        std::cout << args->out << ": " << written.width << "x" << written.height << ", " << written.cells.size()
                  << " pictures\n";
        return 0;
    });
}
