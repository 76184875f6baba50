// Uploads and downloads of shared creatures against a running server, on both backends.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "tests/server/server_fixture.h"

namespace test {
namespace {

// Carries only the suite name that the TEST_P tests use and that the backend macro near the end
// refers to.
class ServerCreatures : public ServerTest {};

// The records of a download answer after its first character: (author, data) pairs.
std::vector<std::pair<std::string, std::string>> Records(const std::string& content) {
    std::vector<std::pair<std::string, std::string>> records;
    // Skips the leading flag. For "1Ann\tx\n" the tab is at 4 and the line feed at 6, which gives
    // "Ann" and "x" and ends the loop at 7. A bare "1" gives no records.
    std::size_t at = 1;
    while (at < content.size()) {
        const std::size_t tab = content.find('\t', at), end = content.find('\n', at);
        // A tab beyond the line feed belongs to the next record, so this one has no author field.
        // ADD_FAILURE is used because the fatal assertions cannot return from a function with a
        // result.
        if (tab == std::string::npos || end == std::string::npos || tab > end) {
            ADD_FAILURE() << "broken record at " << at << " in '" << content << "'";
            break;
        }
        // Only the first tab separates the fields. This works because the server refuses tabs and
        // line feeds in both nicks and creature texts.
        records.emplace_back(content.substr(at, tab - at), content.substr(tab + 1, end - tab - 1));
        at = end + 1;
    }
    return records;
}

// The creature text with the red of its first colour set to 60 + `n`, which tells creatures apart.
std::string CreatureNumber(int n) {
    std::string data = CreatureText();
    const std::string colour = "[{64 180 170 255 }";
    const std::size_t at = data.find(colour);
    // If the colour is missing, the replace below throws std::out_of_range at npos, so the helper
    // cannot quietly return an unchanged text.
    EXPECT_NE(at, std::string::npos);
    // For n = 3 the red becomes 63. For n = 4 it is 64 again, which gives back the plain creature
    // text; it still differs from the other numbers.
    data.replace(at, colour.size(), "[{" + std::to_string(60 + n) + " 180 170 255 }");
    return data;
}

TEST_P(ServerCreatures, UploadedCreatureComesBackWithItsAuthorsNick) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const TestAccount ann = MakeAccount(client, "ann@example.org", "Ann");

    const Answer empty = client.Download(0);
    // With nothing stored the answer is just the flag: 1 for the last batch, followed by no
    // records.
    EXPECT_EQ(empty.content, "1");

    const Answer upload = client.Upload(NewCreatureId(), ann.id, CreatureText(), ann.session);
    ASSERT_TRUE(upload.content) << upload.body;
    EXPECT_FALSE(upload.IsMessage()) << upload.Message();
    // The same page was fetched before the upload, so an answer kept from that time would be
    // caught here.
    EXPECT_EQ(client.Download(0).content, "1Ann\t" + CreatureText() + "\n");
}

TEST_P(ServerCreatures, UploadRefusals) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const TestAccount ann = MakeAccount(client, "ann@example.org", "Ann");
    const TestAccount bob = MakeAccount(client, "bob@example.org", "Bob");
    const std::string good = CreatureText();
    const std::string taken = NewCreatureId();
    // Bob's upload occupies the id that one row below tries to reuse, and it is the one creature
    // that should be listed at the end.
    ASSERT_FALSE(client.Upload(taken, bob.id, good, bob.session).IsMessage());

    struct Case {
        std::string what, id;
        int author;
        std::string data, session, message;
    };
    // Each row changes one thing from an upload that would be accepted. The rows with foreign or
    // unknown sessions use a valid text and a new id, so the session alone decides. The 40000
    // characters exceed 32 KiB, which is 32768 bytes, and are no readable creature either; the
    // expected message shows that size is judged before the text is parsed.
    const Case cases[] = {
        {"no session", NewCreatureId(), ann.id, good, "", "Sign in again to upload creatures."},
        {"unknown session", NewCreatureId(), ann.id, good, std::string(43, 'a'), "Sign in again to upload creatures."},
        {"another author's session", NewCreatureId(), ann.id, good, bob.session, "Sign in again to upload creatures."},
        {"id of another's creature", taken, ann.id, good, ann.session, "This creature was uploaded by another player."},
        {"upper-case id", "ABCDEF0123456789ABCDEF0123456789", ann.id, good, ann.session, "The creature's id is not valid."},
        {"short id", "abc", ann.id, good, ann.session, "The creature's id is not valid."},
        {"line feed", NewCreatureId(), ann.id, good + "\n" + good, ann.session,
         "The creature's text holds line breaks, tabs or other control characters."},
        {"tab", NewCreatureId(), ann.id, "\t" + good, ann.session, "The creature's text holds line breaks, tabs or other control characters."},
        {"marker", NewCreatureId(), ann.id, good + "<!--END-->", ann.session, "The creature's text holds a reserved marker."},
        {"empty", NewCreatureId(), ann.id, "", ann.session, "The creature is empty."},
        {"too large", NewCreatureId(), ann.id, std::string(40000, 'x'), ann.session, "The creature is too large (more than 32 KiB)."},
    };
    for (const Case& c : cases) EXPECT_EQ(client.Upload(c.id, c.author, c.data, c.session).Message(), c.message) << c.what;

    // Texts the reader does not take, or creatures with upgrades the catalogue does not have.
    std::string unknownUpgrade = good;
    // The length 5 covers the name with both its quotes, so the rest of the text stays well formed
    // and only the upgrade is unknown. If the name were not found, replace would throw.
    unknownUpgrade.replace(unknownUpgrade.find("\"Jaw\""), 5, "\"Laser\"");
    for (const std::string& data : {std::string("{stages {cell"), std::string("hello"), unknownUpgrade}) {
        const Answer answer = client.Upload(NewCreatureId(), ann.id, data, ann.session);
        // Only the opening words are compared, because the rest of the message may differ between
        // the three texts.
        EXPECT_TRUE(answer.Message().starts_with("The creature")) << data << ": " << answer.body;
    }
    // Nothing refused was stored: only Bob's creature is listed.
    EXPECT_EQ(client.Download(0).content, "1Bob\t" + good + "\n");
}

TEST_P(ServerCreatures, UploadingAgainUpdatesWithoutChangingTheCreationOrder) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const TestAccount ann = MakeAccount(client, "ann@example.org", "Ann");
    // The ids are kept because the first is sent again later; the same id from the same author
    // replaces the creature instead of adding one.
    const std::string first = NewCreatureId(), second = NewCreatureId();
    ASSERT_FALSE(client.Upload(first, ann.id, CreatureNumber(1), ann.session).IsMessage());
    ASSERT_FALSE(client.Upload(second, ann.id, CreatureNumber(2), ann.session).IsMessage());
    // The dates are in milliseconds: the re-upload is surely later than both.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(client.Upload(first, ann.id, CreatureNumber(3), ann.session).IsMessage());

    const auto created = Records(*client.Download(0, "ASC", "created").content);
    ASSERT_EQ(created.size(), 2u);
    // The creation date survives the replacement, so the first creature stays ahead of the second
    // although its data is the newest.
    EXPECT_EQ(created[0].second, CreatureNumber(3));  // the first one, with its new data
    EXPECT_EQ(created[1].second, CreatureNumber(2));
    const auto updated = Records(*client.Download(0, "DESC", "updated").content);
    ASSERT_EQ(updated.size(), 2u);
    // The update date does move: creature 3 is now the latest, and in ascending order creature 2
    // comes first.
    EXPECT_EQ(updated[0].second, CreatureNumber(3));
    EXPECT_EQ(updated[1].second, CreatureNumber(2));
    const auto oldestUpdate = Records(*client.Download(0, "ASC", "updated").content);
    ASSERT_EQ(oldestUpdate.size(), 2u);
    EXPECT_EQ(oldestUpdate[0].second, CreatureNumber(2));
}

TEST_P(ServerCreatures, PagesCoverEveryCreatureOnceInEachOrder) {
    // Seven creatures in batches of three make pages of 3, 3 and 1, so batch 2 is the last.
    RunningServer& server = Start({"--batch-size", "3"});
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const TestAccount ann = MakeAccount(client, "ann@example.org", "Ann");
    // Seven creatures uploaded quickly: many share a millisecond, so the id decides among them.
    constexpr int count = 7;
    for (int i = 0; i < count; ++i) ASSERT_FALSE(client.Upload(NewCreatureId(), ann.id, CreatureNumber(i), ann.session).IsMessage());

    for (const std::string sortBy : {"created", "updated"}) {
        // Index 0 collects the ascending run and index 1 the descending one, ready to be compared
        // below.
        std::vector<std::string> orders[2];
        int o = 0;
        for (const std::string orderBy : {"ASC", "DESC"}) {
            std::vector<std::string>& seen = orders[o++];
            for (int batch = 0;; ++batch) {
                const Answer answer = client.Download(batch, orderBy, sortBy);
                // The content must not be empty, because its first character is read below as the
                // last-batch flag.
                ASSERT_TRUE(answer.content && !answer.content->empty()) << answer.body;
                const auto records = Records(*answer.content);
                for (const auto& [author, data] : records) {
                    EXPECT_EQ(author, "Ann");
                    seen.push_back(data);
                }
                const bool last = (*answer.content)[0] == '1';
                EXPECT_EQ(last, batch == 2) << sortBy << " " << orderBy << " batch " << batch;
                EXPECT_EQ(records.size(), last ? 1u : 3u);
                // The second condition ends the loop at batch 8 if the server never marks a last
                // batch.
                if (last || batch > count) break;
            }
            // The page sizes already add up to seven, so seven distinct texts mean that none was
            // repeated or skipped between pages.
            EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), static_cast<std::size_t>(count)) << sortBy << " " << orderBy;
        }
        // Descending is ascending reversed, ties included.
        std::reverse(orders[1].begin(), orders[1].end());
        // This holds only if the id that breaks ties is reversed along with the date; ties kept in
        // ascending order both ways would make the lists differ.
        EXPECT_EQ(orders[0], orders[1]) << sortBy;
    }
    // Past the end: an empty last batch.
    EXPECT_EQ(client.Download(5).content, "1");
}

TEST_P(ServerCreatures, DownloadRefusesUnknownOrdersAndOffsets) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    struct Case {
        std::string offset, orderBy, sortBy, message;
    };
    // Sort words are matched exactly, so even lower-case desc is refused, as is the name of a real
    // field that is not offered for sorting. 99999999999 is a number but does not fit a 32-bit
    // int, so it counts as an invalid page.
    const Case cases[] = {
        {"0", "DESC; DROP TABLE creatures", "created", "Unknown sort order."},
        {"0", "desc", "created", "Unknown sort order."},
        {"0", "DESC", "data", "Unknown sort order."},
        {"0", "DESC", "", "Unknown sort order."},
        {"-1", "DESC", "created", "The page asked for is not valid."},
        {"x", "DESC", "created", "The page asked for is not valid."},
        {"99999999999", "DESC", "created", "The page asked for is not valid."},
    };
    for (const Case& c : cases) {
        // Sent as raw form fields, so that the offset can also be text that is no number.
        const Answer answer = client.Action("ZR3", "downloadCreatures", {{"offset", c.offset}, {"orderBy", c.orderBy}, {"sortBy", c.sortBy}});
        EXPECT_EQ(answer.Message(), c.message) << c.offset << " " << c.orderBy << " " << c.sortBy;
    }
    // An ordinary download still works after the refusals, so the table is still there and the
    // server still answers.
    EXPECT_EQ(client.Download(0).content, "1");
}

TEST_P(ServerCreatures, ServersSharingADatabaseServeTheSamePlayers) {
    // Both servers run on the same test database, and the first stays usable after the second is
    // started.
    RunningServer& a = Start();
    RunningServer& b = Start();
    ASSERT_TRUE(a.ok() && b.ok());
    ServerClient toA(a.port()), toB(b.port());
    const TestAccount ann = MakeAccount(toA, "ann@example.org", "Ann");
    // Lets the first server answer once before the upload. Without this, the check after the
    // upload could not tell a refreshed answer from a first one.
    EXPECT_EQ(toA.Download(0).content, "1");
    // A session made by one server uploads through the other, and the first one's next answer
    // has the creature.
    ASSERT_FALSE(toB.Upload(NewCreatureId(), ann.id, CreatureText(), ann.session).IsMessage());
    EXPECT_EQ(toA.Download(0).content, "1Ann\t" + CreatureText() + "\n");
    EXPECT_TRUE(toB.SignIn("ann@example.org", "secret pw").content->starts_with("Ann\t"));
    // The account was made through the other server and is spelled in other case here, so the
    // duplicate must be found in the shared data and not in one server's memory.
    EXPECT_EQ(toB.SignUp("ANN@example.org", "Again", "pw").Message(), "An account with this e-mail already exists.");
}

TEST_P(ServerCreatures, EveryWorkerAnswersWithTheLatestAnsweredUpload) {
    RunningServer& server = Start();  // two workers
    ASSERT_TRUE(server.ok());
    ServerClient uploader(server.port());
    const TestAccount ann = MakeAccount(uploader, "ann@example.org", "Ann");
    // Other players keep every worker's answers warm, on connections the kernel spreads over
    // the workers, while the uploads come in.
    std::atomic<bool> running = true;
    // Counted by the reader thread and checked by the main thread, hence atomic. It is declared
    // before the thread that uses it, so it is still alive whenever that thread runs.
    std::atomic<int> brokenAnswers = 0;
    std::thread readers([&] {
        std::vector<std::unique_ptr<ServerClient>> clients;
        for (int i = 0; i < 6; ++i) clients.push_back(std::make_unique<ServerClient>(server.port()));
        // An exception that leaves a thread's function ends the whole process, so a failed request
        // is counted as a broken answer instead.
        try {
            while (running)
                for (auto& client : clients)
                    if (const Answer answer = client->Download(0); !answer.content || !answer.content->starts_with("1")) ++brokenAnswers;
        } catch (const std::exception&) {
            ++brokenAnswers;
        }
    });
    {
        // Stops the readers however the checks end.
        struct StopReaders {
            std::atomic<bool>& running;
            std::thread& thread;
            // A failed ASSERT returns from the test early, and destroying a thread that is still
            // joinable would terminate the program. The flag has to be cleared before the join, or
            // the reader would loop on and the join would never return.
            ~StopReaders() {
                running = false;
                thread.join();
            }
        } stop{running, readers};
        std::vector<std::unique_ptr<ServerClient>> checkers;
        // Several separate connections make it likely that more than one worker is asked after
        // each upload.
        for (int i = 0; i < 6; ++i) checkers.push_back(std::make_unique<ServerClient>(server.port()));
        // Only batch 0 is read below, so all of these uploads must fit in one batch of the default
        // size; a larger number could break the record count.
        constexpr int uploads = 8;
        for (int n = 0; n < uploads; ++n) {
            // The upload must have been answered before the checks start, because the promise
            // under test begins at that moment.
            ASSERT_FALSE(uploader.Upload(NewCreatureId(), ann.id, CreatureNumber(n), ann.session).IsMessage());
            // Once the upload is answered, no connection gets an answer without it.
            for (auto& checker : checkers) {
                const Answer answer = checker->Download(0);
                ASSERT_TRUE(answer.content);
                const auto records = Records(*answer.content);
                // After upload n exactly n + 1 creatures exist, for example one after upload 0. A
                // smaller count means that a worker answered from before the upload.
                ASSERT_EQ(records.size(), static_cast<std::size_t>(n + 1)) << "after upload " << n;
                // The count alone would not show that the newest creature is among the records, so
                // its own colour is looked for.
                EXPECT_TRUE(std::ranges::any_of(records, [&](const auto& record) { return record.second == CreatureNumber(n); }));
            }
        }
    }
    // Read after the block has joined the reader thread, so the count is final.
    EXPECT_EQ(brokenAnswers, 0);
}

// Instantiates the suite for the backends; without it none of the TEST_P tests above would run.
PLANKTON_SERVER_BACKENDS(ServerCreatures);

// A plain TEST with its own database, because ending connections from the database side applies to
// Postgres only.
TEST(ServerPostgres, ConnectionsDroppedByTheDatabaseAreMadeAnew) {
    TestDatabase db(Backend::Postgres);
    // A skipped database ends the test without failing it, whereas one that should be there but is
    // unavailable fails on the next line. Both give their reason through unavailable().
    if (db.skipped()) GTEST_SKIP() << db.unavailable();
    ASSERT_TRUE(db.unavailable().empty()) << db.unavailable();
    // Declared after the database, so the server is destroyed first and never outlives the data it
    // works on.
    RunningServer server(db);
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const TestAccount ann = MakeAccount(client, "ann@example.org", "Ann");
    // Connections are picked by their application name, which is this test's schema name, so those
    // of tests running alongside stay open. An empty result means that the statement went through.
    ASSERT_EQ(db.Execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '" + db.schema() + "'"), "");
    // The first request after the cut must succeed without the client trying again, so the server
    // itself has to notice the dead connection and open a new one.
    EXPECT_FALSE(client.Upload(NewCreatureId(), ann.id, CreatureText(), ann.session).IsMessage());
    // The author's nick comes from the account made before the cut, so data from both sides of it
    // is served together.
    EXPECT_EQ(client.Download(0).content, "1Ann\t" + CreatureText() + "\n");
}

}  // namespace
}  // namespace test
