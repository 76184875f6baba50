/*
 * Turns typed cells into settings keys and names into files under the data folder. Packed cells go
 * through the private Get and Set, which locate a bit field inside a 32-bit integer and keep a
 * parallel "written" bit; int and string cells own a whole key, so the key's presence is their
 * flag. Text and binary writes, like unpacked assets, end in Replace, which makes the folders
 * first. Binary reads copy the packaged asset into the data folder when their file is missing,
 * then read that copy.
 */
#include "game/app/storage.h"

#include <chrono>
#include <filesystem>

#include "engine/net/web_request.h"
#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"
#include "game/app/int_utils.h"
#include "game/data/excerpt.h"
#include "game/data/input_limits.h"

namespace {

engine::StoredSettings& Settings() { return engine::StoredSettings::Shared(); }

// An absent key reads as 0, so a packed cell that was not written has all its bits clear.
int GetInt(std::string_view key) { return Settings().GetInt(key).value_or(0); }

std::string Key(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// The packaged assets of this build, unless the program set another folder.
const bool defaultAssetsRegistered = [] {
    engine::Folders::SetDefaultAssets(PLANKTON_DEFAULT_ASSET_DIR);
    return true;
}();

constexpr auto unpackTimeout = std::chrono::seconds(30);

std::filesystem::path TxtPath(std::string_view name) { return Storage::DataPath() + std::string(name) + ".txt"; }
std::filesystem::path BinPath(std::string_view name) { return Storage::DataPath() + std::string(name) + ".bin"; }

// The folders above a file of the data folder, made when missing: the data folder can be lost
// (cleaned away, or another data folder chosen) while the stored settings survive, and a save
// must not depend on the folders made on the first run.
void CreateParents(const std::filesystem::path& file) {
    // The error_code overload turns a failure into engine::FileError, the type used for storage
    // failures here, instead of a filesystem exception. A folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw engine::FileError("cannot make the folder " + file.parent_path().string() + ": " + ec.message());
}

void Replace(const std::filesystem::path& file, std::string_view bytes) {
    CreateParents(file);
    engine::Files::ReplaceAtomically(file, bytes);
}

// Text files are UTF-8; a byte-order mark written by another program is not part of the text.
std::string WithoutBom(std::string text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Packed cells

int Storage::Get(Cell cell, int id) {
    // Byte cell 5 starts at bit 40: key "y1", bit 8. The sizes in use, 1 and 8, divide 32, so no
    // cell straddles two keys; a new kind must keep to such a size.
    const int offset = cell.size * id;
    return IntUtils::GetBit(GetInt(Key(cell.prefix, offset / 32)), offset % 32, cell.size);
}

void Storage::Set(Cell cell, int value, int id) {
    const int offset = cell.size * id;
    const std::string key = Key(cell.prefix, offset / 32);
    // The integer is read, changed in this cell's bits only and written back, since its other bits
    // belong to neighbouring cells.
    Settings().SetInt(key, IntUtils::SetFixedLengthBitValue(GetInt(key), value, cell.size, offset % 32));
    SetAsSet(cell, id);
}

bool Storage::IsSet(Cell cell, int id) {
    // The flags take one bit per cell whatever its size, so they are indexed by id and not by bit
    // offset: byte cell 5 has its value in "y1" but its flag in "iy0", bit 5.
    return IntUtils::GetBit(GetIsValueSet(std::string(cell.prefix) + std::to_string(id / 32)), id % 32);
}

void Storage::SetAsSet(Cell cell, int id) {
    const std::string name = std::string(cell.prefix) + std::to_string(id / 32);
    Settings().SetInt(std::string(isset) + name, IntUtils::SetBit1(GetIsValueSet(name), id % 32));
}

// Takes the name without the flag prefix. A missing key gives 0, meaning that none of its 32 cells
// has been written.
int Storage::GetIsValueSet(std::string_view name) {
    std::string key(isset);
    key += name;
    return GetInt(key);
}

bool Storage::HasKey(std::string_view key) { return Settings().HasKey(key); }

// ---------------------------------------------------------------------------------------------
// Bool and byte cells

bool Storage::Get(BoolCell cell) { return Get(bool_, static_cast<int>(cell)) != 0; }
void Storage::Set(BoolCell cell, bool value) { Set(bool_, value ? 1 : 0, static_cast<int>(cell)); }
bool Storage::IsSet(BoolCell cell) { return IsSet(bool_, static_cast<int>(cell)); }

// An unwritten cell reads false, so expecting false returns true and leaves the cell unwritten.
bool Storage::ExpectValue(BoolCell cell, bool value) {
    if (Get(cell) == value) return true;
    Set(cell, value);
    return false;
}

std::uint8_t Storage::Get(ByteCell cell) { return static_cast<std::uint8_t>(Get(byte, static_cast<int>(cell))); }
// The mask keeps the value within the cell's 8 bits: 300 is stored as 44, and -1 as 255.
void Storage::SetByte(ByteCell cell, std::int32_t value) { Set(byte, value & 0xFF, static_cast<int>(cell)); }
bool Storage::IsSet(ByteCell cell) { return IsSet(byte, static_cast<int>(cell)); }

// ---------------------------------------------------------------------------------------------
// Int and string cells

int Storage::Get(IntCell cell) { return Get(cell, 0); }
// The default stands in for an absent key only; a stored 0 is returned as 0.
int Storage::Get(IntCell cell, int defaultValue) {
    return Settings().GetInt(Key(int_, static_cast<int>(cell))).value_or(defaultValue);
}
void Storage::Set(IntCell cell, int value) { Settings().SetInt(Key(int_, static_cast<int>(cell)), value); }

int Storage::Increment(IntCell cell) {
    // The sum is done unsigned because signed overflow is undefined: the largest int wraps to the
    // smallest. An absent cell counts from 0, so its first result is 1.
    const int value = static_cast<int>(static_cast<unsigned>(Get(cell)) + 1u);
    Set(cell, value);
    return value;
}

bool Storage::IsSet(IntCell cell) { return HasKey(Key(int_, static_cast<int>(cell))); }

std::string Storage::Get(StringCell cell) { return Get(cell, ""); }
std::string Storage::Get(StringCell cell, std::string_view defaultValue) {
    std::optional<std::string> value = Settings().GetString(Key(string, static_cast<int>(cell)), InputLimits::settingsString);
    return value ? std::move(*value) : std::string(defaultValue);
}
void Storage::Set(StringCell cell, std::string_view value) { Settings().SetString(Key(string, static_cast<int>(cell)), value); }

std::vector<std::string> Storage::GetArray(StringCell cell) {
    const std::string value = Get(cell);
    std::vector<std::string> parts;
    // Without this test an empty value would come back as one empty string, not as an empty list.
    if (value.find_first_not_of(" \t\n\r\f\v") == std::string::npos) return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = value.find(delimiter, start);
        if (at == std::string::npos) {
            // The rest after the last delimiter is a part even when empty: "a;;b" gives "a", "",
            // "b", and "a;" gives "a", "".
            parts.push_back(value.substr(start));
            return parts;
        }
        parts.push_back(value.substr(start, at - start));
        start = at + 1;
    }
}

// Nothing is escaped, so a value must not contain ';' if GetArray is to return the same list. An
// empty list is stored as an empty string, which reads back as no parts.
void Storage::Set(StringCell cell, std::span<const std::string> values) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) joined += delimiter;
        joined += values[i];
    }
    Set(cell, std::string_view(joined));
}

// An absent cell reads as empty, so expecting an empty string returns true without creating the
// key.
bool Storage::ExpectValue(StringCell cell, std::string_view value) {
    if (Get(cell) == value) return true;
    Set(cell, value);
    return false;
}

bool Storage::IsSet(StringCell cell) { return HasKey(Key(string, static_cast<int>(cell))); }

// ---------------------------------------------------------------------------------------------
// Files

std::string Storage::DataPath() { return engine::Folders::PersistentData().string() + "/Data/"; }

std::string Storage::StreamingPath() {
    (void)defaultAssetsRegistered;
    return engine::Folders::Assets().string() + "/";
}

void Storage::CreateStructure() { std::filesystem::create_directories(DataPath()); }

// Each part is one level below the data folder, and missing levels are made together. No parts
// means the data folder itself.
void Storage::CreatePath(std::span<const std::string> parts) {
    std::string path = DataPath();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) path += '/';
        path += parts[i];
    }
    std::filesystem::create_directories(path);
}

void Storage::CreatePath(std::initializer_list<std::string_view> parts) {
    std::vector<std::string> copy(parts.begin(), parts.end());
    CreatePath(std::span<const std::string>(copy));
}

std::string Storage::GetFileContent(std::string_view name) {
    // The size limit applies to the file as stored, before the mark is cut off.
    return WithoutBom(engine::Files::ReadAll(TxtPath(name), InputLimits::creatureText));
}

std::optional<std::string> Storage::TryGetFileContent(std::string_view name) {
    try {
        return GetFileContent(name);
    } catch (const engine::FileNotFoundError&) {
        // Only a missing file becomes none. An oversized or unreadable one still throws, so a
        // caller does not take it for a creature without a save and start afresh.
        return std::nullopt;
    }
}

Parser Storage::LoadFile(std::string_view name) { return Parser(GetFileContent(name)); }

void Storage::SaveFile(std::string_view name, std::string_view content) { Replace(TxtPath(name), content); }

void Storage::DeleteTxtFile(std::string_view name) {
    std::error_code ec;
    // Removing a file that does not exist sets no error, so deleting twice is allowed.
    std::filesystem::remove(TxtPath(name), ec);
    if (ec) throw engine::FileError("cannot delete " + TxtPath(name).string() + ": " + ec.message());
}

bool Storage::IsValidCreatureId(std::string_view id) {
    if (id.size() != 32) return false;
    // Upper-case digits are refused, so one id has one spelling. With no dot or separator among
    // the accepted characters, an id stays a single file name inside its folder.
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void Storage::RequireValidCreatureId(std::string_view id) {
    if (IsValidCreatureId(id)) return;
    throw InvalidCreatureIdError("the creature id " + QuotedExcerpt(id) + " is not 32 lowercase hexadecimal digits");
}

std::string Storage::GetLocalCreaturesPath(std::string_view id) {
    // The check comes before the path is built, so a bad id throws without reaching the disk.
    RequireValidCreatureId(id);
    return std::string(localCreatures) + "/" + std::string(id);
}

// ---------------------------------------------------------------------------------------------
// Binary object files

void Storage::WriteBinary(std::string_view name, std::string_view bytes) { Replace(BinPath(name), bytes); }

std::string Storage::ReadBinaryUnpacking(std::string_view name) {
    const std::string file = std::string(name) + ".bin";
    const std::string path = DataPath() + file;
    // The packaged asset is copied only when the file is missing; a copy already in the data
    // folder wins, even if the packaged one differs.
    if (!std::filesystem::exists(path)) GetStreamingAssetPath(path, file);
    return engine::Files::ReadAll(path, InputLimits::binaryFile);
}

std::string Storage::ConvertFileToBytesArray(std::string_view name) {
    return engine::Files::ReadAll(BinPath(name), InputLimits::binaryFile);
}

std::string Storage::GetStreamingAssetPath(const std::string& path, std::string_view name) {
    UnpackStreamingAsset(path, name);
    return path;
}

void Storage::UnpackStreamingAsset(const std::string& destinationPath, std::string_view fileName) {
    // The path is made absolute because a file URL has no working directory to start from.
    const std::filesystem::path source = std::filesystem::absolute(StreamingPath() + std::string(fileName));
    // A file URL of the path, each of its parts escaped.
    std::string url = "file://";
    // The relative path leaves out the root, so the loop alone supplies the slashes. Escaping part
    // by part keeps those separators intact.
    for (const auto& part : source.relative_path()) {
        url += '/';
        url += engine::WebRequest::Escape(part.string());
    }
    auto request = engine::WebRequest::Get(std::move(url));
    request->Send();
    if (!request->Wait(unpackTimeout)) {
        request->Abort();
        throw engine::FileError("reading the packaged asset " + source.string() + " timed out");
    }
    if (!request->succeeded())
        throw engine::FileNotFoundError("the packaged asset " + source.string() + " cannot be read: " + request->error());
    // The destination is written only after a successful read, so a timeout or failure leaves an
    // existing file as it was.
    Replace(destinationPath, request->text());
}
