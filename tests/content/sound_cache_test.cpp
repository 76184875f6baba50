// The sound cache: files written once and reused while intact, damaged or foreign ones replaced.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

#include "content/audio/sound_cache.h"
#include "content/audio/sounds.h"
#include "content/audio/wav.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Gives each test a cache folder of its own, named by process id and test name, so tests running
// side by side can't see each other's files.
class SoundCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("plankton-sound-cache-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name, since the tests count on
        // starting with nothing cached.
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    static void FlipByte(const fs::path& path, std::streamoff at) {
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekg(at);
        char c = 0;
        f.read(&c, 1);
        // A file stream must be repositioned between reading and writing; this also goes back to
        // the byte just read.
        f.seekp(at);
        // Flipping one bit always changes the byte and leaves the file's length alone, so only a
        // check of the content can notice it.
        c = static_cast<char>(c ^ 0x40);
        f.write(&c, 1);
    }

    fs::path root;
};

TEST_F(SoundCacheTest, StoresAGeneratedSoundAndReadsTheSameSamplesBack) {
    SoundCache cache(root);
    EXPECT_FALSE(cache.IsCached("click"));
    Pcm generated = cache.Load("click");
    EXPECT_EQ(generated.samples, Sounds::Generate("click").samples);
    ASSERT_TRUE(cache.IsCached("click"));
    EXPECT_TRUE(fs::exists(cache.Folder() / "click.wav"));

    // The file is a plain WAV that any player can open.
    std::ifstream in(cache.Folder() / "click.wav", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(DecodeWav(bytes).samples, generated.samples);

    // This load finds the file in place, where the first one had to generate the sound; both must
    // give identical samples.
    EXPECT_EQ(cache.Load("click").samples, generated.samples);
    EXPECT_THROW(cache.Load("noSuchSound"), UnknownSoundError);
}

TEST_F(SoundCacheTest, ReplacesADamagedOrMissingFile) {
    SoundCache cache(root);
    const std::string_view names[] = {"bubble", "click"};
    // The result counts the sounds that had to be written: two into the empty folder, then none.
    EXPECT_EQ(cache.Prepare(names, 2), 2);
    EXPECT_EQ(cache.Prepare(names, 2), 0) << "intact files are reused";

    Pcm original = Sounds::Generate("bubble");
    // Byte 1000 lies past the 44-byte header, in the samples: (1000 - 44) / 2 = sample 478. The
    // header stays valid, so the checksum has to catch the change.
    FlipByte(cache.Folder() / "bubble.wav", 1000);
    EXPECT_FALSE(cache.IsCached("bubble")) << "a changed sample no longer matches its checksum";
    EXPECT_EQ(cache.Load("bubble").samples, original.samples);
    EXPECT_TRUE(cache.IsCached("bubble")) << "loading wrote the file anew";

    fs::resize_file(cache.Folder() / "click.wav", 100);
    // The WAV itself is whole here; losing its checksum file alone must be enough to have it
    // written again.
    fs::remove(cache.Folder() / "bubble.wav.fnv");
    EXPECT_EQ(cache.Prepare(names, 1), 2);
    EXPECT_TRUE(cache.IsCached("click"));
    EXPECT_TRUE(cache.IsCached("bubble"));
}

TEST_F(SoundCacheTest, KeysTheFolderByVersionAndClearsOnlyOtherVersions) {
    SoundCache cache(root);
    // Sixteen hex digits and the terminating zero. The format pads with leading zeros, so the
    // folder name has the same length for any hash.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Sounds::VersionHash()));
    EXPECT_EQ(cache.Folder(), root / ("sounds-" + std::string(hex)));

    const fs::path stale = root / "sounds-0123456789abcdef";
    // Near misses that must survive: a suffix that is no hash, a folder without the prefix, and a
    // plain file whose name only begins like a version folder.
    const fs::path unrelated[] = {root / "sounds-notahash", root / "settings", root / "sounds-0123456789abcdef.txt"};
    fs::create_directories(stale);
    std::ofstream(stale / "bubble.wav") << "old";
    fs::create_directories(unrelated[0]);
    fs::create_directories(unrelated[1]);
    std::ofstream(unrelated[2]) << "not a folder";
    const std::string_view names[] = {"click"};
    // Fills the current version's folder first, so the clean-up has something it must keep.
    cache.Prepare(names);
    cache.RemoveOtherVersions();
    EXPECT_FALSE(fs::exists(stale));
    for (const fs::path& p : unrelated) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(cache.IsCached("click")) << "the current version stays";
}

}  // namespace
}  // namespace content
