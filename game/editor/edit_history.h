#pragma once
// EditHistory: the editor's undo and redo. It keeps the creature as it was after each edit (its
// save text and the DNA points left), the current state last. Recording a state that equals
// the current one does nothing, so a press that changed nothing leaves no step behind;
// recording after an undo drops the states that could have been redone.

#include <cstddef>
#include <string>
#include <vector>

namespace CreatureEditor {

class EditHistory {
public:
    struct State {
        std::string text;
        int dna = 0;
        bool operator==(const State&) const = default;
    };
    // The oldest states are dropped past this many.
    static constexpr std::size_t limit = 200;

    // Forgets everything; `state` becomes the only one.
    void Reset(State state);
    // Makes `state` the current one when it differs from it; true when it did.
    bool Record(State state);
    // The state to go back / forward to, which becomes the current one; none when there is none.
    const State* Undo();
    const State* Redo();
    bool CanUndo() const { return current > 0; }
    bool CanRedo() const { return current + 1 < states.size(); }
    const State* Current() const { return states.empty() ? nullptr : &states[current]; }

    std::vector<State> states;
    std::size_t current = 0;
};

}  // namespace CreatureEditor
