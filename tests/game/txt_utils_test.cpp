// The save format beyond the worked examples: versioning, collections, the element-shape rule,
// and the typed errors of bad texts.
#include <gtest/gtest.h>

#include <cmath>
#include <list>

#include "game/data/txt_utils.h"
#include "tests/game/save_texts.h"

namespace TxtTest {
// The defaults are 1 and 2 rather than zero, so a default element is recognisable in a text as {1
// 2 }.
struct Inner {
    int a = 1;
    float b = 2;
};
struct Base {
    // Makes Base polymorphic, so a Derived held through a shared_ptr<Base> can be told apart at
    // run time and deleted correctly.
    virtual ~Base() = default;
    int level = 0;
};
struct Derived : Base {
    std::string tag = "d";
};
// The earlier shape of the record that NewRecord describes under the same fullName. The fields to
// be skipped cover a nested record, a list, a string and a pointer with a type mark. They stand
// between kept and after, so after is read correctly only if the reader consumes exactly the
// values of every skipped field.
struct OldRecord {
    int kept = 0;
    Inner gone;
    std::vector<Inner> goneList;
    std::string goneText;
    std::shared_ptr<Base> goneMarked = std::make_shared<Derived>();
    int after = 0;
};
struct NewRecord {
    int kept = 0;
    int after = 0;
    // Not named in a text written from OldRecord. A default of 42 shows whether the reader left
    // the field alone or zeroed it.
    int added = 42;
};
struct Collections {
    HashSet<std::string> set;
    std::deque<int> queue;
    HashSet<int> numbers;
};
struct Leaf {
    int v = 0, w = 0;
};
struct Branch {
    std::vector<Leaf> leaves;
    int n = 0;
};
// Lists nested two deep: the fields of Leaf can be learned only from a branch that has at least
// one leaf.
struct Tree {
    std::vector<Branch> branches;
};
struct One {
    int x = 0;
};
struct Ones {
    std::vector<One> ones;
};
struct Empty {};
struct WithEmpty {
    Empty e;
    int after = 0;
};
// Uses std::list, a collection that the writer accepts and the reader refuses with
// UnsupportedCollectionError.
struct Listed {
    std::list<int> items{1, 2};
};
struct Floats {
    float f = 0;
    double d = 0;
    std::uint8_t small = 0;
};
}  // namespace TxtTest

using namespace TxtTest;

// The names passed to Add are the names in the text, and the order of the calls is the order of
// the fields: an Inner has the structure {a b }. Reordering the calls changes the expected texts
// below.
template <>
struct Data::Describe<Inner> {
    static constexpr std::string_view fullName = "TxtTest.Inner";
    template <class R> static void Fields(FieldList<R>& f) { f.Add("a", &R::a); f.Add("b", &R::b); }
};
// Base lists Derived, and the description of Derived names Base in return. A Derived held as a
// Base is marked in the structure as *TxtTest.Derived, using its fullName.
template <>
struct Data::Describe<Base> {
    static constexpr std::string_view fullName = "TxtTest.Base";
    using Derived = Data::TypeList<TxtTest::Derived>;
    template <class R> static void Fields(FieldList<R>& f) { f.Add("level", &R::level); }
};
// Adds only its own field. The inherited level comes from the description of Base and is written
// after tag, giving {tag level }.
template <>
struct Data::Describe<Derived> {
    static constexpr std::string_view fullName = "TxtTest.Derived";
    using Base = TxtTest::Base;
    template <class R> static void Fields(FieldList<R>& f) { f.Add("tag", &R::tag); }
};
template <>
struct Data::Describe<OldRecord> {
    static constexpr std::string_view fullName = "TxtTest.Record";
    template <class R> static void Fields(FieldList<R>& f) {
        f.Add("kept", &R::kept);
        f.Add("gone", &R::gone);
        f.Add("goneList", &R::goneList);
        f.Add("goneText", &R::goneText);
        f.Add("goneMarked", &R::goneMarked);
        f.Add("after", &R::after);
    }
};
template <>
struct Data::Describe<NewRecord> {
    static constexpr std::string_view fullName = "TxtTest.Record";
    template <class R> static void Fields(FieldList<R>& f) {
        f.Add("kept", &R::kept);
        f.Add("after", &R::after);
        f.Add("added", &R::added);
    }
};
template <>
struct Data::Describe<Collections> {
    static constexpr std::string_view fullName = "TxtTest.Collections";
    template <class R> static void Fields(FieldList<R>& f) {
        f.Add("set", &R::set);
        f.Add("queue", &R::queue);
        f.Add("numbers", &R::numbers);
    }
};
template <>
struct Data::Describe<Leaf> {
    static constexpr std::string_view fullName = "TxtTest.Leaf";
    template <class R> static void Fields(FieldList<R>& f) { f.Add("v", &R::v); f.Add("w", &R::w); }
};
template <>
struct Data::Describe<Branch> {
    static constexpr std::string_view fullName = "TxtTest.Branch";
    template <class R> static void Fields(FieldList<R>& f) { f.Add("leaves", &R::leaves); f.Add("n", &R::n); }
};
template <>
struct Data::Describe<Tree> {
    static constexpr std::string_view fullName = "TxtTest.Tree";
    template <class R> static void Fields(FieldList<R>& f) { f.Add("branches", &R::branches); }
};
template <>
struct Data::Describe<One> {
    static constexpr std::string_view fullName = "TxtTest.One";
    template <class R> static void Fields(FieldList<R>& f) { f.Add("x", &R::x); }
};
template <>
struct Data::Describe<Ones> {
    static constexpr std::string_view fullName = "TxtTest.Ones";
    template <class R> static void Fields(FieldList<R>& f) { f.Add("ones", &R::ones); }
};
// Adds no field, so a record of this type contributes neither names nor values.
template <>
struct Data::Describe<Empty> {
    static constexpr std::string_view fullName = "TxtTest.Empty";
    template <class R> static void Fields(FieldList<R>&) {}
};
template <>
struct Data::Describe<WithEmpty> {
    static constexpr std::string_view fullName = "TxtTest.WithEmpty";
    template <class R> static void Fields(FieldList<R>& f) { f.Add("e", &R::e); f.Add("after", &R::after); }
};
template <>
struct Data::Describe<Listed> {
    static constexpr std::string_view fullName = "TxtTest.Listed";
    template <class R> static void Fields(FieldList<R>& f) { f.Add("items", &R::items); }
};
template <>
struct Data::Describe<Floats> {
    static constexpr std::string_view fullName = "TxtTest.Floats";
    template <class R> static void Fields(FieldList<R>& f) {
        f.Add("f", &R::f);
        f.Add("d", &R::d);
        f.Add("small", &R::small);
    }
};

// A text has two halves, first the names and then the values in the same order. The reader walks
// both together, so a field it does not know must still be stepped over by the shape that the
// first half gives it.
TEST(TxtUtils, ReadingKeepsNewDefaultsAndSkipsFieldsTheRecordNoLongerHas) {
    OldRecord old;
    old.kept = 7;
    // The second element differs from the defaults, so the values half holds {1 2 }{3 4 } while
    // the structure {a b } appears once for the whole list.
    old.goneList = {Inner{}, Inner{3, 4}};
    // A skipped string may hold spaces and brackets.
    old.goneText = "a {b] c";
    old.after = 9;
    const std::string text = TxtUtils::Serialize(old);
    // The type mark stands in the names half only. The values of the marked record are plain: {"d"
    // 0 }.
    EXPECT_EQ(text,
              "{kept gone {a b }goneList [{a b }]goneText goneMarked *TxtTest.Derived {tag level }after }"
              "{7 {1 2 }[{1 2 }{3 4 }]\"a {b] c\" {\"d\" 0 }9 }");
    NewRecord read = TxtUtils::Deserialize<NewRecord>(text);
    EXPECT_EQ(read.kept, 7);
    EXPECT_EQ(read.after, 9);
    EXPECT_EQ(read.added, 42);
}

TEST(TxtUtils, HashSetsAndQueuesKeepTheirOrder) {
    Collections empty;
    EXPECT_EQ(TxtUtils::Serialize(empty), "{set []queue []numbers []}{[][][]}");
    Collections c = TxtUtils::Deserialize<Collections>("{set []queue []numbers []}{[][][]}");
    EXPECT_EQ(c.set.Count(), 0);
    EXPECT_TRUE(c.queue.empty());

    Collections filled;
    for (const char* s : {"b", "a", "c"}) filled.set.Add(s);
    filled.queue = {3, 1, 2};
    const std::string text = TxtUtils::Serialize(filled);
    // Strings and numbers have no named fields, so the structure of a filled collection is still
    // []. The items come out as b, a, c, the order of insertion; a sorted set would give a, b, c.
    EXPECT_EQ(text, "{set []queue []numbers []}{[\"b\" \"a\" \"c\" ][3 1 2 ][]}");
    Collections back = TxtUtils::Deserialize<Collections>(text);
    // Comparing the texts checks the items and their order in all three collections at once.
    EXPECT_EQ(TxtUtils::Serialize(back), text);
    EXPECT_EQ(back.queue.front(), 3);

    // A set read from a text with a repeated item holds it once.
    Collections repeated = TxtUtils::Deserialize<Collections>("{numbers []}{[1 1 2 ]}");
    EXPECT_EQ(repeated.numbers.Count(), 2);
}

// A list writes one structure for all its elements. If it were taken from an element whose own
// list is empty, the names v and w would be missing and the leaves of the other branches could not
// be read.
TEST(TxtUtils, ElementStructureComesFromTheFirstElementThatHasIt) {
    Tree firstHasLeaves;
    firstHasLeaves.branches = {Branch{{Leaf{1, 2}}, 0}, Branch{{}, 0}};
    EXPECT_EQ(TxtUtils::Serialize(firstHasLeaves), "{branches [{leaves [{v w }]n }]}{[{[{1 2 }]0 }{[]0 }]}");

    // The first branch has no leaves, a later one has: the structure is taken from the later
    // one, so the text reads back.
    Tree laterHasLeaves;
    laterHasLeaves.branches = {Branch{{}, 5}, Branch{{Leaf{1, 2}, Leaf{3, 4}}, 6}};
    const std::string text = TxtUtils::Serialize(laterHasLeaves);
    // The first branch writes its values as {[]5 } although the shared structure describes leaves.
    // An empty list needs no filler, and n still follows directly after the brackets.
    EXPECT_EQ(text, "{branches [{leaves [{v w }]n }]}{[{[]5 }{[{1 2 }{3 4 }]6 }]}");
    Tree back = TxtUtils::Deserialize<Tree>(text);
    ASSERT_EQ(back.branches.size(), 2u);
    EXPECT_TRUE(back.branches[0].leaves.empty());
    ASSERT_EQ(back.branches[1].leaves.size(), 2u);
    // The last value of the last leaf comes out right only if nothing before it was shifted.
    EXPECT_EQ(back.branches[1].leaves[1].w, 4);

    Tree noLeaves;
    noLeaves.branches = {Branch{}, Branch{}};
    // With no leaf anywhere there is nothing to take a structure from, so it stays [].
    EXPECT_EQ(TxtUtils::Serialize(noLeaves), "{branches [{leaves []n }]}{[{[]0 }{[]0 }]}");
}

// Covers a list whose elements have a single field, and a record that contains a record without
// fields.
TEST(TxtUtils, UnusualRecordShapesReadBack) {
    Ones ones;
    ones.ones = {One{1}, One{2}};
    EXPECT_EQ(TxtUtils::Deserialize<Ones>(TxtUtils::Serialize(ones)).ones.size(), 2u);

    WithEmpty withEmpty;
    withEmpty.after = 5;
    // The empty record leaves its bare name in the structure and nothing among the values, so the
    // 5 must go to after and not to e.
    EXPECT_EQ(TxtUtils::Serialize(withEmpty), "{e after }{5 }");
    EXPECT_EQ(TxtUtils::Deserialize<WithEmpty>("{e after }{5 }").after, 5);
}

TEST(TxtUtils, FloatsRoundTripThroughTheirExponentForm) {
    Floats f;
    f.f = 1e-05f;
    // Far below the smallest value a 32-bit float can hold, so the text keeps it but reading turns
    // it into zero.
    f.d = 1e-300;
    f.small = 255;
    const std::string text = TxtUtils::Serialize(f);
    // The exponent is written with a capital E and at least two digits, as in 1E-05.
    EXPECT_EQ(text, "{f d small }{1E-05 1E-300 255 }");
    Floats back = TxtUtils::Deserialize<Floats>(text);
    EXPECT_EQ(back.f, 1e-05f);
    EXPECT_EQ(back.d, 0.0);  // values are read through a 32-bit float
    // 255 is the largest value the field can hold, so the upper limit itself must be accepted.
    EXPECT_EQ(back.small, 255);
    // Integers are read through a float and rounded, halves to even.
    EXPECT_EQ(TxtUtils::Deserialize<Floats>("{small }{2.5 }").small, 2);
    // The pair pins the rule down: rounding halves up would give 3 and 4, and cutting off the
    // fraction would give 2 and 3.
    EXPECT_EQ(TxtUtils::Deserialize<Floats>("{small }{3.5 }").small, 4);
}

TEST(TxtUtils, DefaultsAndKinds) {
    SaveSlot fresh = TxtUtils::DeserializeOrDefault<SaveSlot>("");
    EXPECT_EQ(TxtUtils::Serialize(fresh), SaveTexts::newCreature);
    // A text with content must be read, not replaced by a default slot.
    EXPECT_EQ(TxtUtils::DeserializeOrDefault<SaveSlot>(SaveTexts::electroCreature).stages.cell.texture, 2);
    EXPECT_TRUE(TxtUtils::IsIEnumerable<std::vector<float>>());
    EXPECT_TRUE(TxtUtils::IsIEnumerable<HashSet<std::string>>());
    EXPECT_TRUE(TxtUtils::IsIEnumerable<std::deque<int>>());
    // A string can be iterated in C++, but the format treats it as a single quoted value, so it
    // must not count as a collection.
    EXPECT_FALSE(TxtUtils::IsIEnumerable<std::string>());
    EXPECT_FALSE(TxtUtils::IsIEnumerable<int>());
}

// Cuts the text after each number of characters from 0 to one short of its full length.
// EXPECT_THROW also accepts types derived from TextFormatError, while any other exception, or a
// record returned from half a text, fails and prints the length n.
TEST(TxtUtils, EveryPrefixOfAValidTextIsATypedError) {
    const std::string text(SaveTexts::electroCreature);
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_THROW(TxtUtils::Deserialize<SaveSlot>(text.substr(0, n)), TextFormatError) << n;
    const std::string progress(SaveTexts::newProgress);
    for (std::size_t n = 0; n < progress.size(); ++n)
        EXPECT_THROW(TxtUtils::Deserialize<PlayerCreatureData::Progress>(progress.substr(0, n)), TextFormatError) << n;
}

namespace {
// Passes only if reading throws Error, or a type derived from it, with messagePart somewhere in
// its message. The handler for Error has to come before the one for std::exception, which would
// otherwise catch the expected error too.
template <class Error>
void ExpectReadError(std::string_view text, std::string_view messagePart) {
    try {
        TxtUtils::Deserialize<SaveSlot>(text);
        ADD_FAILURE() << "no error for " << text;
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(messagePart), std::string::npos) << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "another error for " << text << ": " << e.what();
    }
}
// The names half of a SaveSlot text, to which the cases below append values. Those values follow
// in this order: upgrades, appVersion, bonesAmount, bonesSizes, texture, colors.
const std::string creatureStructure = "{stages {cell {upgrades []appVersion bonesAmount bonesSizes []texture colors [{r g b a }]}}}";
}  // namespace

TEST(TxtUtils, BadTextsRaiseTypedErrorsThatSayWhere) {
    // Offsets count from 0 over the whole text: the structure takes 92 characters and {{{[]0
    // another 7, so the T stands at 99.
    ExpectReadError<NumberFormatError>(creatureStructure + "{{{[]0 True [0 ]0 [{255 0 0 255 }]}}}", "offset 99, found 'T'");
    // A colour channel holds 0 to 255, so 300 and the -1 of the next case miss it on either side.
    ExpectReadError<RangeError>(creatureStructure + "{{{[]0 1 [0 ]0 [{300 0 0 255 }]}}}", "field 'r'");
    ExpectReadError<RangeError>(creatureStructure + "{{{[]0 1 [0 ]0 [{-1 0 0 255 }]}}}", "uint8");
    // 1E+10 is a well-formed number that is too large for the field, hence a RangeError and not a
    // NumberFormatError.
    ExpectReadError<RangeError>(creatureStructure + "{{{[]0 1E+10 [0 ]0 []}}}", "bonesAmount");
    // A record where the structure promises values.
    ExpectReadError<NumberFormatError>(creatureStructure + "{{{[]0 1 [{1 }]0 []}}}", "found '{'");
    // In this group the text itself disagrees with the record: a list for a number, a number for a
    // list, a string for a number, a single value for a record, and a wrong bracket.
    ExpectReadError<TextShapeError>("{stages {cell {texture []}}}{{{[]}}}", "field 'texture'");
    ExpectReadError<TextShapeError>("{stages {cell {colors }}}{{{5 }}}", "field 'colors'");
    ExpectReadError<TextShapeError>("{stages {cell {texture }}}{{{\"two\" }}}", "gives it a string");
    ExpectReadError<TextShapeError>("{stages }{{}}", "gives it a single value");
    ExpectReadError<TextShapeError>("{stages {cell {texture }}}{{(5 }}}", "expected '{'");
    ExpectReadError<DuplicateFieldError>("{stages {cell {}cell {}}}{{{}{}}}", "field 'cell' is named twice");
    // Two ways for a type mark to fail: this name is unknown, while the SaveSlot of the next case
    // is known but does not fit the field.
    ExpectReadError<UnknownTypeError>("{stages {cell *Stage.Cell.Nothing {}}}{{{}}}", "Stage.Cell.Nothing");
    ExpectReadError<UnknownTypeError>("{stages {cell *SaveSlot {}}}{{{}}}", "cannot hold");
    // Complete but for the last closing brace, so the reader runs out of text.
    ExpectReadError<Parser::DataEnd>(creatureStructure + "{{{[]0 1 [0 ]0 [{255 0 0 255 }]}}", "ended");

    // The remaining cases read other records than SaveSlot, so they cannot go through
    // ExpectReadError.
    try {
        TxtUtils::Deserialize<PlayerCreatureData::Progress>(
            "{stage stageProgress *Stage.StageProgress+CreaturesInfo`2 {used []}}{0 {[]}}");
        ADD_FAILURE();
    } catch (const UnknownTypeError& e) {
        EXPECT_NE(std::string(e.what()).find("names no type"), std::string::npos) << e.what();
    }
    try {
        TxtUtils::Deserialize<Listed>("{items []}{[1 ]}");
        ADD_FAILURE();
    } catch (const UnsupportedCollectionError& e) {
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the sentence.
        EXPECT_EQ(std::string(e.what()).rfind("Other collections haven't been implemented yet", 0), 0u) << e.what();
    }
}

// Each record holds one thing the format cannot express. Serialize has to throw instead of
// returning a text that could not be read back.
TEST(TxtUtils, RecordsThatCannotBeWrittenFailToSerialize) {
    PlayerCreatureData::Progress noStage;
    EXPECT_THROW(TxtUtils::Serialize(noStage), SerializeError);

    SaveSlot quoted = SaveTexts::ElectroSlot();
    // Strings are written between quotes, so a quote inside one would end it early.
    quoted.stages.cell.upgrades[0]->id = "El\"ectro";
    EXPECT_THROW(TxtUtils::Serialize(quoted), SerializeError);

    SaveSlot notFinite;
    notFinite.stages.cell.bonesSizes = {NAN};
    EXPECT_THROW(TxtUtils::Serialize(notFinite), SerializeError);

    SaveSlot nullUpgrade;
    // A null element has no fields to write, so it is refused just like the missing stageProgress
    // above.
    nullUpgrade.stages.cell.upgrades.push_back(nullptr);
    EXPECT_THROW(TxtUtils::Serialize(nullUpgrade), SerializeError);

    // Another collection kind is written, but not read back.
    EXPECT_EQ(TxtUtils::Serialize(Listed()), "{items []}{[1 2 ]}");
}
