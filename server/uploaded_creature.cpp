#include "server/uploaded_creature.h"

#include "game/creature/creature_build_error.h"
#include "game/creature/creature_save_check.h"
#include "game/data/errors.h"
#include "game/data/excerpt.h"
#include "game/data/txt_utils.h"

namespace server {
namespace {

constexpr std::string_view answerMarkers[] = {"<!--START-->", "<!--END-->"};

}  // namespace

bool IsCreatureId(std::string_view id) {
    if (id.size() != 32) return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsCleanLine(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) return false;
            ++p;
            continue;
        }
        // The length of the sequence and the smallest code point it may encode (no overlong forms).
        int length = 0;
        char32_t point = 0, least = 0;
        if ((c & 0xe0) == 0xc0) length = 2, point = c & 0x1f, least = 0x80;
        else if ((c & 0xf0) == 0xe0) length = 3, point = c & 0x0f, least = 0x800;
        else if ((c & 0xf8) == 0xf0) length = 4, point = c & 0x07, least = 0x10000;
        else return false;
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            point = (point << 6) | (p[i] & 0x3f);
        }
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
        p += length;
    }
    return true;
}

std::optional<std::string> RefuseCreatureData(std::string_view data, const Catalogue& catalogue) {
    if (data.empty()) return "The creature is empty.";
    if (data.size() > maxCreatureDataBytes)
        return "The creature is too large (more than " + std::to_string(maxCreatureDataBytes / 1024) + " KiB).";
    if (!IsCleanLine(data)) return "The creature's text holds line breaks, tabs or other control characters.";
    for (const std::string_view marker : answerMarkers)
        if (data.find(marker) != std::string_view::npos) return "The creature's text holds a reserved marker.";
    SaveSlot slot;
    try {
        slot = TxtUtils::Deserialize<SaveSlot>(data);
    } catch (const TextFormatError& error) {
        return std::string("The creature could not be read: ") + error.what();
    }
    return CheckUploadedCreature(slot, catalogue);
}

std::optional<std::string> CheckUploadedCreature(const SaveSlot& slot, const Catalogue& catalogue) {
    // The same check the game runs before it builds a creature from outside: the editor's ranges
    // against the catalogue's data. A shared creature must also name nothing the game would leave
    // out, so every upgrade a build would skip is a refusal here.
    try {
        const std::vector<CreatureSaveCheck::SkippedUpgrade> skipped = CreatureSaveCheck::Check(slot.Creature(), catalogue.ById());
        if (!skipped.empty())
            return "The creature's upgrade " + QuotedExcerpt(skipped.front().id) + " " + skipped.front().reason + ".";
    } catch (const CreatureBuildError& error) {
        return std::string("The creature is not one the editor can make: ") + error.what() + ".";
    }
    return std::nullopt;
}

}  // namespace server
