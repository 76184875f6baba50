// The save text format against a JSON document of the same data through nlohmann-json: writing
// and reading back a creature of 9 bones, 8 upgrades and 24 placed copies. Prints the ratio of
// the JSON time to ours for each pair (above 1: ours is faster), measured in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <nlohmann/json.hpp>

#include "game/app/save_slot.h"
#include "game/data/txt_utils.h"

namespace {

// Builds the one creature that both formats are measured on. The values are fixed, so text sizes
// and timings refer to the same data in every run.
SaveSlot MakeCreature() {
    SaveSlot slot;
    Stage::Cell::CreatureSave& c = slot.stages.cell;
    c.bonesAmount = 9;
    c.bonesSizes = {0.5f, 0.3f, 0.1f, 0, -0.1f, -0.2f, -0.3f, -0.4f, -0.5f};
    c.texture = 5;
    c.colors = {{12, 140, 230, 255}, {250, 200, 40, 255}};
    const char* ids[] = {"Electro", "Jaw", "Spike", "Fin", "Sucker", "Eye", "Crest", "Flagellum"};
    for (int u = 0; u < 8; ++u) {
        auto upgrade = std::make_shared<Stage::Cell::UpgradeSave>(ids[u]);
        upgrade->level = u % 4;
        for (int o = 0; o < 3; ++o) {
            Stage::Cell::UpgradeSave::ObjectData object;
            // Angles stay below a full turn: the last copy of the last upgrade gets 315 + 24 + 0.5
            // = 339.5. The half keeps a fraction in each number, so neither format gets to write
            // plain integers here.
            object.rotY = static_cast<float>(u * 45 + o * 12) + 0.5f;
            object.position = engine::Vector2(0.25f * static_cast<float>(o) - 0.12f, 1.5f - 0.37f * static_cast<float>(u));
            object.size = o - 1;
            upgrade->objects.push_back(object);
        }
        c.upgrades.push_back(upgrade);
    }
    return slot;
}

// The same records as a JSON document, field for field.
nlohmann::json ToJson(const SaveSlot& slot) {
    const Stage::Cell::CreatureSave& c = slot.stages.cell;
    // The explicit array() matters for an empty list: a default json value is null and would be
    // written as null instead of [].
    nlohmann::json upgrades = nlohmann::json::array();
    for (const auto& u : c.upgrades) {
        nlohmann::json objects = nlohmann::json::array();
        for (const auto& o : u->objects)
            objects.push_back({{"rotY", o.rotY}, {"position", {{"x", o.position.x}, {"y", o.position.y}}}, {"size", o.size}});
        upgrades.push_back({{"level", u->level}, {"objects", std::move(objects)}, {"id", u->id}});
    }
    nlohmann::json colors = nlohmann::json::array();
    for (const auto& col : c.colors) colors.push_back({{"r", col.r}, {"g", col.g}, {"b", col.b}, {"a", col.a}});
    // nlohmann-json turns a braced list of pairs that each begin with a string into an object, so
    // this nesting gives stages, then cell, then the fields. FromJson looks up the same keys, so
    // the two must change together.
    return {{"stages",
             {{"cell",
               {{"upgrades", std::move(upgrades)},
                {"appVersion", c.appVersion},
                {"bonesAmount", c.bonesAmount},
                {"bonesSizes", c.bonesSizes},
                {"texture", c.texture},
                {"colors", std::move(colors)}}}}}};
}

// The inverse of ToJson. Lookups use at(), which throws on a missing key, and get throws on a
// value of the wrong kind, so a mismatch with ToJson ends in an exception rather than a
// half-filled slot.
SaveSlot FromJson(const nlohmann::json& j) {
    SaveSlot slot;
    const nlohmann::json& cell = j.at("stages").at("cell");
    Stage::Cell::CreatureSave& c = slot.stages.cell;
    for (const auto& u : cell.at("upgrades")) {
        auto upgrade = std::make_shared<Stage::Cell::UpgradeSave>(u.at("id").get<std::string>());
        upgrade->level = u.at("level").get<int>();
        for (const auto& o : u.at("objects")) {
            Stage::Cell::UpgradeSave::ObjectData object;
            object.rotY = o.at("rotY").get<float>();
            object.position = engine::Vector2(o.at("position").at("x").get<float>(), o.at("position").at("y").get<float>());
            object.size = o.at("size").get<int>();
            upgrade->objects.push_back(object);
        }
        c.upgrades.push_back(std::move(upgrade));
    }
    c.appVersion = cell.at("appVersion").get<int>();
    c.bonesAmount = cell.at("bonesAmount").get<int>();
    c.bonesSizes = cell.at("bonesSizes").get<std::vector<float>>();
    c.texture = cell.at("texture").get<int>();
    // Emplacing appends, so any colours a new save already holds are removed first.
    c.colors.clear();
    for (const auto& col : cell.at("colors"))
        c.colors.emplace_back(col.at("r").get<unsigned char>(), col.at("g").get<unsigned char>(), col.at("b").get<unsigned char>(),
                              col.at("a").get<unsigned char>());
    return slot;
}

const SaveSlot creature = MakeCreature();

void TxtWrite(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TxtUtils::Serialize(creature));
}
// Building the document from the save is timed together with dump(), because the text format also
// starts from the SaveSlot. JsonRead likewise times both the parse and the conversion back.
void JsonWrite(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ToJson(creature).dump());
}
void TxtRead(benchmark::State& state) {
    // The text is made once before the loop, so only reading is measured.
    const std::string text = TxtUtils::Serialize(creature);
    for (auto _ : state) benchmark::DoNotOptimize(TxtUtils::Deserialize<SaveSlot>(text));
}
void JsonRead(benchmark::State& state) {
    const std::string text = ToJson(creature).dump();
    for (auto _ : state) benchmark::DoNotOptimize(FromJson(nlohmann::json::parse(text)));
}
void TxtRoundTrip(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TxtUtils::Deserialize<SaveSlot>(TxtUtils::Serialize(creature)));
}
void JsonRoundTrip(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FromJson(nlohmann::json::parse(ToJson(creature).dump())));
}
// The macro registers each function under its own name, and main joins Txt or Json with Write,
// Read or RoundTrip to find the times. A renamed function would silently lose its ratio line.
BENCHMARK(TxtWrite);
BENCHMARK(JsonWrite);
BENCHMARK(TxtRead);
BENCHMARK(JsonRead);
BENCHMARK(TxtRoundTrip);
BENCHMARK(JsonRoundTrip);

// Prints every run as usual and keeps the times for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        // Only plain iteration runs are kept; aggregates such as mean or median are skipped.
        // Repeated runs of one name overwrite each other, so the last one counts. The stored
        // figure is CPU time per iteration.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Both texts hold the same creature.
    if (TxtUtils::Serialize(FromJson(nlohmann::json::parse(ToJson(creature).dump()))) != TxtUtils::Serialize(creature)) {
        // The comparison is made on the save text, after a full trip through JSON. If a field that
        // the text contains were lost on the way, the program would stop here with status 1 before
        // measuring anything.
        std::fprintf(stderr, "the JSON document does not hold the same creature\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* pair : {"Write", "Read", "RoundTrip"}) {
        // Either time can be absent, for instance when a command-line filter leaves out one
        // benchmark of the pair; no ratio is printed then. With 3000 ns for JSON and 1000 ns for
        // text the ratio is 3.00.
        const auto txt = reporter.times.find(std::string("Txt") + pair), json = reporter.times.find(std::string("Json") + pair);
        if (txt != reporter.times.end() && json != reporter.times.end())
            std::printf("ratio json/txt %-9s %.2f (text %.0f B, JSON %.0f B)\n", pair, json->second / txt->second,
                        static_cast<double>(TxtUtils::Serialize(creature).size()), static_cast<double>(ToJson(creature).dump().size()));
    }
    benchmark::Shutdown();
    return 0;
}
