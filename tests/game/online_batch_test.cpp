// Reading a download answer: the last-batch mark, and records whose creature cannot be built
// listed as damaged without losing the rest of the batch.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/files.h"
#include "game/creature/catalogue.h"
#include "game/online/online_creatures_filter.h"
#include "game/online/online_creatures_holder.h"

using MainMenu::OnlineCreaturesHolder;

namespace {

// Trailing line breaks are cut because a newline ends a record in the batch text. One left on the
// creature would end its record early and add a stray row.
std::string Enemy(int id) {
    std::string text = engine::Files::ReadAll(std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets/Stage/Cell/Enemies" /
                                              (std::to_string(id) + ".txt"));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

UpgradeCatalogue LoadCatalogue() {
    const auto path = std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets" / Catalogue::fileName;
    return Catalogue::Parse(engine::Files::ReadAll(path)).ById();
}

}  // namespace

// Six records in one answer, each broken in its own way or whole. Damage is marked per record, so
// a bad one keeps its place and its author and the ones after it are still read.
TEST(OnlineBatch, BadRecordsAreDamagedAndTheRestOfTheBatchStays) {
    const UpgradeCatalogue catalogue = LoadCatalogue();
    const std::string good = Enemy(0);
    // The same creature with a part the catalogue does not know, and with a bone the editor
    // cannot make.
    const std::string seven = Enemy(7);
    std::string unknownUpgrade = seven, absurd = seven;
    const std::size_t jaw = unknownUpgrade.find("\"Jaw\"");
    ASSERT_NE(jaw, std::string::npos);
    // The 5 characters replaced include both quotes, so the text stays well formed and only the
    // name is unknown.
    unknownUpgrade.replace(jaw, 5, "\"NoSuchPart\"");
    const std::size_t sizes = absurd.find("[0 0 -1 -1 -2 ]");
    ASSERT_NE(sizes, std::string::npos);
    // Both texts are 15 characters long up to the bracket, and only the third number changes, from
    // -1 to 99.
    absurd.replace(sizes, 15, "[0 0 99 -1 -2 ]");

    // The leading 0 says that more batches follow. Each record is author, tab, creature, newline.
    // Eli has nothing after the tab. Fay carries the unaltered text that Cid and Dee were made
    // from, so their damage comes from the edits alone.
    const std::string content = "0Ann\t" + good + "\nBob\tnot a creature at all\nCid\t" + unknownUpgrade + "\nDee\t" + absurd +
                                "\nEli\t\nFay\t" + seven + "\n";
    const OnlineCreaturesHolder::Batch batch = OnlineCreaturesHolder::ReadBatch(Common::Server::Web::Response(content), catalogue);
    EXPECT_FALSE(batch.last);
    struct Case {
        const char* author;
        bool damaged;
    };
    const Case expected[] = {{"Ann", false}, {"Bob", true}, {"Cid", true}, {"Dee", true}, {"Eli", true}, {"Fay", false}};
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(batch.records.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(batch.records[i].author, expected[i].author);
        EXPECT_EQ(batch.records[i].Damaged(), expected[i].damaged) << expected[i].author;
        // A problem text is present just when the record is damaged.
        EXPECT_EQ(batch.records[i].problem.empty(), !expected[i].damaged) << expected[i].author;
    }
}

TEST(OnlineBatch, TheLastBatchMarkAndAnEmptyLastBatch) {
    const UpgradeCatalogue catalogue = LoadCatalogue();
    // The mark alone, with no record after it, is a valid answer and gives an empty list.
    const auto last = OnlineCreaturesHolder::ReadBatch(Common::Server::Web::Response("1"), catalogue);
    EXPECT_TRUE(last.last);
    EXPECT_TRUE(last.records.empty());
    const auto more = OnlineCreaturesHolder::ReadBatch(Common::Server::Web::Response("0A\t" + Enemy(0) + "\nB\t" + Enemy(3) + "\n"), catalogue);
    EXPECT_FALSE(more.last);
    EXPECT_EQ(more.records.size(), 2u);
}

TEST(OnlineFilter, EqualityHashAndCopy) {
    MainMenu::OnlineCreaturesFilter a, b;
    EXPECT_EQ(a.sortBy, "created");
    EXPECT_EQ(a.orderBy, "DESC");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // One differing field is enough to make two filters unequal.
    b.orderBy = "ASC";
    EXPECT_FALSE(a == b);
    EXPECT_EQ(b.Copy(), b);
}
