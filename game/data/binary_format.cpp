/*
 * Turns a described record into a compact string of tagged values and reads it back. After the
 * magic and the version comes one record; a value starts with a letter for its kind, and records
 * spell out their type name and field names. Writer and Reader both walk the TypeInfo recursively
 * and must agree on every tag, as must Skip, which steps over values without a type. Because
 * fields are matched by name, their order may change, unknown ones are passed over and absent ones
 * keep what the new object had. Bad input ends in Reader::Fail, which throws with the byte
 * position.
 */
#include "game/data/binary_format.h"

#include <bit>
#include <cstring>

namespace BinaryFormat {

using Data::FieldInfo;
using Data::Kind;
using Data::TypeInfo;

namespace {

constexpr std::string_view magic = "PLKB";
// Read accepts exactly this value, so raising it makes files written before unreadable.
constexpr char version = 1;
// Deeper values are refused (records of the game nest a few levels).
constexpr int maxDepth = 64;

// --- writing ---

class Writer {
public:
    std::string out;

    // Seven bits go into each byte, lowest first, and the high bit says that more follow: 300
    // becomes AC 02. Values below 128 take one byte.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            out += static_cast<char>((v & 0x7F) | 0x80);
            v >>= 7;
        }
        out += static_cast<char>(v);
    }
    void Name(std::string_view s) {
        Varint(s.size());
        out += s;
    }
    template <class T>
    void Raw(T v) {
        // The bytes are copied as they lie in memory, so this check is what fixes the byte order
        // of the format.
        static_assert(std::endian::native == std::endian::little);
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        out.append(b, sizeof v);
    }

    void Record(const TypeInfo& type, const void* object) {
        out += 'R';
        // The name and the field count let a reader pass over a record whose type it does not
        // know.
        Name(type.fullName);
        Varint(type.fields.size());
        for (const FieldInfo& f : type.fields) {
            Name(f.name);
            Value(*f.type, f.Address(object));
        }
    }

    void Value(const TypeInfo& type, const void* value) {
        switch (type.kind) {
            case Kind::Bool:
                out += 'B';
                out += static_cast<char>(type.getInt(value));
                break;
            case Kind::Char:
                out += 'H';
                out += static_cast<char>(type.getInt(value));
                break;
            case Kind::Int:
            case Kind::Enum: {
                out += type.kind == Kind::Int ? 'I' : 'E';
                const std::int64_t v = type.getInt(value);
                // Zigzag moves the sign into the lowest bit so that small negative numbers stay
                // short: 3 becomes 6 and -3 becomes 5. Without it, -3 would take ten bytes.
                Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
                break;
            }
            case Kind::UInt:
                out += 'U';
                Varint(type.getUInt(value));
                break;
            case Kind::Float:
                out += 'F';
                Raw(*static_cast<const float*>(value));
                break;
            case Kind::Double:
                out += 'D';
                Raw(*static_cast<const double*>(value));
                break;
            case Kind::String: {
                out += 'S';
                Name(*static_cast<const std::string*>(value));
                break;
            }
            case Kind::Record:
                Record(type, value);
                break;
            case Kind::Pointer: {
                // Pointers have no tag of their own: null is N and a target is a plain record. An
                // object reached through two pointers is written twice and comes back as two
                // objects.
                const void* target = type.pointee(value);
                if (!target) {
                    out += 'N';
                    break;
                }
                // The runtime type's name is stored so that reading can create the same derived
                // type. MostDerived supplies the matching address, since the fields of that type
                // are found from the start of the whole object.
                const TypeInfo& runtime = type.element->RuntimeType(target);
                Record(runtime, type.element->MostDerived(target));
                break;
            }
            case Kind::Collection: {
                out += 'C';
                Varint(type.size(value));
                struct Context {
                    Writer* self;
                    const TypeInfo* element;
                } context{this, type.element};
                // The callback captures nothing, so the writer and the element type travel through
                // the context pointer.
                type.forEach(value, &context, [](void* c, const void* e) {
                    auto& ctx = *static_cast<Context*>(c);
                    ctx.self->Value(*ctx.element, e);
                });
                break;
            }
        }
    }
};

// --- reading ---

class Reader {
public:
    explicit Reader(std::string_view bytes) : in(bytes) {}

    std::string_view in;
    std::size_t at = 0;

    // The message reports the current position, which is why callers step back over a wrong tag
    // before failing.
    [[noreturn]] void Fail(const std::string& what) const {
        throw BinaryFormatError(what + " at byte " + std::to_string(at));
    }
    char Byte() {
        if (at >= in.size()) Fail("the file ended where a value was required");
        return in[at++];
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        // Shifts run from 0 to 63, so at most ten bytes are taken; a tenth byte that still
        // announces another one is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const auto b = static_cast<unsigned char>(Byte());
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail("a number is too long");
    }
    std::int64_t Zigzag() {
        const std::uint64_t v = Varint();
        // Undoes the writer's zigzag: an odd number flips every bit of the half, so 5 gives 2 and
        // then -3, while 6 gives 3.
        return static_cast<std::int64_t>((v >> 1) ^ (0 - (v & 1)));
    }
    std::size_t Count() {
        const std::uint64_t n = Varint();
        // Each counted item, be it a character, a field or an element, takes at least one byte, so
        // a larger count cannot be genuine. Refusing it here keeps a damaged count from driving a
        // huge loop. The subtraction cannot wrap because the position never passes the end.
        if (n > in.size() - at) Fail("a count of " + std::to_string(n) + " is larger than the rest of the file");
        return static_cast<std::size_t>(n);
    }
    std::string_view Name() {
        const std::size_t n = Count();
        // This is a view into the input, not a copy, so it must not outlive the bytes given to
        // Read.
        std::string_view s = in.substr(at, n);
        at += n;
        return s;
    }
    template <class T>
    T Raw() {
        if (in.size() - at < sizeof(T)) Fail("the file ended inside a number");
        T v;
        // Copied bytewise because a number may start at any offset, aligned or not.
        std::memcpy(&v, in.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }

    void Skip(int depth) {
        // Input decides how deep the recursion goes, so this limit protects the stack. Depth 64 is
        // still accepted and 65 is not.
        if (depth > maxDepth) Fail("values are nested too deeply");
        // Works from the tags alone. A tag added to Writer needs a case here too, or records
        // holding it in an unknown field can no longer be read.
        switch (Byte()) {
            case 'N':
                break;
            case 'B':
            case 'H':
                Byte();
                break;
            case 'I':
            case 'E':
            case 'U':
                Varint();
                break;
            case 'F':
                Raw<float>();
                break;
            case 'D':
                Raw<double>();
                break;
            case 'S':
                Name();
                break;
            case 'R': {
                Name();
                const std::size_t n = Count();
                for (std::size_t i = 0; i < n; ++i) {
                    Name();
                    Skip(depth + 1);
                }
                break;
            }
            case 'C': {
                const std::size_t n = Count();
                for (std::size_t i = 0; i < n; ++i) Skip(depth + 1);
                break;
            }
            default:
                --at;
                Fail("unknown value tag");
        }
    }

    // The fields of a record whose tag and name have been read.
    void Fields(const TypeInfo& type, void* object, int depth) {
        // Fields are taken in the order of the file, and a name that occurs twice is read twice
        // into the same place. Skipping an unknown field still checks its form, so damaged data
        // there fails as well.
        const std::size_t n = Count();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view name = Name();
            const FieldInfo* field = type.FindField(name);
            if (!field) Skip(depth + 1);
            else Value(*field->type, field->Address(object), depth + 1);
        }
    }

    // A record value for a pointer: the type it names, which must be `declared` or derive from it.
    std::shared_ptr<void> NewRecord(const TypeInfo& declared, void*& asDeclared, int depth) {
        // Remembered so that an unsuitable type is reported at its name and not behind it.
        const std::size_t nameAt = at;
        const std::string_view name = Name();
        // The declared type is compared first, so it need not be found in the registry; other
        // names do.
        const TypeInfo* type = name == declared.fullName ? &declared : Data::TypeRegistry::FindByName(name);
        // Checked before anything is created, so an object of an unrelated type is never handed
        // out as the declared one.
        if (!type || !type->IsA(declared)) {
            at = nameAt;
            Fail("the record type '" + std::string(name) + "' is not a " + declared.fullName);
        }
        if (!type->create) Fail("the record type " + type->fullName + " is abstract");
        std::shared_ptr<void> owner = type->create();
        Fields(*type, owner.get(), depth);
        // The base part may lie at another address than the whole object, so the owner and the
        // upcast pointer are returned separately.
        asDeclared = type->UpcastTo(declared, owner.get());
        return owner;
    }

    void Expect(char tag, const TypeInfo& type) {
        const char c = Byte();
        if (c != tag) {
            --at;
            Fail(std::string("expected a ") + type.fullName + " value");
        }
    }

    void Value(const TypeInfo& type, void* value, int depth) {
        // Fields and collection elements count one level deeper than the value that holds them. A
        // pointer's record stays at the pointer's own depth.
        if (depth > maxDepth) Fail("values are nested too deeply");
        switch (type.kind) {
            case Kind::Bool:
                Expect('B', type);
                // A byte other than zero reads as true.
                type.setInt(value, Byte() != 0);
                break;
            case Kind::Char:
                Expect('H', type);
                // Going through unsigned char keeps the byte from being sign-extended: E9 arrives
                // as 233, not as -23.
                type.setInt(value, static_cast<unsigned char>(Byte()));
                break;
            case Kind::Int:
            case Kind::Enum: {
                const char tag = Byte();
                std::int64_t v = 0;
                // The three integer tags are interchangeable here, so a field whose type changed
                // between signed, unsigned and enum can still be read from older data if the
                // number fits.
                if (tag == 'I' || tag == 'E') {
                    v = Zigzag();
                } else if (tag == 'U') {
                    const std::uint64_t u = Varint();
                    // Must come before the cast, which would turn such a number negative.
                    if (u > static_cast<std::uint64_t>(INT64_MAX)) Fail("a number does not fit a " + type.fullName);
                    v = static_cast<std::int64_t>(u);
                } else {
                    --at;
                    Fail("expected a " + type.fullName + " value");
                }
                if (type.kind == Kind::Int &&
                    !(static_cast<double>(v) >= type.minValue && static_cast<double>(v) < type.maxExclusive))
                    Fail("the number " + std::to_string(v) + " does not fit a " + type.fullName);
                type.setInt(value, v);
                break;
            }
            case Kind::UInt: {
                const char tag = Byte();
                std::uint64_t v = 0;
                if (tag == 'U') {
                    v = Varint();
                } else if (tag == 'I') {
                    const std::int64_t s = Zigzag();
                    // Tested before the cast, since -1 would otherwise become the largest unsigned
                    // number.
                    if (s < 0) Fail("a negative number for a " + type.fullName);
                    v = static_cast<std::uint64_t>(s);
                } else {
                    --at;
                    Fail("expected a " + type.fullName + " value");
                }
                if (!(static_cast<double>(v) < type.maxExclusive)) Fail("the number " + std::to_string(v) + " does not fit a " + type.fullName);
                type.setUInt(value, v);
                break;
            }
            case Kind::Float:
            case Kind::Double: {
                const char tag = Byte();
                double v = 0;
                // Either width is accepted for either kind. A double holds every float exactly, so
                // the detour loses nothing; a stored double read into a float field is rounded.
                if (tag == 'F') v = Raw<float>();
                else if (tag == 'D') v = Raw<double>();
                else {
                    --at;
                    Fail("expected a " + type.fullName + " value");
                }
                if (type.kind == Kind::Float) *static_cast<float*>(value) = static_cast<float>(v);
                else *static_cast<double*>(value) = v;
                break;
            }
            case Kind::String:
                Expect('S', type);
                // The assignment copies the characters, so the string does not depend on the input
                // buffer.
                static_cast<std::string*>(value)->assign(Name());
                break;
            case Kind::Record:
                Expect('R', type);
                Name();  // the declared type decides what an embedded record is
                Fields(type, value, depth);
                break;
            case Kind::Pointer: {
                const char tag = Byte();
                if (tag == 'N') {
                    // A stored null is assigned explicitly, so it also replaces a target that the
                    // object's creation may have set.
                    type.assign(value, nullptr, nullptr);
                    break;
                }
                if (tag != 'R') {
                    --at;
                    Fail("expected a " + type.fullName + " record");
                }
                void* target = nullptr;
                std::shared_ptr<void> owner = NewRecord(*type.element, target, depth);
                // Takes both the owner, which keeps the object alive, and the address seen as the
                // pointer's element type.
                type.assign(value, std::move(owner), target);
                break;
            }
            case Kind::Collection: {
                Expect('C', type);
                // Fails before the collection is cleared, so its contents are still untouched.
                if (type.collectionKind == Data::CollectionKind::Other) Fail("a " + type.fullName + " cannot be read");
                const std::size_t n = Count();
                // Elements the object was created with must go first, or the stored ones would be
                // added to them.
                type.clear(value);
                for (std::size_t i = 0; i < n; ++i) {
                    // The new slot is filled completely before commitBack is told that the element
                    // is finished.
                    Value(*type.element, type.emplaceBack(value), depth + 1);
                    type.commitBack(value);
                }
                break;
            }
        }
    }
};

}  // namespace

std::string Write(const TypeInfo& type, const void* object) {
    Writer w;
    w.out += magic;
    w.out += version;
    if (!type.IsRecord()) throw SerializeError("only records can be written to a binary object file");
    // The object may be of a type derived from the one given, so its runtime type decides the name
    // and the fields written.
    const TypeInfo& runtime = type.RuntimeType(object);
    w.Record(runtime, type.MostDerived(object));
    // A member is not moved implicitly on return; without std::move the whole output would be
    // copied.
    return std::move(w.out);
}

std::shared_ptr<void> Read(const TypeInfo& type, std::string_view bytes, void*& result) {
    Reader r(bytes);
    // substr shortens itself for input smaller than the magic, so such input is refused here as
    // well.
    if (bytes.substr(0, magic.size()) != magic) r.Fail("not a binary object file");
    r.at = magic.size();
    if (r.Byte() != version) r.Fail("an unknown version of the binary object format");
    const char tag = r.Byte();
    // A file may hold a null object: the result and the owner are then both null and no exception
    // is thrown.
    if (tag == 'N') {
        result = nullptr;
        return nullptr;
    }
    if (tag != 'R') {
        --r.at;
        r.Fail("the file does not hold a record");
    }
    // The result points into the object held by the returned owner and is valid only while an
    // owner lives.
    std::shared_ptr<void> owner = r.NewRecord(type, result, 0);
    // Leftover bytes mean that the counts and the content disagree, so the object is refused
    // although it was read to its end.
    if (r.at != bytes.size()) r.Fail("bytes after the object");
    return owner;
}

}  // namespace BinaryFormat
