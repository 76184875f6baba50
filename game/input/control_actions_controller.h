#pragma once
// ControlActionsController: a stack of input modes. Begin puts a mode on top; End takes one
// out from wherever it is, so the modes beneath resume by themselves. Trigger offers an event
// to the top mode and on down while each visited mode lets it through.
//
// The stack shares ownership of its modes, so a mode may end itself (or others) while it
// handles an event.

#include <functional>
#include <memory>
#include <vector>

class ControlAction;

class ControlActionsController {
public:
    // An event: something done to one mode.
    using Event = std::function<void(ControlAction&)>;

    // Puts the mode on top and makes this its stack; nothing of the mode is called.
    void Begin(std::shared_ptr<ControlAction> action);
    // Takes the mode's first occurrence out of the stack and calls its OnEnd. A mode that is
    // not on the stack is left alone (it was ended already).
    void End(ControlAction& action);
    // The top mode, the one begun last; none on an empty stack.
    ControlAction* FirstAction() const { return controlActions.empty() ? nullptr : controlActions.back().get(); }
    void EndLastOne();
    // Offers the event from the top down: a mode beneath gets it only when every mode visited
    // above it lets events through. Each mode sees an event at most once: modes ended during
    // the pass are skipped, and modes begun during it (on top) wait for the next event.
    void Trigger(const Event& event);

    int length() const { return static_cast<int>(controlActions.size()); }

public:
    // The stack, bottom first.
    std::vector<std::shared_ptr<ControlAction>> controlActions;

private:
    bool Has(const ControlAction& action) const;
};
