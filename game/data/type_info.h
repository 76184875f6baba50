#pragma once
// Field descriptors: what the save text format (and the binary object files) know of a type.
//
// Every saved record type has a hand-written descriptor, a specialisation of Data::Describe<T>
// beside the type. It names the type as the save format knows it and lists the fields that the
// type itself declares, in declaration order:
//
//     template <> struct Data::Describe<Stage::Cell::CreatureSave> {
//         static constexpr std::string_view fullName = "Stage.Cell.CreatureSave";
//         using Base = Stage::CreatureSave;                  // optional: the base record
//         template <class R> static void Fields(Data::FieldList<R>& f) {
//             f.Add("upgrades", &R::upgrades);
//         }
//     };
//
// The field list of a record is its own fields, then its base's, then that base's base (the
// most derived class first, the order of the save text). A record that a field declared as a
// base can hold names itself in the base's descriptor (`using Derived = Data::TypeList<...>`),
// so that a type marker in a text can name it. A generic record (`static constexpr bool generic
// = true`) cannot be named by a type marker.
//
// Values: integers of any width, float, double, bool, char, enumerations (named through
// Data::EnumNames<E> when they have names) and std::string. Collections: std::vector (an array),
// HashSet (a hash set), std::deque (a queue) and std::list (another kind, which can be written
// but not read). A std::shared_ptr<R> field holds a record of type R or of a type derived from
// it; a collection of std::shared_ptr<R> holds records of exactly the type R.
//
// Types may not contain themselves, directly or through other records.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/data/hash_set.h"

namespace Data {

template <class T>
struct Describe;
template <class E>
struct EnumNames;  // optional: static std::string_view Name(E value), empty for no name
template <class... Ts>
struct TypeList {};

enum class Kind : std::uint8_t { Bool, Char, Int, UInt, Float, Double, Enum, String, Record, Collection, Pointer };
enum class CollectionKind : std::uint8_t { Array, HashSet, Queue, Other };

struct TypeInfo;
using TypeGetter = const TypeInfo& (*)();

struct FieldInfo {
    using MemberBytes = std::array<std::byte, 16>;

    std::string_view name;
    const TypeInfo* type = nullptr;  // the declared type

    void* Address(void* record) const { return address(record, member); }
    const void* Address(const void* record) const { return address(const_cast<void*>(record), member); }

    // The member, as a pointer to member of the record type that lists the field.
    void* (*address)(void* record, const MemberBytes& member) = nullptr;
    alignas(std::max_align_t) MemberBytes member{};
};

struct TypeInfo {
    Kind kind{};
    std::string fullName;
    std::type_index cppType = typeid(void);

    // --- values ---
    // Integers (and booleans, characters, enumerations) are read and written through 64 bits;
    // an integer kind accepts values in [minValue, maxExclusive).
    double minValue = 0, maxExclusive = 0;
    std::int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, std::int64_t) = nullptr;
    std::uint64_t (*getUInt)(const void*) = nullptr;
    void (*setUInt)(void*, std::uint64_t) = nullptr;
    std::string_view (*enumName)(std::int64_t) = nullptr;

    // --- records ---
    std::vector<FieldInfo> fields;  // most derived first
    const TypeInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;  // a pointer to this record as a pointer to its base
    std::vector<TypeGetter> derived;
    bool generic = false;
    bool hasCollections = false;  // some field, at any depth, may hold a collection
    std::shared_ptr<void> (*create)() = nullptr;  // a new instance; none for abstract records
    const TypeInfo* (*dynamicType)(const void*) = nullptr;  // polymorphic records
    const void* (*mostDerived)(const void*) = nullptr;

    // --- collections (element) and pointers (element = the record pointed at) ---
    CollectionKind collectionKind{};
    const TypeInfo* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*forEach)(const void*, void* context, void (*visit)(void* context, const void* element)) = nullptr;
    void (*clear)(void*) = nullptr;
    void* (*emplaceBack)(void*) = nullptr;  // a new default element at the end
    void (*commitBack)(void*) = nullptr;    // the new element is filled (a set drops a duplicate)
    const void* (*pointee)(const void*) = nullptr;
    void (*assign)(void* pointer, std::shared_ptr<void> owner, void* target) = nullptr;

    bool IsValue() const { return kind < Kind::Record; }
    bool IsRecord() const { return kind == Kind::Record; }
    bool IsCollection() const { return kind == Kind::Collection; }
    bool IsPointer() const { return kind == Kind::Pointer; }

    // The field with that name (the most derived one when a name repeats), or none.
    const FieldInfo* FindField(std::string_view name) const;
    // This record is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;
    // A pointer to a record of this type as a pointer to its base record `target` (IsA(target)).
    void* UpcastTo(const TypeInfo& target, void* object) const;
    // The type of the record whose address, as this type, is `object`, and its own address.
    const TypeInfo& RuntimeType(const void* object) const;
    const void* MostDerived(const void* object) const { return mostDerived ? mostDerived(object) : object; }
    // A new instance; an error for abstract records.
    std::shared_ptr<void> Create() const;
};

template <class T>
const TypeInfo& TypeOf();

// The list of fields a descriptor fills, for the record type R that lists them.
template <class R>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& fields) : fields_(fields) {}

    template <class M, class B>
    void Add(std::string_view name, M B::*member) {
        static_assert(std::is_base_of_v<B, R>, "the member must belong to the record or to one of its bases");
        FieldInfo f;
        f.name = name;
        f.type = &TypeOf<M>();
        static_assert(sizeof(member) <= sizeof(FieldInfo::MemberBytes));
        std::memcpy(f.member.data(), &member, sizeof member);
        f.address = [](void* record, const FieldInfo::MemberBytes& bytes) -> void* {
            M B::*m;
            std::memcpy(&m, bytes.data(), sizeof m);
            return &(static_cast<R*>(record)->*m);
        };
        fields_.push_back(f);
    }

private:
    std::vector<FieldInfo>& fields_;
};

namespace TypeRegistry {
void Add(const TypeInfo& type);
// A non-generic record type by its full name ("Stage.Cell.StageProgress"); none if unknown.
const TypeInfo* FindByName(std::string_view fullName);
// The described type of a C++ type; none if it has no descriptor.
const TypeInfo* FindByCppType(std::type_index type);
}  // namespace TypeRegistry

namespace detail {

template <class T, template <class...> class Template>
struct IsSpecialization : std::false_type {};
template <template <class...> class Template, class... Args>
struct IsSpecialization<Template<Args...>, Template> : std::true_type {};
template <class T, template <class...> class Template>
inline constexpr bool isSpecialization = IsSpecialization<std::remove_cv_t<T>, Template>::value;

template <class T>
concept Described = requires { Describe<T>::fullName; };
template <class T>
concept HasBase = requires { typename Describe<T>::Base; };
template <class T>
concept HasDerived = requires { typename Describe<T>::Derived; };
template <class T>
concept IsGeneric = requires { Describe<T>::generic; };
template <class E>
concept Named = requires(E e) {
    { EnumNames<E>::Name(e) } -> std::convertible_to<std::string_view>;
};

template <class T>
inline constexpr bool isCollection = isSpecialization<T, std::vector> || isSpecialization<T, std::deque> ||
                                     isSpecialization<T, std::list> || isSpecialization<T, HashSet>;

template <class R, class T>
void AddFields(FieldList<R>& list) {
    Describe<T>::template Fields<R>(list);
    if constexpr (HasBase<T>) AddFields<R, typename Describe<T>::Base>(list);
}

template <class... Ts>
void AddDerived(TypeInfo& t, TypeList<Ts...>) {
    (t.derived.push_back(+[]() -> const TypeInfo& { return TypeOf<Ts>(); }), ...);
}

template <class T>
void MakeInteger(TypeInfo& t) {
    using L = std::numeric_limits<T>;
    t.minValue = static_cast<double>(L::min());
    t.maxExclusive = static_cast<double>(L::max()) + 1.0;  // a power of two, exact
    if constexpr (std::is_signed_v<T>) {
        t.kind = Kind::Int;
        t.getInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
        t.setInt = [](void* p, std::int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else {
        t.kind = Kind::UInt;
        t.getUInt = [](const void* p) { return static_cast<std::uint64_t>(*static_cast<const T*>(p)); };
        t.setUInt = [](void* p, std::uint64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    }
    t.fullName = std::is_signed_v<T> ? "int" + std::to_string(sizeof(T) * 8) : "uint" + std::to_string(sizeof(T) * 8);
}

template <class C>
void MakeCollection(TypeInfo& t, CollectionKind kind) {
    using E = typename C::value_type;
    static_assert(!isCollection<E>, "a collection of collections cannot be saved");
    static_assert(!std::same_as<C, std::vector<bool>>, "use another element type than bool");
    t.kind = Kind::Collection;
    t.collectionKind = kind;
    t.element = &TypeOf<E>();
    t.fullName = t.element->fullName + "[]";
    t.size = [](const void* c) { return static_cast<const C*>(c)->size(); };
    t.forEach = [](const void* c, void* context, void (*visit)(void*, const void*)) {
        for (const auto& e : *static_cast<const C*>(c)) visit(context, &e);
    };
    t.clear = [](void* c) { static_cast<C*>(c)->clear(); };
    if constexpr (isSpecialization<C, HashSet>) {
        t.emplaceBack = [](void* c) { return HashSetAccess::EmplaceBack(*static_cast<C*>(c)); };
        t.commitBack = [](void* c) { HashSetAccess::CommitBack(*static_cast<C*>(c)); };
    } else {
        t.emplaceBack = [](void* c) -> void* { return &static_cast<C*>(c)->emplace_back(); };
        t.commitBack = [](void*) {};
    }
}

template <class T>
void MakeRecord(TypeInfo& t) {
    t.kind = Kind::Record;
    t.fullName = std::string(Describe<T>::fullName);
    FieldList<T> list(t.fields);
    AddFields<T, T>(list);
    for (const FieldInfo& f : t.fields)
        if (f.type->IsCollection() || f.type->IsPointer() || (f.type->IsRecord() && f.type->hasCollections))
            t.hasCollections = true;
    if constexpr (HasBase<T>) {
        using B = typename Describe<T>::Base;
        static_assert(std::is_base_of_v<B, T>);
        t.base = &TypeOf<B>();
        t.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    }
    if constexpr (HasDerived<T>) AddDerived(t, typename Describe<T>::Derived{});
    if constexpr (IsGeneric<T>) t.generic = Describe<T>::generic;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        t.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    if constexpr (std::is_polymorphic_v<T>) {
        t.dynamicType = [](const void* p) -> const TypeInfo* {
            const std::type_info& runtime = typeid(*static_cast<const T*>(p));
            if (runtime == typeid(T)) return &TypeOf<T>();
            return TypeRegistry::FindByCppType(runtime);
        };
        t.mostDerived = [](const void* p) { return dynamic_cast<const void*>(static_cast<const T*>(p)); };
    }
}

template <class T>
TypeInfo Make() {
    TypeInfo t;
    t.cppType = typeid(T);
    if constexpr (std::same_as<T, bool>) {
        t.kind = Kind::Bool;
        t.fullName = "bool";
        t.getInt = [](const void* p) -> std::int64_t { return *static_cast<const bool*>(p) ? 1 : 0; };
        t.setInt = [](void* p, std::int64_t v) { *static_cast<bool*>(p) = v != 0; };
    } else if constexpr (std::same_as<T, char>) {
        t.kind = Kind::Char;
        t.fullName = "char";
        t.getInt = [](const void* p) -> std::int64_t { return static_cast<unsigned char>(*static_cast<const char*>(p)); };
        t.setInt = [](void* p, std::int64_t v) { *static_cast<char*>(p) = static_cast<char>(v); };
    } else if constexpr (std::is_enum_v<T>) {
        t.kind = Kind::Enum;
        t.fullName = "enum";
        t.getInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
        t.setInt = [](void* p, std::int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
        if constexpr (Named<T>)
            t.enumName = [](std::int64_t v) -> std::string_view { return EnumNames<T>::Name(static_cast<T>(v)); };
    } else if constexpr (std::is_integral_v<T>) {
        MakeInteger<T>(t);
    } else if constexpr (std::same_as<T, float>) {
        t.kind = Kind::Float;
        t.fullName = "float";
    } else if constexpr (std::same_as<T, double>) {
        t.kind = Kind::Double;
        t.fullName = "double";
    } else if constexpr (std::same_as<T, std::string>) {
        t.kind = Kind::String;
        t.fullName = "string";
    } else if constexpr (isSpecialization<T, std::vector>) {
        MakeCollection<T>(t, CollectionKind::Array);
    } else if constexpr (isSpecialization<T, std::deque>) {
        MakeCollection<T>(t, CollectionKind::Queue);
    } else if constexpr (isSpecialization<T, HashSet>) {
        MakeCollection<T>(t, CollectionKind::HashSet);
    } else if constexpr (isSpecialization<T, std::list>) {
        MakeCollection<T>(t, CollectionKind::Other);
    } else if constexpr (isSpecialization<T, std::shared_ptr>) {
        using P = typename T::element_type;
        static_assert(Described<P>, "a pointer field must point at a described record");
        t.kind = Kind::Pointer;
        t.element = &TypeOf<P>();
        t.fullName = t.element->fullName;
        t.pointee = [](const void* p) -> const void* { return static_cast<const T*>(p)->get(); };
        t.assign = [](void* p, std::shared_ptr<void> owner, void* target) {
            *static_cast<T*>(p) = T(std::move(owner), static_cast<P*>(target));
        };
    } else {
        static_assert(Described<T>, "the type has no field descriptor (Data::Describe)");
        MakeRecord<T>(t);
    }
    return t;
}

bool Register(const TypeInfo& type);

}  // namespace detail

// The descriptor of a type, built on first use.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = detail::Make<T>();
    static const bool registered = detail::Register(info);
    (void)registered;
    return info;
}

}  // namespace Data
