/*
 * Turns the catalogue's JSON text into upgrade schemas and the editor's infos, refusing whatever
 * it does not fully understand. Load reads the file and passes it to Parse, which gives each entry
 * its own EntryReader; the reader checks types and ranges and throws a CatalogueError naming the
 * source, the entry and, where there is one, the field. The first problem ends the parse, so no
 * partial catalogue comes back. ById then indexes the same schema objects by id.
 */
#include "game/creature/catalogue.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/storage/files.h"
#include "game/app/storage.h"
#include "game/data/excerpt.h"
#include "game/data/input_limits.h"

namespace {

using Json = nlohmann::json;

// The JSON reader's messages quote the token they stopped at, which may be most of the file.
constexpr std::size_t jsonErrorLength = 160;

// A value of the file as a message shows it: an excerpt of its JSON text.
std::string Shown(const Json& v) { return Excerpt(v.dump()); }

// Reads the fields of one entry and words the errors about them. It holds only a view of the
// source name and a reference to the entry, so both must outlive it; in Parse the JSON root does.
class EntryReader {
public:
    EntryReader(std::string_view source, const Json& entry, std::size_t index) : source_(source), entry_(entry) {
        // Until the id is known the entry goes by its place, counted from 1: index 2 is "upgrade
        // #3".
        label_ = "upgrade #" + std::to_string(index + 1);
    }

    [[noreturn]] void Fail(std::string_view field, const std::string& what) const {
        throw CatalogueError(std::string(source_) + ": " + label_ + ": field " + QuotedExcerpt(field) + ": " + what);
    }
    [[noreturn]] void FailEntry(const std::string& what) const {
        throw CatalogueError(std::string(source_) + ": " + label_ + ": " + what);
    }
    void SetLabel(const std::string& id) { label_ = "upgrade " + QuotedExcerpt(id); }

    const Json& Required(std::string_view field) const {
        auto it = entry_.find(field);
        if (it == entry_.end()) Fail(field, "missing");
        return *it;
    }
    std::string String(std::string_view field) const {
        const Json& v = Required(field);
        if (!v.is_string()) Fail(field, "expected a string, found " + Shown(v));
        return v.get<std::string>();
    }
    bool Bool(std::string_view field) const {
        const Json& v = Required(field);
        if (!v.is_boolean()) Fail(field, "expected true or false, found " + Shown(v));
        return v.get<bool>();
    }
    int NonNegativeInt(std::string_view field) const {
        const Json& v = Required(field);
        // A number written as 5.0 is not an integer to the JSON library and is refused. An
        // unsigned value too big for long long turns negative in the conversion, so the first
        // comparison catches it.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
            Fail(field, "expected a whole number from 0 to 1000000, found " + Shown(v));
        return static_cast<int>(v.get<long long>());
    }
    // Names match exactly, including case, and the error lists the allowed ones in table order,
    // such as "Default, Jaw".
    template <class E, std::size_t N>
    E Enum(std::string_view field, const std::pair<std::string_view, E> (&names)[N]) const {
        const std::string name = String(field);
        for (const auto& [n, value] : names)
            if (n == name) return value;
        std::string allowed;
        for (const auto& [n, value] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
        Fail(field, QuotedExcerpt(name) + " is not one of " + allowed);
    }
    float Number(const Json& v, std::string_view field) const {
        if (!v.is_number()) Fail(field, "expected a number, found " + Shown(v));
        const double d = v.get<double>();
        // The range is tested on the double, before narrowing to float; 1e6 and -1e6 themselves
        // pass.
        if (!std::isfinite(d) || std::fabs(d) > 1e6) Fail(field, "the number " + Shown(v) + " is out of range");
        return static_cast<float>(d);
    }

    const Json& entry() const { return entry_; }

private:
    std::string_view source_;
    const Json& entry_;
    std::string label_;
};

constexpr std::pair<std::string_view, BodyPart> bodyParts[] = {{"Default", BodyPart::Default}, {"Jaw", BodyPart::Jaw}};
constexpr std::pair<std::string_view, Placement> placements[] = {{"Body", Placement::Body}, {"OverBody", Placement::OverBody}};
constexpr std::pair<std::string_view, Improvement> improvements[] = {
    {"None", Improvement::None}, {"Ability", Improvement::Ability}, {"Agility", Improvement::Agility}, {"Speed", Improvement::Speed}};
// Parse refuses a key that is not listed here, so a new field needs an entry in this set as well
// as the code that reads it.
const std::set<std::string, std::less<>> knownFields = {"id", "bodyPart", "placement", "improvement", "changeableSize",
                                                         "changeableLevel", "dna", "oneTimePurchase", "abilityIcon",
                                                         "template", "box"};

bool IsPlainId(std::string_view id) {
    // all_of is true for an empty text, hence the separate test. "eye_2" passes, "eye-2" does not,
    // and neither does a letter outside ASCII.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
}

CreatureEditor::UpgradeInfo::Box ReadBox(const EntryReader& r) {
    const Json& box = r.Required("box");
    if (!box.is_object()) r.Fail("box", "expected an object with radius, height and center");
    for (auto it = box.begin(); it != box.end(); ++it)
        if (it.key() != "radius" && it.key() != "height" && it.key() != "center") r.Fail("box." + it.key(), "unknown field");
    auto get = [&](const char* name) -> const Json& {
        auto it = box.find(name);
        if (it == box.end()) r.Fail(std::string("box.") + name, "missing");
        return *it;
    };
    const float radius = r.Number(get("radius"), "box.radius");
    // Tested after the narrowing to float, so a positive number that rounds to zero there, such as
    // 1e-60, is refused too.
    if (!(radius > 0)) r.Fail("box.radius", "must be above 0");
    const float height = r.Number(get("height"), "box.height");
    if (height < 0) r.Fail("box.height", "must not be negative");
    const Json& center = get("center");
    // The size must be known before the elements are indexed below, since the library does not
    // check the bounds of a const array.
    if (!center.is_array() || center.size() != 3) r.Fail("box.center", "expected three numbers [x, y, z]");
    return {radius, height,
            engine::Vector3(r.Number(center[0], "box.center"), r.Number(center[1], "box.center"), r.Number(center[2], "box.center"))};
}

}  // namespace

Catalogue Catalogue::Parse(std::string_view text, std::string_view source) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        throw CatalogueError(std::string(source) + ": not valid JSON: " + Excerpt(e.what(), jsonErrorLength));
    }
    // The order of the tests matters: looking up a key with [] throws the library's own exception
    // on a root that is not an object, and would insert a null for a missing key. An empty array
    // passes and gives an empty catalogue.
    if (!root.is_object() || !root.contains("upgrades") || !root["upgrades"].is_array())
        throw CatalogueError(std::string(source) + ": expected an object with an array \"upgrades\"");

    Catalogue catalogue;
    std::set<std::string, std::less<>> ids;
    const Json& entries = root["upgrades"];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json& entry = entries[i];
        EntryReader r(source, entry, i);
        if (!entry.is_object()) r.FailEntry("expected an object");
        // The id comes first so that later messages can name the entry by it instead of by its
        // number.
        const std::string id = r.String("id");
        if (!IsPlainId(id)) r.Fail("id", QuotedExcerpt(id) + " is not made of letters, digits and '_'");
        r.SetLabel(id);
        if (!ids.insert(id).second) r.Fail("id", "the id is used by an earlier entry");
        // A misspelt optional field would otherwise go unnoticed, since nothing else looks at keys
        // it does not expect.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!knownFields.contains(it.key())) r.Fail(it.key(), "unknown field");

        auto schema = std::make_shared<UpgradeSchema>();
        schema->name = id;
        schema->bodyPart = r.Enum("bodyPart", bodyParts);
        schema->placement = r.Enum("placement", placements);
        schema->improvement = r.Enum("improvement", improvements);
        schema->changeableSize = r.Bool("changeableSize");
        schema->changeableLevel = r.Bool("changeableLevel");
        schema->dna = r.NonNegativeInt("dna");
        schema->oneTimePurchase = r.Bool("oneTimePurchase");
        if (schema->improvement == Improvement::Ability) {
            schema->abilityIconName = r.String("abilityIcon");
            if (schema->abilityIconName.empty()) r.Fail("abilityIcon", "an ability needs an icon");
        } else if (entry.contains("abilityIcon")) {
            // The key's presence alone is refused here, even with a null value.
            r.Fail("abilityIcon", "only abilities have an icon");
        }
        // A missing template and a null one mean the same: templateName keeps its default.
        if (auto t = entry.find("template"); t != entry.end() && !t->is_null()) {
            if (!t->is_string() || t->get<std::string>().empty()) r.Fail("template", "expected a template name or null");
            schema->templateName = t->get<std::string>();
        }
        CreatureEditor::UpgradeInfo info;
        info.name = id;
        // The info and the schema list share one object, so a change made through either shows in
        // both.
        info.schema = schema;
        info.box = ReadBox(r);
        catalogue.schemas.push_back(schema);
        catalogue.infos.push_back(std::move(info));
    }
    return catalogue;
}

Catalogue Catalogue::Load() {
    // The path also serves as the source name, so parse errors say which file they came from.
    const std::string path = Storage::StreamingPath() + std::string(fileName);
    return Parse(engine::Files::ReadAll(path, InputLimits::catalogueFile), path);
}

UpgradeCatalogue Catalogue::ById() const {
    UpgradeCatalogue byId;
    // emplace would keep the first of two equal keys; Parse has already refused repeated ids.
    for (const auto& schema : schemas) byId.emplace(schema->Id(), schema);
    return byId;
}
