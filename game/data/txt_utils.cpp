/*
 * Converts records to save text and back by walking type descriptors, with no code for particular
 * record types. Writing walks a record twice in the same field order, once for names and brackets
 * and once for values, into two buffers that are joined at the end. Reading uses one parser from
 * front to back: the structure part becomes a tree of FieldsHolder nodes, and that tree then says
 * which field each value of the data part belongs to. Names and values are paired by position
 * alone, so a change to what one walk writes must be matched in the other walk and in the reader.
 */
#include "game/data/txt_utils.h"

#include <cmath>

#include "game/data/excerpt.h"
#include "game/data/number_text.h"

namespace TxtUtils {

using Data::FieldInfo;
using Data::Kind;
using Data::TypeInfo;

namespace {

// Both writing passes end here on a null pointer: WriteStructure for a field of its first sample,
// WriteData for later records and for null elements of a collection.
[[noreturn]] void NullField(const FieldInfo& field) {
    throw SerializeError("field '" + std::string(field.name) + "' holds none and cannot be written");
}

// The records held by a collection of records (or of pointers to records), in order.
void AppendElements(const TypeInfo& collection, const void* object, std::vector<const void*>& out) {
    // A null pointer element is left out, because it shows no shape. It is not accepted by that:
    // WriteData raises when it reaches the same element.
    const bool pointers = collection.element->IsPointer();
    struct Context {
        std::vector<const void*>* out;
        const TypeInfo* element;
        bool pointers;
    } context{&out, collection.element, pointers};
    // The lambda captures nothing; what it needs travels through the untyped context pointer,
    // which lives on this stack frame for the length of the call.
    collection.forEach(object, &context, [](void* c, const void* e) {
        auto& ctx = *static_cast<Context*>(c);
        if (!ctx.pointers) {
            ctx.out->push_back(e);
        } else if (const void* target = ctx.element->pointee(e)) {
            ctx.out->push_back(target);
        }
    });
}

// Names in messages come from the text: only an excerpt is quoted.
std::string Quote(std::string_view name) { return QuotedExcerpt(name); }

// Printable ASCII is quoted and other bytes are given by number, so a stray control character
// stays visible in the message: 'x' is shown in quotes, a line feed as "the byte 10".
std::string Found(int c) {
    if (c == Parser::endOfText) return "the end of the text";
    if (c >= 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
    return "the byte " + std::to_string(c);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Writing

Serializer::Serializer() : stringType(Data::TypeOf<std::string>()) {
    structure.Reserve(512);
    data.Reserve(1024);
}

// The runtime descriptor and the most derived address are taken together, since the fields of the
// derived type are located from that address. No marker is written for this outermost record: the
// reader resolves the names against the type its caller gives. Nothing here empties the two
// buffers, so one Serializer serves one text.
std::string Serializer::Serialize(const TypeInfo& type, const void* object) {
    if (!type.IsRecord()) throw SerializeError("only records can be written as save text, not a " + type.fullName);
    const TypeInfo& runtime = type.RuntimeType(object);
    const void* self = type.MostDerived(object);
    const void* samples[] = {self};
    WriteStructure(runtime, samples);
    WriteData(runtime, self);
    std::string text;
    text.reserve(structure.Text().size() + data.Text().size());
    text += structure.Text();
    text += data.Text();
    return text;
}

// The samples are objects of the same type whose shape is being described, and there must be at
// least one, as pointer fields look at samples[0]. The first sample decides; the others are
// consulted only where a collection in an earlier one is empty.
void Serializer::WriteStructure(const TypeInfo& type, std::span<const void* const> samples) {
    // A record without fields leaves no trace in either part, not even braces. GetFields and
    // ReadFields count on this and consume nothing for it.
    if (type.fields.empty()) return;
    // Reused from field to field. Each recursive call has a vector of its own, so the one its span
    // points into stays unchanged while it runs.
    std::vector<const void*> nested;
    structure.Write('{');
    for (const FieldInfo& f : type.fields) {
        structure.Write(f.name);
        const TypeInfo& declared = *f.type;
        switch (declared.kind) {
            case Kind::Pointer: {
                const void* target = declared.pointee(f.Address(samples[0]));
                if (!target) NullField(f);
                const TypeInfo& pointed = *declared.element;
                const TypeInfo& runtime = pointed.RuntimeType(target);
                // Descriptors are compared by address, so a type must have a single descriptor.
                // The marker appears only when the object is of another type than the field
                // declares.
                if (&runtime != &pointed) {
                    structure.Write('*');
                    structure.Write(runtime.fullName);
                }
                nested.clear();
                // Without collections one object shows the whole shape, so a single sample is
                // passed on.
                for (const void* s : samples.first(runtime.hasCollections ? samples.size() : 1)) {
                    const void* t = declared.pointee(f.Address(s));
                    // Samples of another runtime type have other fields and cannot describe this
                    // one. The first sample passes the test by construction, so nested is never
                    // empty here.
                    if (t && &pointed.RuntimeType(t) == &runtime) nested.push_back(pointed.MostDerived(t));
                }
                WriteStructure(runtime, nested);
                break;
            }
            case Kind::Record: {
                nested.clear();
                for (const void* s : samples.first(declared.hasCollections ? samples.size() : 1))
                    nested.push_back(f.Address(s));
                WriteStructure(declared, nested);
                break;
            }
            case Kind::Collection: {
                structure.Write('[');
                const TypeInfo& e = *declared.element;
                // Stays null for a collection of plain values, which is then written as "[]" with
                // nothing between the brackets.
                const TypeInfo* record = e.IsRecord() ? &e : e.IsPointer() ? e.element : nullptr;
                if (record) {
                    nested.clear();
                    // Only the first element's shape is needed unless a nested collection can
                    // be empty in it; then the later elements are looked at too.
                    for (const void* s : samples) {
                        // Say element A has an empty list of its own and element B has a filled
                        // one. Both are gathered here, and the recursive call then finds the shape
                        // of that list in B.
                        AppendElements(declared, f.Address(s), nested);
                        if (!record->hasCollections && !nested.empty()) break;
                    }
                    // With no element in any sample, a collection of records is also written as
                    // "[]". The reader takes it for a collection of values, which does no harm:
                    // the data is "[]" too, so no element is read.
                    if (!nested.empty()) WriteStructure(*record, nested);
                }
                structure.Write(']');
                break;
            }
            default:
                break;
        }
    }
    structure.Write('}');
}

// Must visit fields and skip empty records just as WriteStructure does, because the data part
// carries no names to realign by.
void Serializer::WriteData(const TypeInfo& type, const void* object) {
    if (type.fields.empty()) return;
    data.Write('{');
    for (const FieldInfo& f : type.fields) {
        const void* value = f.Address(object);
        const TypeInfo& declared = *f.type;
        switch (declared.kind) {
            case Kind::Pointer: {
                const void* target = declared.pointee(value);
                if (!target) NullField(f);
                const TypeInfo& runtime = declared.element->RuntimeType(target);
                // A pointer field is written by its runtime type, the one WriteStructure named
                // with a marker where it differs from the declared type.
                WriteData(runtime, declared.element->MostDerived(target));
                break;
            }
            case Kind::Record:
                WriteData(declared, value);
                break;
            case Kind::Collection: {
                data.Write('[');
                struct Context {
                    Serializer* self;
                    const TypeInfo* element;
                    const FieldInfo* field;
                } context{this, declared.element, &f};
                declared.forEach(value, &context, [](void* c, const void* e) {
                    auto& ctx = *static_cast<Context*>(c);
                    const TypeInfo& element = *ctx.element;
                    if (element.IsRecord()) {
                        ctx.self->WriteData(element, e);
                    } else if (element.IsPointer()) {
                        // Elements are written as the element type, whatever they are.
                        const void* target = element.pointee(e);
                        if (!target) NullField(*ctx.field);
                        ctx.self->WriteData(*element.element, target);
                    } else {
                        ctx.self->WriteValue(element, e, *ctx.field);
                    }
                });
                data.Write(']');
                break;
            }
            default:
                WriteValue(declared, value, f);
        }
    }
    data.Write('}');
}

void Serializer::WriteValue(const TypeInfo& type, const void* value, const FieldInfo& field) {
    switch (type.kind) {
        case Kind::Bool:
            data.WriteObject(type.getInt(value) != 0);
            break;
        case Kind::Char:
            data.WriteObject(static_cast<char>(type.getInt(value)));
            break;
        case Kind::Int:
            data.WriteObject(type.getInt(value));
            break;
        case Kind::UInt:
            data.WriteObject(type.getUInt(value));
            break;
        case Kind::Float:
        case Kind::Double: {
            // Widened only for the finite test and the message. The value is written below at its
            // own width: 0.1f as a double is about 0.10000000149, which could bring digits into
            // the text that the float does not need.
            const double v = type.kind == Kind::Float ? *static_cast<const float*>(value) : *static_cast<const double*>(value);
            if (!std::isfinite(v))
                throw SerializeError("field " + Quote(field.name) + " holds " + NumberText::Format(v) +
                                     ", which a save text cannot carry");
            if (type.kind == Kind::Float) data.WriteObject(*static_cast<const float*>(value));
            else data.WriteObject(*static_cast<const double*>(value));
            break;
        }
        case Kind::Enum: {
            const std::int64_t v = type.getInt(value);
            // A value without a name, or an enum type without a name function, is written as its
            // number.
            std::string_view name = type.enumName ? type.enumName(v) : std::string_view();
            if (name.empty()) data.WriteObject(v);
            else data.WriteObject(name);
            break;
        }
        case Kind::String: {
            const auto& s = *static_cast<const std::string*>(value);
            // The format has no escape for a quote. The reader ends a string at the next one, so a
            // quote inside would cut the string short and shift the values after it.
            if (s.find('"') != std::string::npos)
                throw SerializeError("field " + Quote(field.name) + " holds a string with a double quote, which a save text cannot carry");
            // The space after the closing quote is part of the format: GetValue raises when
            // another character follows.
            data.Write('"');
            data.WriteBare(s);
            data.Write('"');
            data.Write(' ');
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

Deserializer::Deserializer(std::string text) : parser(std::move(text)) {}

void Deserializer::Fail(const std::string& message, std::size_t offset) const {
    throw TextShapeError(message + " at offset " + std::to_string(offset));
}

// The end of the text is tested first, so a truncated text raises DataEnd and only a wrong
// character raises a shape error. The offset is taken before the read and so points at the
// offending character.
void Deserializer::Expect(char c, const char* what) {
    const std::size_t at = parser.Position();
    if (parser.IsEnd()) throw Parser::DataEnd(at);
    const int found = parser.Char();
    if (found != static_cast<unsigned char>(c))
        Fail(std::string("expected '") + c + "' (" + what + "), found " + Found(found), at);
}

// The whole structure is consumed before the first value is read. GetFields expects its opening
// brace to be taken already, while ReadFields takes its own. If a read raises, result may be
// partly filled; the Deserialize template drops it then.
void Deserializer::Deserialize(const TypeInfo& type, void* result) {
    if (!type.IsRecord()) throw TextShapeError("only records can be read from save text, not a " + type.fullName);
    Expect('{', "the start of the structure");
    const FieldsHolder* holder = GetFields(type);
    ReadFields(*holder, result);
}

// Reads names up to and including the closing brace and returns a node that lives as long as this
// Deserializer.
const Deserializer::FieldsHolder* Deserializer::GetFields(const TypeInfo& type) {
    // The reference must survive the nested calls that add more holders. A deque keeps references
    // to its elements valid when it grows at the end; a vector would not.
    FieldsHolder& holder = holders_.emplace_back();
    // Only fields with a nested structure may not repeat. A plain value named twice is read twice,
    // and the later value stays.
    std::vector<const FieldInfo*> nestedNames;
    // IsMatching takes the character when it matches and raises at the end of the text, so a
    // structure that is never closed ends in DataEnd and not in an endless loop.
    while (!parser.IsMatching('}')) {
        const std::size_t nameAt = parser.Position();
        const std::string_view name = parser.SentenceView(' ');
        const FieldInfo* field = type.FindField(name);
        const TypeInfo* fieldType = nullptr;
        if (field) {
            fieldType = field->type;
            // For a pointer field the pointed-to type stands in from here on, so the checks below
            // see a record and not a pointer.
            const TypeInfo& declared = fieldType->IsPointer() ? *fieldType->element : *fieldType;
            if (parser.IsMatching('*')) {
                const std::size_t markAt = parser.Position();
                const std::string_view markName = parser.SentenceView(' ');
                const TypeInfo* marked = Data::TypeRegistry::FindByName(markName);
                if (!marked)
                    throw UnknownTypeError("the type marker " + Quote(markName) + " of field " + Quote(name) +
                                           " at offset " + std::to_string(markAt) + " names no type of the game");
                // A pointer may hold any type derived from the declared one. A record stored in
                // place has room for its own type only, so there the marker must name exactly that
                // type.
                if (!marked->IsA(declared) || (!fieldType->IsPointer() && marked != fieldType))
                    throw UnknownTypeError("field " + Quote(name) + " holds a " + declared.fullName +
                                           " and cannot hold the marked type " + marked->fullName + " at offset " +
                                           std::to_string(markAt));
                fieldType = marked;
            } else {
                fieldType = &declared;
            }
        } else if (parser.Peek() == '*') {
            // A field the record no longer has, with a type marker: skip the marker as well.
            parser.SkipChar();
            parser.SentenceView(' ');
        }

        // An unknown name gets an entry with a null field. Its value still has a place in the
        // data, and without the entry all later values would land one field too early.
        Field entry{field, fieldType, nullptr};
        if (parser.IsMatching('[')) {
            if (field) {
                if (!fieldType->IsCollection())
                    Fail("field " + Quote(name) + " is a " + fieldType->fullName + ", but the text gives it a collection", nameAt);
                if (std::find(nestedNames.begin(), nestedNames.end(), field) != nestedNames.end())
                    throw DuplicateFieldError("field " + Quote(name) + " is named twice in one record at offset " + std::to_string(nameAt));
                nestedNames.push_back(field);
                entry.nested = GetArrayFields(*field, *fieldType);
            } else {
                // This drops only the structure; ReadFields passes over the matching data with
                // SkipValue.
                parser.SkipToEnd('[', ']');
            }
        } else if (parser.IsMatching('{')) {
            if (field) {
                if (!fieldType->IsRecord())
                    Fail("field " + Quote(name) + " is a " + fieldType->fullName + ", but the text gives it fields", nameAt);
                if (std::find(nestedNames.begin(), nestedNames.end(), field) != nestedNames.end())
                    throw DuplicateFieldError("field " + Quote(name) + " is named twice in one record at offset " + std::to_string(nameAt));
                nestedNames.push_back(field);
                entry.nested = GetFields(*fieldType);
            } else {
                parser.SkipToEnd('{', '}');
            }
        } else if (field) {
            // A value, or a record without fields (which writes nothing).
            const bool fieldless = fieldType->IsRecord() && fieldType->fields.empty();
            // A collection writes its brackets even when empty, so a missing bracket here means
            // that the text and the record disagree about the field.
            if (!fieldType->IsValue() && !fieldless)
                Fail("field " + Quote(name) + " is a " + fieldType->fullName + ", but the text gives it a single value", nameAt);
        }
        holder.fields.push_back(entry);
    }
    return &holder;
}

// Called with the opening bracket taken. An immediate "]" means values, and anything else must be
// the braces of one element structure shared by all elements.
const Deserializer::FieldsHolder* Deserializer::GetArrayFields(const FieldInfo& field, const TypeInfo& type) {
    if (parser.IsMatching(']')) {
        FieldsHolder& values = holders_.emplace_back();
        values.values = true;
        values.fields.push_back(Field{&field, &type, nullptr});
        return &values;
    }
    const std::size_t at = parser.Position();
    Expect('{', "the start of the element structure");
    const TypeInfo& element = *type.element;
    const TypeInfo* record = element.IsRecord() ? &element : element.IsPointer() ? element.element : nullptr;
    if (!record)
        Fail("field " + Quote(field.name) + " holds " + element.fullName + " values, but the text gives its elements fields", at);
    const FieldsHolder* holder = GetFields(*record);
    Expect(']', "the end of the element structure");
    return holder;
}

// Follows the order of the text, not of the type. With structure "{b old a }" and data "{2 7 1 }",
// where old is unknown, b becomes 2, the 7 is skipped and a becomes 1. Fields the text does not
// name keep their constructed values.
void Deserializer::ReadFields(const FieldsHolder& holder, void* instance) {
    Expect('{', "the start of a record");
    for (const Field& entry : holder.fields) {
        if (!entry.info) {
            SkipValue();
            continue;
        }
        void* value = entry.info->Address(instance);
        const TypeInfo& declared = *entry.info->type;
        if (declared.IsPointer()) {
            std::shared_ptr<void> owner = entry.type->Create();
            // The raw pointer is copied out because owner is moved from in the assign call, where
            // the order of evaluating the arguments is not fixed.
            void* target = owner.get();
            if (entry.nested) ReadFields(*entry.nested, target);
            // Assigned only after the object is filled, so a failed read leaves the field's
            // pointer as it was. The upcast matters because a base part may lie at another address
            // than the derived object.
            declared.assign(value, std::move(owner), entry.type->UpcastTo(*declared.element, target));
        } else if (!entry.nested) {
            if (declared.IsRecord()) continue;  // a record without fields
            GetValue(declared, value, *entry.info);
        } else if (declared.IsCollection()) {
            Expect('[', "the start of a collection");
            ReadArray(*entry.info, declared, *entry.nested, value);
        } else {
            ReadFields(*entry.nested, value);
        }
    }
    Expect('}', "the end of a record");
}

void Deserializer::ReadArray(const FieldInfo& field, const TypeInfo& type, const FieldsHolder& holder, void* collection) {
    if (type.collectionKind == Data::CollectionKind::Other)
        throw UnsupportedCollectionError("Other collections haven't been implemented yet (field " + Quote(field.name) +
                                         " at offset " + std::to_string(parser.Position()) + ")");
    // Elements put there by the record's constructor must not stay in front of those read.
    type.clear(collection);
    const TypeInfo& element = *type.element;
    while (!parser.IsMatching(']')) {
        // The slot is filled between emplaceBack and commitBack, so commitBack sees the finished
        // element; the two calls must stay paired around the read.
        void* slot = type.emplaceBack(collection);
        if (holder.values) {
            GetValue(element, slot, field);
        } else if (element.IsPointer()) {
            // Elements carry no type marker. The object is created as the element type itself, so
            // its address needs no upcast.
            std::shared_ptr<void> owner = element.element->Create();
            void* target = owner.get();
            ReadFields(holder, target);
            element.assign(slot, std::move(owner), target);
        } else {
            ReadFields(holder, slot);
        }
        type.commitBack(collection);
    }
}

void Deserializer::GetValue(const TypeInfo& type, void* value, const FieldInfo& field) {
    const std::size_t at = parser.Position();
    if (parser.IsMatching('"')) {
        // Looked up before the string is taken, so that a missing closing quote is reported as the
        // end of the text.
        const std::size_t close = parser.Text().find('"', parser.Position());
        if (close == std::string::npos) throw Parser::DataEnd(parser.Text().size());
        const std::string_view s = parser.SentenceView('"');
        if (parser.IsEnd()) throw Parser::DataEnd(parser.Position());
        if (parser.Char() != ' ') Fail("expected a space after the string of field " + Quote(field.name), parser.Position() - 1);
        if (type.kind != Kind::String)
            Fail("field " + Quote(field.name) + " holds a " + type.fullName + ", but the text gives it a string", at);
        static_cast<std::string*>(value)->assign(s);
        return;
    }
    if (type.kind == Kind::String)
        Fail("field " + Quote(field.name) + " holds a string, but the text gives it " + Found(parser.Peek()), at);
    // This branch does not return: either the number fails to parse or Fail raises.
    if (!type.IsValue() || type.kind == Kind::Char || type.kind == Kind::Enum) {
        // Still a number-format error for a "{" or a word, as the text cannot be a number here.
        parser.Float();
        Fail("field " + Quote(field.name) + " holds a " + type.fullName + ", which the text cannot give as a number", at);
    }
    const float number = parser.Float();
    switch (type.kind) {
        case Kind::Float:
            *static_cast<float*>(value) = number;
            break;
        case Kind::Double:
            *static_cast<double*>(value) = number;
            break;
        case Kind::Bool:
            // Any number other than zero counts as true, 0.5 included.
            type.setInt(value, number != 0 ? 1 : 0);
            break;
        case Kind::Int:
        case Kind::UInt: {
            // Rounding comes before the range test. For a type with bounds 0 and 256, 255.4 rounds
            // to 255 and fits, while 255.5 rounds to the even 256 and is refused.
            const double r = NumberText::RoundHalfToEven(static_cast<double>(number));
            // The upper bound is exclusive because the largest 64-bit integers have no exact
            // double, while the power of two above them has. Written as a negation, the test also
            // refuses NaN, for which both comparisons are false.
            if (!(r >= type.minValue && r < type.maxExclusive))
                throw RangeError("the value " + NumberText::Format(number) + " of field " + Quote(field.name) + " at offset " +
                                 std::to_string(at) + " does not fit a " + type.fullName);
            if (type.kind == Kind::Int) type.setInt(value, static_cast<std::int64_t>(r));
            else type.setUInt(value, static_cast<std::uint64_t>(r));
            break;
        }
        default:
            break;
    }
}

// Steps over exactly one value, leaving the parser at the next one. The first character tells the
// form: a quoted string, a bracketed group, or a bare value that ends at a space.
void Deserializer::SkipValue() {
    const std::size_t at = parser.Position();
    const int c = parser.Char();
    if (c == Parser::endOfText) throw Parser::DataEnd(at);
    if (c == '"') {
        if (parser.Text().find('"', parser.Position()) == std::string::npos) throw Parser::DataEnd(parser.Text().size());
        parser.SentenceView('"');
        // Takes the space that follows a closing quote.
        parser.SkipChar();
        return;
    }
    if (c != '{' && c != '[') {
        parser.SentenceView(' ');
        return;
    }
    // A whole record or collection; strings inside it may hold brackets.
    int depth = 1;
    // One counter serves both bracket kinds. After the opening brace of {1 [2 ]"a}b" } the depth
    // is 1, rises to 2 at "[", returns to 1 at "]", ignores the brace inside the string and
    // reaches 0 at the last one. No space is taken afterwards, as none follows a closing bracket.
    while (depth > 0) {
        const int d = parser.Char();
        if (d == Parser::endOfText) throw Parser::DataEnd(parser.Position());
        if (d == '"') {
            if (parser.Text().find('"', parser.Position()) == std::string::npos) throw Parser::DataEnd(parser.Text().size());
            parser.SentenceView('"');
        } else if (d == '{' || d == '[') {
            ++depth;
        } else if (d == '}' || d == ']') {
            --depth;
        }
    }
}

bool IsIEnumerable(const TypeInfo& type) { return type.IsCollection(); }

}  // namespace TxtUtils
