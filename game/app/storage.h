#pragma once
// Storage: the one place that touches persistent data.
//
// Cells live in the stored settings. Bool and byte cells are packed as bit fields into shared
// integer keys ("b0", "y0", ...) and a second bit set per kind ("ib0", "iy0", ...) records which
// packed cells have ever been written, so that reads can fall back to a default. Int cells are
// the keys "i0", ..., string cells "s0", ... . Nothing is cached: every call reads or writes
// through.
//
// Files live under the data folder (DataPath: the persistent folder + "/Data/"); a name is
// relative to it, without extension: ".txt" files hold the save text format, ".bin" files the
// binary object format. Every write replaces its file atomically, and makes the folders above it
// when they are missing (the data folder may be lost while the stored settings survive). Reads
// stop at the size limits of InputLimits: a text file is a creature's save (creatureText), and
// string cells take settingsString; a larger one fails with engine::FileTooLargeError or
// engine::StoredValueTooLargeError.
//
// A creature id names a file and a settings key. It arrives from files and from the server, so
// it is accepted only as 32 lowercase hexadecimal digits (InvalidCreatureIdError otherwise, and
// nothing is touched).

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/files.h"
#include "game/data/binary_format.h"
#include "game/data/data_writer.h"
#include "game/data/parser.h"
#include "game/data/txt_utils.h"

enum class BoolCell : std::int32_t { Music = 0, Sound = 1 };
enum class ByteCell : std::int32_t { CellControl = 0 };
enum class IntCell : std::int32_t { RunId = 0 };
enum class StringCell : std::int32_t { LocalCreatures = 0, ServerUrl = 1, ServerCaFile = 2 };

// A creature id that is not 32 lowercase hexadecimal digits.
class InvalidCreatureIdError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Storage {
public:
    // A kind of packed cell: its key prefix and its bits per cell.
    struct Cell {
        std::string_view prefix;
        int size;
    };

    // --- constants ---
    static constexpr std::string_view int_ = "i";
    static constexpr std::string_view string = "s";
    static constexpr std::string_view isset = "i";
    static constexpr char delimiter = ';';
    static constexpr std::string_view localCreatures = "Creatures/Local";
    static constexpr std::string_view onlineCreatures = "Creatures/Online";
    static constexpr Cell bool_{"b", 1};
    static constexpr Cell byte{"y", 8};

    // --- bool cells ---
    static bool Get(BoolCell cell);
    static bool Get(BoolCell cell, bool defaultValue) { return IsSet(cell) ? Get(cell) : defaultValue; }
    static void Set(BoolCell cell, bool value);
    static bool IsSet(BoolCell cell);
    // True if the cell already reads `value`; otherwise writes it and returns false.
    static bool ExpectValue(BoolCell cell, bool value);

    // --- byte cells ---
    static std::uint8_t Get(ByteCell cell);
    static std::uint8_t Get(ByteCell cell, std::uint8_t defaultValue) { return IsSet(cell) ? Get(cell) : defaultValue; }
    template <class T>
        requires std::is_enum_v<T>
    static T Get(ByteCell cell) {
        return static_cast<T>(static_cast<std::int32_t>(Get(cell)));
    }
    template <class T>
        requires std::is_enum_v<T>
    static T Get(ByteCell cell, T defaultValue) {
        return IsSet(cell) ? Get<T>(cell) : defaultValue;
    }
    // The low 8 bits.
    static void Set(ByteCell cell, std::uint8_t value) { SetByte(cell, value); }
    template <class T>
        requires std::is_enum_v<T>
    static void Set(ByteCell cell, T value) {
        SetByte(cell, static_cast<std::int32_t>(value));
    }
    static bool IsSet(ByteCell cell);

    // --- int cells ---
    static int Get(IntCell cell);
    static int Get(IntCell cell, int defaultValue);
    static void Set(IntCell cell, int value);
    // Reads, adds 1, stores, and returns the new value.
    static int Increment(IntCell cell);
    static bool IsSet(IntCell cell);

    // --- string cells ---
    static std::string Get(StringCell cell);
    static std::string Get(StringCell cell, std::string_view defaultValue);
    static void Set(StringCell cell, std::string_view value);
    static void Set(StringCell cell, const char* value) { Set(cell, std::string_view(value)); }
    static void Set(StringCell cell, const std::string& value) { Set(cell, std::string_view(value)); }
    // The stored string split at every ';'; an absent or blank value gives none.
    static std::vector<std::string> GetArray(StringCell cell);
    // The strings joined with ';'.
    static void Set(StringCell cell, std::span<const std::string> values);
    static void Set(StringCell cell, const std::vector<std::string>& values) {
        Set(cell, std::span<const std::string>(values));
    }
    // The stored string read as a save text.
    template <class T>
    static T Get(StringCell cell) {
        return TxtUtils::Deserialize<T>(Get(cell));
    }
    // The object written as a save text.
    template <class T>
        requires(std::is_class_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
                 !std::is_convertible_v<const T&, std::span<const std::string>>)
    static void Set(StringCell cell, const T& object) {
        Set(cell, std::string_view(TxtUtils::Serialize(object)));
    }
    // True if the cell already equals `value`; otherwise stores it and returns false.
    static bool ExpectValue(StringCell cell, std::string_view value);
    static bool IsSet(StringCell cell);

    // --- files ---
    static std::string DataPath();
    static std::string StreamingPath();
    static void CreateStructure();
    static void CreatePath(std::span<const std::string> parts);
    static void CreatePath(std::initializer_list<std::string_view> parts);
    template <class T>
    static void SerializeToTxt(std::string_view name, const T& object) {
        SaveFile(name, std::string_view(TxtUtils::Serialize(object)));
    }
    // engine::FileNotFoundError for a missing file; the text format's errors for a bad text.
    template <class T>
    static T DeserializeTxt(std::string_view name) {
        return TxtUtils::Deserialize<T>(GetFileContent(name));
    }
    // The file read into `result` when it exists (true); otherwise `result` is none.
    template <class T>
    static bool TryDeserializeTxt(std::string_view name, std::optional<T>& result) {
        std::optional<std::string> content = TryGetFileContent(name);
        if (!content) {
            result.reset();
            return false;
        }
        result = TxtUtils::Deserialize<T>(*content);
        return true;
    }
    static void DeleteTxtFile(std::string_view name);
    static std::string GetFileContent(std::string_view name);
    static Parser LoadFile(std::string_view name);
    static void SaveFile(std::string_view name, std::string_view content);
    static void SaveFile(std::string_view name, const DataWriter& writer) { SaveFile(name, std::string_view(writer.Text())); }
    // "Creatures/Local/" + id, for a valid creature id.
    static std::string GetLocalCreaturesPath(std::string_view id);
    // 32 lowercase hexadecimal digits.
    static bool IsValidCreatureId(std::string_view id);
    static void RequireValidCreatureId(std::string_view id);

    // --- binary object files ---
    template <class T>
    static void SerializeToFile(std::string_view name, const T& object) {
        WriteBinary(name, BinaryFormat::Write(object));
    }
    // Reads name.bin, first copying the packaged asset of that name when the file is missing.
    // Returns none for an empty object graph.
    template <class T>
    static std::shared_ptr<T> DeserializeFile(std::string_view name) {
        return BinaryFormat::Read<T>(ReadBinaryUnpacking(name));
    }
    static std::string ConvertFileToBytesArray(std::string_view name);
    static std::string GetStreamingAssetPath(const std::string& path, std::string_view name);
    // Copies the packaged asset `fileName` to `destinationPath`, replacing any file, through the
    // engine's web request (a file:// URL for the packaged folder). Blocks until it is done.
    static void UnpackStreamingAsset(const std::string& destinationPath, std::string_view fileName);

private:
    // --- packed cells ---
    static int Get(Cell cell, int id);
    static void Set(Cell cell, int value, int id);
    static bool IsSet(Cell cell, int id);
    static void SetAsSet(Cell cell, int id);
    static int GetIsValueSet(std::string_view name);
    static bool HasKey(std::string_view key);
    static void SetByte(ByteCell cell, std::int32_t value);

    static std::optional<std::string> TryGetFileContent(std::string_view name);
    static void WriteBinary(std::string_view name, std::string_view bytes);
    static std::string ReadBinaryUnpacking(std::string_view name);
};
