/*
 * Answers questions about type descriptors at run time: finding fields, walking base chains and
 * creating records, plus a process-wide registry that finds a descriptor by name or C++ type.
 * Descriptors enter the registry through detail::Register when TypeOf first builds them. Derived
 * types are built lazily: a lookup that misses expands the derived lists collected so far, then
 * tries again.
 */
#include "game/data/type_info.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

#include "game/data/errors.h"

namespace Data {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void* TypeInfo::UpcastTo(const TypeInfo& target, void* object) const {
    // Each toBase may shift the address, so the steps run in order from this type up. The root has
    // no toBase, so the target must lie on the chain.
    for (const TypeInfo* t = this; t && t != &target; t = t->base) object = t->toBase(object);
    return object;
}

const TypeInfo& TypeInfo::RuntimeType(const void* object) const {
    if (!dynamicType) return *this;
    const TypeInfo* runtime = dynamicType(object);
    if (!runtime || !runtime->IsA(*this))
        throw SerializeError("a record held as " + fullName + " is of a type that has no field descriptor");
    return *runtime;
}

std::shared_ptr<void> TypeInfo::Create() const {
    if (!create) throw TextShapeError("the type " + fullName + " is abstract and cannot be read from a text");
    return create();
}

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType;
    std::vector<const TypeInfo*> unexpanded;  // records whose derived types are not built yet
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Builds the derived types named by every known record, until none is left.
void ExpandDerived() {
    Registry& r = TheRegistry();
    for (;;) {
        std::vector<const TypeInfo*> pending;
        {
            std::lock_guard lock(r.mutex);
            // The swap happens under the lock but the getters run outside it: a getter can build a
            // type, which ends in Add and takes this same non-recursive mutex. Types added that
            // way may queue more derived types, hence the outer loop.
            pending.swap(r.unexpanded);
        }
        if (pending.empty()) return;
        for (const TypeInfo* t : pending)
            for (TypeGetter getter : t->derived) getter();
    }
}

template <class Map, class Key>
const TypeInfo* Find(Map Registry::*map, const Key& key) {
    Registry& r = TheRegistry();
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            std::lock_guard lock(r.mutex);
            auto& m = r.*map;
            if (auto it = m.find(key); it != m.end()) return it->second;
        }
        ExpandDerived();
    }
    return nullptr;
}

}  // namespace

namespace TypeRegistry {

void Add(const TypeInfo& type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // The maps keep addresses, so descriptors must outlive them; emplace leaves the earlier entry
    // in place on a duplicate key.
    r.byCppType.emplace(type.cppType, &type);
    if (type.IsRecord()) {
        if (!type.generic) r.byName.emplace(type.fullName, &type);
        if (!type.derived.empty()) r.unexpanded.push_back(&type);
    }
}

const TypeInfo* FindByName(std::string_view fullName) {
    return Find(&Registry::byName, std::string(fullName));
}

const TypeInfo* FindByCppType(std::type_index type) { return Find(&Registry::byCppType, type); }

}  // namespace TypeRegistry

namespace detail {
bool Register(const TypeInfo& type) {
    TypeRegistry::Add(type);
    return true;
}
}  // namespace detail

}  // namespace Data
