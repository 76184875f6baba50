#pragma once
// BinaryFormat: the self-describing binary object format of ".bin" files, over the same field
// descriptors as the save text. A file is the magic "PLKB", a version byte, and one value:
//
//     'N'                                 none (an empty pointer)
//     'R' name count {field-name value}   a record: its full type name and its named fields
//     'C' count {value}                   a collection
//     'I' zigzag-varint                   a signed integer (also an enumeration: 'E')
//     'U' varint                          an unsigned integer
//     'F' 4 bytes / 'D' 8 bytes           a float / a double, little-endian IEEE 754
//     'B' byte / 'H' byte                 a boolean / a character
//     'S' varint-length bytes             a string
//
// Names are a varint length and UTF-8 bytes. Reading matches fields by name (unknown ones are
// skipped), so files of records with other fields still read. Every fault is a
// BinaryFormatError naming the byte offset.

#include <memory>
#include <string>
#include <string_view>

#include "game/data/errors.h"
#include "game/data/type_info.h"

namespace BinaryFormat {

std::string Write(const Data::TypeInfo& type, const void* object);
// The root record; none when the file holds an empty pointer. `result` receives the object made
// for `type` (or for a type derived from it that the file names).
std::shared_ptr<void> Read(const Data::TypeInfo& type, std::string_view bytes, void*& result);

template <class T>
std::string Write(const T& object) {
    return Write(Data::TypeOf<T>(), &object);
}

template <class T>
std::shared_ptr<T> Read(std::string_view bytes) {
    void* result = nullptr;
    std::shared_ptr<void> owner = Read(Data::TypeOf<T>(), bytes, result);
    if (!owner) return nullptr;
    return std::shared_ptr<T>(std::move(owner), static_cast<T*>(result));
}

}  // namespace BinaryFormat
