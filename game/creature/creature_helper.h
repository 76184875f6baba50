#pragma once
// CreatureHelper: the list of the player's own creatures (in the stored settings) and the built-in
// enemy creatures that ship with the game ("Stage/<stage>/Enemies/<id>.txt" in the asset folder).

#include <string>
#include <string_view>
#include <vector>

#include "game/app/save_slot.h"

struct CreatureHelper {
    // The ids of the player's creatures, oldest first.
    static std::vector<std::string> LoadAllCreaturesId();
    // Appends the id unless the list holds it; InvalidCreatureIdError for a malformed id.
    static void SaveCreatureId(std::string_view id);
    // Removes the first occurrence of the id and saves the list.
    static void DeleteCreatureId(std::string_view id);
    // The built-in creature with that id (its SaveSlot's creature). engine::FileNotFoundError
    // when there is none, the text format's errors for a bad text.
    template <class T>
    static T LoadBuildInCreature(std::string_view creatureId) {
        SaveSlot slot = LoadBuildInSlot(creatureId);
        return static_cast<T&&>(dynamic_cast<T&>(slot.Creature()));
    }

    static SaveSlot LoadBuildInSlot(std::string_view creatureId);

private:
    static void SaveCreaturesId(const std::vector<std::string>& ids);
};
