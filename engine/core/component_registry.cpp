/*
 * Keeps a process-wide map from full type name to factory, which Create looks up to build a
 * component; an unknown name gives null.
 */
#include "engine/core/component_registry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // As a function-local static the map is built on first use, so registrations made during
    // static initialization find it ready.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

// Adding a name again replaces its earlier factory.
void ComponentRegistry::Add(std::string fullName, Factory factory) { Factories()[std::move(fullName)] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view fullName) {
    auto it = Factories().find(fullName);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Contains(std::string_view fullName) { return Factories().find(fullName) != Factories().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

}  // namespace engine
