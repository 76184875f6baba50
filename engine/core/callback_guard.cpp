/*
 * Writes the log line for an exception that escaped a guarded callback, reaching the object
 * through its handle because the callback may have destroyed it.
 */
#include "engine/core/callback_guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine::detail {

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here once copied; on failure
    // the pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

std::string ObjectName(const Handle& handle) {
    if (!handle.target) return "a destroyed object";
    // A live component's object outlives it: objects free their components first.
    if (const auto* c = dynamic_cast<const Component*>(handle.target)) return "'" + c->sceneObject().name + "'";
    if (const auto* o = dynamic_cast<const SceneObject*>(handle.target)) return "'" + o->name + "'";
    return "a destroyed object";
}
}  // namespace

void ReportCallbackError(const Handle& component, const std::type_info& type, std::string_view hook,
                         const std::exception* error) noexcept {
    try {
        std::string line = "callback " + TypeName(type) + "." + std::string(hook) + " on " + ObjectName(component) +
                           " threw: " + (error ? error->what() : "an unknown error");
        Log::Error(line);
    } catch (...) {
        // Building the line allocates and may throw, which would terminate the program if it left
        // this noexcept function, so the fallback is a fixed text.
        Log::Error("a callback threw, and its report could not be written");
    }
}

}  // namespace engine::detail
