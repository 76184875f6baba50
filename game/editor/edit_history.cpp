/*
 * Undo and redo only move an index through one vector of states. The pointer they return is good
 * until the next Record or Reset changes the vector.
 */
#include "game/editor/edit_history.h"

namespace CreatureEditor {

void EditHistory::Reset(State state) {
    states.clear();
    states.push_back(std::move(state));
    current = 0;
}

bool EditHistory::Record(State state) {
    if (states.empty()) {
        Reset(std::move(state));
        return true;
    }
    if (states[current] == state) return false;
    // With five states and two undos, current is 2, so the last two states go.
    states.resize(current + 1);
    states.push_back(std::move(state));
    if (states.size() > limit) states.erase(states.begin(), states.begin() + static_cast<std::ptrdiff_t>(states.size() - limit));
    current = states.size() - 1;
    return true;
}

const EditHistory::State* EditHistory::Undo() {
    if (!CanUndo()) return nullptr;
    return &states[--current];
}

const EditHistory::State* EditHistory::Redo() {
    if (!CanRedo()) return nullptr;
    return &states[++current];
}

}  // namespace CreatureEditor
