/*
 * Checks the stored list of local creature ids and the loading of creatures from the asset folder.
 * Both tests create TempFolders before anything else, because they write to storage or redirect
 * the asset folder.
 */
#include <gtest/gtest.h>

#include "engine/storage/files.h"
#include "engine/storage/stored_settings.h"
#include "game/app/other_utils.h"
#include "game/app/storage.h"
#include "game/creature/creature_helper.h"
#include "tests/game/fixtures.h"
#include "tests/game/temp_folders.h"

TEST(CreatureHelper, TheListOfLocalCreatures) {
    TempFolders folders;
    const std::string a = OtherUtils::UUID(), b = OtherUtils::UUID();
    CreatureHelper::SaveCreatureId(a);
    CreatureHelper::SaveCreatureId(b);
    const std::string stored = Storage::Get(StringCell::LocalCreatures);
    EXPECT_EQ(stored, a + ";" + b);
    // Saving a listed id again and deleting an unlisted one both leave the text as it was, so the
    // order a;b survives.
    CreatureHelper::SaveCreatureId(a);
    EXPECT_EQ(Storage::Get(StringCell::LocalCreatures), stored);
    CreatureHelper::DeleteCreatureId(OtherUtils::UUID());
    EXPECT_EQ(Storage::Get(StringCell::LocalCreatures), stored);
    CreatureHelper::DeleteCreatureId(a);
    EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), std::vector<std::string>{b});
    // The semicolon separates ids in the stored text, so an id holding one would read back as two.
    // It is refused before the list changes.
    EXPECT_THROW(CreatureHelper::SaveCreatureId("x;y"), InvalidCreatureIdError);
    EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), std::vector<std::string>{b});
}

TEST(CreatureHelper, BuiltInCreaturesComeFromTheAssetFolder) {
    TempFolders folders;
    engine::Folders::SetAssets(FixtureAssets());
    const auto save = CreatureHelper::LoadBuildInCreature<Stage::Cell::CreatureSave>("0");
    EXPECT_EQ(save.bonesAmount, 3);
    ASSERT_EQ(save.upgrades.size(), 2u);
    EXPECT_EQ(save.upgrades[1]->id, "Spike");
    EXPECT_EQ(save.upgrades[1]->objects[1].rotY, 270);
    EXPECT_EQ(CreatureHelper::LoadBuildInCreature<Stage::Cell::CreatureSave>("bacteria_0").bonesAmount, 1);
    // Three failures stay distinct: no such file, a text that does not parse, and a name that
    // would climb out of the folder.
    EXPECT_THROW(CreatureHelper::LoadBuildInCreature<Stage::Cell::CreatureSave>("31"), engine::FileNotFoundError);
    EXPECT_THROW(CreatureHelper::LoadBuildInCreature<Stage::Cell::CreatureSave>("broken"), TextFormatError);
    EXPECT_THROW(CreatureHelper::LoadBuildInCreature<Stage::Cell::CreatureSave>("../0"), std::invalid_argument);
}
