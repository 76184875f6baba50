/*
 * Keeps a builder-test fixture, set up with one upgrade kind per listed id, behind a stage stock
 * reference. The constructor passes the kinds in through the fixture's options, and the fixture
 * then stays in Parts for the object's life.
 */
#include "tools/stand_in_stock.h"

#include "tests/game/builder_stock.h"

namespace {
// Every upgrade id of the game's catalogue; Crest and Frill stand up over the body.
std::vector<buildertest::UpgradeKind> AllUpgrades() {
    std::vector<buildertest::UpgradeKind> kinds;
    for (const char* id : {"Electro", "Pump", "Spinner", "Speedup", "Ink", "Poison", "Jaw", "Fangs", "Proboscis", "Sucker", "Spike",
                           "Flagellum", "Fin", "Eye", "Antenna", "Frill", "Crest"}) {
        const std::string name = id;
        const bool over = name == "Crest" || name == "Frill";
        const bool jaw = name == "Jaw" || name == "Fangs" || name == "Proboscis";
        // For example, Frill gets OverBody, BodyPart::Default and a true last flag, while Jaw gets
        // Body, BodyPart::Jaw and false.
        kinds.push_back({name, over ? Placement::OverBody : Placement::Body, jaw ? BodyPart::Jaw : BodyPart::Default, false,
                         name == "Fin" || name == "Frill"});
    }
    return kinds;
}
}  // namespace

struct StandInStock::Parts {
    buildertest::FixtureStock fixture;
};

StandInStock::StandInStock() {
    buildertest::FixtureStock::Options options;
    options.maskSize = 64;
    options.rings = 16;
    options.segments = 24;
    options.upgrades = AllUpgrades();
    parts = std::make_unique<Parts>(Parts{buildertest::FixtureStock(options)});
}

// Defaulted here because unique_ptr needs the complete Parts to delete it.
StandInStock::~StandInStock() = default;

Stage::StageStock& StandInStock::stock() { return *parts->fixture.stock; }
