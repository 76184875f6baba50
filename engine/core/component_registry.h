#pragma once
// Components by full type name, for the places that add a component named in data.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <AddableComponent T> static void Register(std::string fullName) {
        Add(std::move(fullName), [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> Create(std::string_view fullName);
    static bool Contains(std::string_view fullName);
    static std::vector<std::string> Names();

private:
    static void Add(std::string fullName, Factory factory);
};

}  // namespace engine
