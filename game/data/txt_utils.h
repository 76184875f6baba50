#pragma once
// TxtUtils: the save text format. A record becomes one line of two parts written one after the
// other: the structure part (the field names in the order their values follow, nested records in
// "{" "}", collections in "[" "]", a "*" type marker where a field holds a derived record) and the
// data part (the values alone, with the same brackets). A reader reads the structure into a tree
// of field descriptors and then the data with it; fields are matched by name, so texts of records
// that had other fields, or another field order, still read.
//
//     Stage::Cell::CreatureSave save;        // one bone, no upgrades
//     TxtUtils::Serialize(save) ==
//         "{upgrades []appVersion bonesAmount bonesSizes []texture colors [{r g b a }]}"
//         "{[]0 1 [0 ]0 [{255 0 0 255 }{255 235 4 255 }]}"
//
// Which fields, in which order, with which type names: the field descriptors (type_info.h).
// Every fault of a text read is a TextFormatError (errors.h) that names what was wrong and where;
// nothing is returned from a failed read.
//
// The reader reads every text of the shape the writer makes exactly as the format prescribes.
// Where a text is malformed it checks rather than guesses: the brackets that open and close
// records and collections must be there, a string must be followed by its space, a type marker
// must name a game type that the field can hold, a number cannot fill a string field, and a
// record or collection cannot fill a value field (nor the reverse). Skipping a field the record
// no longer has steps over its type marker and over strings holding spaces or brackets. A
// collection's elements are records when its structure names their fields ("[{...}]"), so a
// record of one field reads back as a record.

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/data_writer.h"
#include "game/data/errors.h"
#include "game/data/parser.h"
#include "game/data/type_info.h"

namespace TxtUtils {

// Writes the two parts of one record (and of everything it holds).
//
// The structure of a collection of records is that of its first element. A later element can
// only be read with that shape, so where the first element's nested collection of records is
// empty, the structure of that nested collection is taken from the first element (of any later
// element) whose collection is not empty. The text of every record whose first element has the
// collection is unchanged by this; the texts it changes are those that could not be read back.
class Serializer {
public:
    Serializer();
    std::string Serialize(const Data::TypeInfo& type, const void* object);

    DataWriter structure;
    DataWriter data;
    // The one value type written in quotes.
    const Data::TypeInfo& stringType;

private:
    void WriteStructure(const Data::TypeInfo& type, std::span<const void* const> samples);
    void WriteData(const Data::TypeInfo& type, const void* object);
    void WriteValue(const Data::TypeInfo& type, const void* value, const Data::FieldInfo& field);
};

// Reads one text into a record.
class Deserializer {
public:
    struct FieldsHolder;
    // One field name of the structure part: the field it names (none for a name that the record
    // does not have), the type to read (its declared type, or the one named by its type marker),
    // and the structure of its nested record or collection elements.
    struct Field {
        const Data::FieldInfo* info = nullptr;
        const Data::TypeInfo* type = nullptr;
        const FieldsHolder* nested = nullptr;
    };
    struct FieldsHolder {
        std::vector<Field> fields;
        // A collection whose elements are values ("[]" in the structure part).
        bool values = false;
    };

    explicit Deserializer(std::string text);
    // Reads the text into `result`, a freshly constructed record of `type`.
    void Deserialize(const Data::TypeInfo& type, void* result);

    Parser parser;

private:
    const FieldsHolder* GetFields(const Data::TypeInfo& type);
    const FieldsHolder* GetArrayFields(const Data::FieldInfo& field, const Data::TypeInfo& type);
    // The data of one record, whose structure is `holder`, into `instance`.
    void ReadFields(const FieldsHolder& holder, void* instance);
    void ReadArray(const Data::FieldInfo& field, const Data::TypeInfo& type, const FieldsHolder& holder, void* collection);
    void GetValue(const Data::TypeInfo& type, void* value, const Data::FieldInfo& field);
    void SkipValue();
    void Expect(char c, const char* what);
    [[noreturn]] void Fail(const std::string& message, std::size_t offset) const;

    std::deque<FieldsHolder> holders_;
};

// The text of a record (its runtime type when it is polymorphic).
template <class T>
std::string Serialize(const T& object) {
    Serializer serializer;
    return serializer.Serialize(Data::TypeOf<T>(), &object);
}

// Reads a text written by Serialize for a T (or a text of a compatible shape).
template <class T>
T Deserialize(std::string_view text) {
    T result{};
    Deserializer deserializer{std::string(text)};
    deserializer.Deserialize(Data::TypeOf<T>(), &result);
    return result;
}

// A freshly constructed T for an empty text; Deserialize otherwise.
template <class T>
T DeserializeOrDefault(std::string_view text) {
    if (text.empty()) return T();
    return Deserialize<T>(text);
}

// The type is a collection (strings are values).
bool IsIEnumerable(const Data::TypeInfo& type);
template <class T>
bool IsIEnumerable() {
    return IsIEnumerable(Data::TypeOf<T>());
}

}  // namespace TxtUtils
