#pragma once
// Engine callbacks (a component's hooks, a UI handler) run guarded: an error thrown from one is
// logged with the object and the hook and goes no further, so the other callbacks and the rest
// of the frame go on. Routines are guarded the same way by their scheduler.

#include <exception>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/core/object.h"

namespace engine::detail {

// Logs "callback <Type>.<hook> on '<object>' threw: <message>".
void ReportCallbackError(const Handle& component, const std::type_info& type, std::string_view hook,
                         const std::exception* error) noexcept;

// Runs `call`, a callback of `component` named `hook`, and contains what it throws.
template <class F>
void RunGuarded(const Object& component, std::string_view hook, F&& call) noexcept {
    // Kept across the call: the callback may destroy its own object before it throws.
    std::shared_ptr<Handle> handle = component.handle();
    const std::type_info& type = typeid(component);
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        ReportCallbackError(*handle, type, hook, &e);
    } catch (...) {
        ReportCallbackError(*handle, type, hook, nullptr);
    }
}

}  // namespace engine::detail
