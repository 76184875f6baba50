// The shared maths, bit, random, collection and text helpers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/app/array_utils.h"
#include "game/app/collection_utils.h"
#include "game/app/float_utils.h"
#include "game/app/int_utils.h"
#include "game/app/math_utils.h"
#include "game/app/other_utils.h"
#include "game/app/precondition_error.h"
#include "game/app/random_utils.h"
#include "game/app/scene_object_utils.h"
#include "game/app/string_utils.h"
#include "game/app/transform_utils.h"
#include "game/app/utils.h"
#include "game/app/vector_utils.h"

// A level of 0.5 gives 1.5 and a level of -0.5 gives 1 / 1.5, about 0.6667, so growing and then
// shrinking by the same level returns to the starting size.
TEST(MathUtils, SizeFactorsAreReciprocalForOppositeLevels) {
    EXPECT_FLOAT_EQ(MathUtils::GetSize(0.5f), 1.5f);
    EXPECT_NEAR(MathUtils::GetSize(-0.5f), 0.6667f, 1e-4f);
    EXPECT_FLOAT_EQ(MathUtils::GetSize(0), 1);
    EXPECT_FLOAT_EQ(MathUtils::GetSize(0.3f) * MathUtils::GetSize(-0.3f), 1);
}

// The inputs 0.125, 0.375 and 2.5 are exact in binary, so they are true ties: 12.5 goes to 12 and
// 37.5 goes to 38. A negative accuracy rounds left of the decimal point: 15 with -1 is 1.5 tens,
// which goes to 2 tens, or 20.
TEST(MathUtilsRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int accuracy;
        float expected;
    };
    for (auto [value, accuracy, expected] : {Case{0.125f, 2, 0.12f}, Case{0.375f, 2, 0.38f}, Case{2.5f, 0, 2},
                                             Case{3.5f, 0, 4}, Case{-0.125f, 2, -0.12f}, Case{1.26f, 1, 1.3f},
                                             Case{270.04f, 1, 270.0f}, Case{15, -1, 20}})
        EXPECT_FLOAT_EQ(MathUtils::Round(value, accuracy), expected) << value;
}

TEST(MathUtils, DirectionsAndMinima) {
    const engine::Vector2 v = MathUtils::AngleToVector(90);
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, -1, 1e-6f);
    const std::vector<int> list{3, 1, 1};
    // Equal keys go to the earliest index, so the 1 at index 1 wins over the one at index 2.
    EXPECT_EQ(MathUtils::MinId(list, [](int x) { return x; }), 1);
    // Min returns the element and not its key: the keys are -3, -1 and -1, and the smallest
    // belongs to 3.
    EXPECT_EQ(MathUtils::Min(list, [](int x) { return -x; }), 3);
    // An empty list gives index 0 here, so a caller must check for emptiness before using it. Min
    // throws in that case, as HelperPreconditions shows.
    EXPECT_EQ(MathUtils::MinId(std::vector<int>{}, [](int x) { return x; }), 0);
}

// The tolerance applies to the magnitude, with its edge between 0.0009 and 0.001. ToSign has three
// results, and zero has a sign of its own.
TEST(FloatUtils, ZeroAndSign) {
    EXPECT_TRUE(FloatUtils::IsZero(0.0009f));
    EXPECT_FALSE(FloatUtils::IsZero(-0.001f));
    EXPECT_EQ(FloatUtils::ToSign(0), 0);
    EXPECT_EQ(FloatUtils::ToSign(-2), -1);
    EXPECT_EQ(FloatUtils::ToSign(0.1f), 1);
}

TEST(IntUtils, BitFieldsWithPositionsModulo32) {
    EXPECT_TRUE(IntUtils::GetBit(0b100, 2));
    // Position 34 wraps to 34 - 32 = 2, the bit that is set.
    EXPECT_TRUE(IntUtils::GetBit(0b100, 34));
    EXPECT_EQ(IntUtils::GetBit(0xAB00, 8, 8), 0xAB);
    // A full-width field needs care in the helper, because shifting a 32-bit value by 32 is
    // undefined in C++.
    EXPECT_EQ(IntUtils::GetBit(-1, 0, 32), -1);
    EXPECT_EQ(IntUtils::SetBit1(0, 31), static_cast<int>(0x80000000u));
    // The argument order differs from GetBit: here the length comes before the position, while
    // GetBit takes the position first. The second-lowest byte, 0x56, is replaced by 0xFF.
    EXPECT_EQ(IntUtils::SetFixedLengthBitValue(0x12345678, 0xFF, 8, 8), 0x1234FF78);
    // A value wider than its field loses its high bits: 300 is 256 + 44, so 8 bits keep 44.
    EXPECT_EQ(IntUtils::SetFixedLengthBitValue(0, 300, 8, 0), 44);
    // Position 33 wraps to 1. Clearing bit 1 of an all-ones value takes 2 away from -1, which
    // leaves -3.
    EXPECT_EQ(IntUtils::SetFixedLengthBitValue(-1, 0, 1, 33), -3);
    EXPECT_TRUE(IntUtils::ToBool(2));
    EXPECT_EQ(BoolUtils::ToInt(true), 1);
    EXPECT_FALSE(ByteUtils::ToBool(0));
}

TEST(RandomUtils, DirectionsAreUnitAndHorizontalAndFollowTheDrawOrder) {
    engine::Random::InitState(42);
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 v = RandomUtils::NormalizedVector3();
        EXPECT_EQ(v.y, 0);
        EXPECT_NEAR(v.magnitude(), 1, 1e-5f);
    }
    engine::Random::InitState(7);
    // Takes the three raw draws first, then reseeds so that the helper sees the same ones.
    // Separate declarators run in order, whereas draws written as arguments of one call could run
    // in any order.
    const float u = engine::Random::value(), s1 = engine::Random::value(), s2 = engine::Random::value();
    engine::Random::InitState(7);
    const engine::Vector2 v = RandomUtils::NormalizedVector2();
    const engine::Vector2 expected =
        engine::Vector2(u * (s1 > 0.5f ? -1.0f : 1.0f), (1 - u) * (s2 > 0.5f ? -1.0f : 1.0f)).normalized();
    EXPECT_FLOAT_EQ(v.x, expected.x);
    EXPECT_FLOAT_EQ(v.y, expected.y);

    // Even with no variation the result is flattened: y goes from 5 to 0 while x and z stay.
    const engine::Vector3 same = RandomUtils::AddVariation({2, 5, -3}, 0);
    EXPECT_EQ(same, engine::Vector3(2, 0, -3));
    engine::Random::InitState(9);
    const float u1 = engine::Random::value(), u2 = engine::Random::value();
    engine::Random::InitState(9);
    const engine::Vector3 scattered = RandomUtils::AddVariation({1, 0, 1}, 45);
    // With 45 the factor 2 * 0.5 is 1, so x moves back by u1 and z by (1 - u1) * u2. The second
    // offset draws on what the first left over, so together they do not exceed 1.
    EXPECT_FLOAT_EQ(scattered.x, 1 - 2 * 0.5f * u1);
    EXPECT_FLOAT_EQ(scattered.z, 1 - 2 * (1 - u1) * 0.5f * u2);

    const std::vector<int> list{4, 5, 6};
    std::set<int> picked;
    // The generator still runs on from seed 9, so the 100 picks repeat from run to run and the
    // test cannot fail by chance.
    for (int i = 0; i < 100; ++i) picked.insert(RandomUtils::GetRandomElement(list));
    EXPECT_EQ(picked, (std::set<int>{4, 5, 6}));
}

TEST(ArrayUtils, ChangesMakeNewArrays) {
    const std::vector<int> a{1, 2, 3, 2};
    EXPECT_EQ(ArrayUtils::Add(a, 9), (std::vector<int>{1, 2, 3, 2, 9}));
    // Just the first 2 is removed; the later one stays at the end.
    EXPECT_EQ(ArrayUtils::Remove(a, 2), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(ArrayUtils::Remove(a, 7), a);
    EXPECT_EQ(ArrayUtils::RemoveAt(std::vector<int>{5}, 0), std::vector<int>{});
    EXPECT_EQ(ArrayUtils::Find(a, [](int x) { return x > 2; }), 3);
    EXPECT_EQ(ArrayUtils::Find(a, [](int x) { return x > 5; }), std::nullopt);
    // The source must be unchanged after all the calls above.
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 2}));
}

TEST(ArrayUtils, ShuffleSwapsFromTheEndWithItsOwnGenerator) {
    std::vector<int> a{0, 1, 2, 3, 4, 5, 6, 7};
    // Two generators with the same seed: one feeds the helper, the other replays its draws for the
    // expected order.
    engine::ClockRandom seeded(11), replay(11);
    ArrayUtils::Shuffle(a, seeded);
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
    // Swaps the last unsettled element with one picked from 0 to n - 1, for n from 8 down to 2.
    // The upper bound of Next must be exclusive, or n = 8 could pick index 8, past the end.
    for (int n = 8; n >= 2; --n) std::swap(expected[static_cast<std::size_t>(n - 1)], expected[static_cast<std::size_t>(replay.Next(0, n))]);
    EXPECT_EQ(a, expected);
    // The shared generator is not drawn from.
    engine::Random::InitState(3);
    // Reads the first value after seeding, seeds again and shuffles. Meeting the same value
    // afterwards shows that the shuffle took none from the shared sequence.
    const float before = engine::Random::value();
    engine::Random::InitState(3);
    ArrayUtils::Shuffle(a);
    EXPECT_EQ(engine::Random::value(), before);
    // Sorting back to 0..7 shows that the unseeded shuffle neither lost nor doubled an element.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(CollectionUtils, LoopsAndLookups) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    // The callback gets the value and then the index: 1 at index 0 gives 10, 2 at index 1 gives
    // 21.
    CollectionUtils::For(list, [&](int v, int i) { seen.push_back(v * 10 + i); });
    EXPECT_EQ(seen, (std::vector<int>{10, 21, 32}));
    // The callback erases from the list being walked. Going from the back makes this work, as an
    // erase shifts just the elements already visited: 3 goes, 2 stays, 1 goes.
    CollectionUtils::InvertedFor(list, [&](int v) {
        if (v % 2) list.erase(std::find(list.begin(), list.end(), v));
    });
    EXPECT_EQ(list, std::vector<int>{2});
    std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    EXPECT_EQ(CollectionUtils::GetAndRemove(map, "a"), 1);
    EXPECT_EQ(map.size(), 1u);
    std::optional<int> found;
    EXPECT_TRUE(CollectionUtils::TryGet(std::vector<int>{1, 4, 6}, [](int v) { return v > 3; }, found));
    EXPECT_EQ(found, 4);
    // A failed lookup must also clear the result, or the 4 from the call before would look like a
    // match.
    EXPECT_FALSE(CollectionUtils::TryGet(std::vector<int>{1}, [](int v) { return v > 3; }, found));
    EXPECT_EQ(found, std::nullopt);
    std::deque<int> queue{7};
    EXPECT_EQ(QueueUtils::TryDequeue(queue, [] { return -1; }), 7);
    // The queue is empty by now, so the fallback supplies the value.
    EXPECT_EQ(QueueUtils::TryDequeue(queue, [] { return -1; }), -1);
}

// Outside their preconditions the helpers refuse in every build instead of reading or writing
// past the container.
TEST(HelperPreconditions, RefuseWithATypedError) {
    const std::vector<int> empty, three{1, 2, 3};
    std::map<std::string, int> map{{"a", 1}};
    EXPECT_THROW(MathUtils::Min(empty, [](int x) { return x; }), PreconditionError);
    EXPECT_THROW(RandomUtils::GetRandomElement(empty), PreconditionError);
    // One below the range, the first index past the end, and one far outside.
    for (int index : {-1, 3, 1000000})
        EXPECT_THROW(ArrayUtils::RemoveAt(three, index), PreconditionError) << index;
    EXPECT_THROW(CollectionUtils::GetAndRemove(map, "b"), PreconditionError);
    // The refused removal must leave the map as it was.
    EXPECT_EQ(map.size(), 1u);
    // The last valid index is still accepted, which pins the bound from the inside.
    EXPECT_EQ(ArrayUtils::RemoveAt(three, 2), (std::vector<int>{1, 2}));
}

// A capital gets a space in front unless it starts the text or already follows a space. A single
// capital at the end counts as a word too.
TEST(StringUtils, SpacesBeforeCapitals) {
    EXPECT_EQ(StringUtils::AddSpaceBetweenCapitalLetters("ConnectionTimeout"), "Connection Timeout");
    EXPECT_EQ(StringUtils::AddSpaceBetweenCapitalLetters("Already Spaced"), "Already Spaced");
    EXPECT_EQ(StringUtils::AddSpaceBetweenCapitalLetters("noCapsAtStartX"), "no Caps At Start X");
    EXPECT_EQ(StringUtils::AddSpaceBetweenCapitalLetters(""), "");
}

TEST(OtherUtils, IdentifiersAndDigests) {
    const std::string a = OtherUtils::UUID(), b = OtherUtils::UUID();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The thirteenth hex digit of a UUID holds its version, and 4 marks a random one. The 32
    // characters leave no room for dashes.
    EXPECT_EQ(a[12], '4');
    EXPECT_EQ(OtherUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(OtherUtils::Md5Sum("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // The digest covers the encoded bytes, so text outside ASCII must reach it as UTF-8 to give
    // the same result elsewhere.
    EXPECT_EQ(OtherUtils::Md5Sum("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");  // the UTF-8 bytes of e-acute
}

TEST(VectorUtils, Conversions) {
    // The second component of a flat vector becomes z, since the ground plane is x and z.
    EXPECT_EQ(Vector2Utils::ConvertToVector3({1, 2}), engine::Vector3(1, 0, 2));
    // The difference is the second argument minus the first: (4 - 1, 6 - 2).
    EXPECT_EQ(Vector2Utils::GetDiffrence({1, 2}, {4, 6}), engine::Vector2(3, 4));
    EXPECT_EQ(Vector3Utils::RemoveY({1, 2, 3}), engine::Vector3(1, 0, 3));
    // 1.255f x 100 is exactly 125.5 in 32-bit float arithmetic, which goes to the even 126.
    EXPECT_EQ(Vector3Utils::Round({0.125f, 1.255f, -0.375f}, 2), engine::Vector3(0.12f, 1.26f, -0.38f));
}

namespace {
// An empty behaviour that serves as the holder of delayed calls and as a component to register by
// name.
struct Counter : engine::Behaviour {
    ENGINE_COMPONENT(Counter)
};
}  // namespace

TEST(Utils, InvokeRunsOnceAfterTheDelayInGameTime) {
    engine::EngineConfig config;
    config.frameTime = 0.1f;
    engine::Engine engine(config);
    engine::SceneObject& object = engine::SceneObject::Create("holder");
    Counter& holder = object.AddComponent<Counter>();
    int calls = 0;
    // Frames last 0.1 s, so 0.3 s have passed after three steps and 0.5 s after five. Both checks
    // keep clear of the frame in which 0.35 s is reached.
    Utils::Invoke(holder, [&] { ++calls; }, 0.35f);
    engine.StepFrames(3);
    EXPECT_EQ(calls, 0);
    engine.StepFrames(2);
    EXPECT_EQ(calls, 1);
    engine.StepFrames(5);
    EXPECT_EQ(calls, 1);
    // Stopping the holder's routines cancels a pending call.
    Utils::Invoke(holder, [&] { ++calls; }, 0.1f);
    holder.StopAllRoutines();
    engine.StepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST(TransformAndSceneObjectUtils, ChildrenRangesAndComponentsByName) {
    engine::Engine engine;
    engine::SceneObject& parent = engine::SceneObject::Create("parent");
    for (int i = 0; i < 4; ++i) engine::SceneObject::Create("child" + std::to_string(i), &parent.transform());
    // The end of the range is exclusive: 1 to 3 gives child1 and child2.
    EXPECT_EQ(TransformUtils::GetChildren(parent.transform(), 1, 3).size(), 2u);
    EXPECT_EQ(TransformUtils::GetAllChildren(parent.transform()).size(), 4u);
    EXPECT_EQ(TransformUtils::GetRemainingChildren(parent.transform(), 3)[0]->sceneObject().name, "child3");

    engine::ComponentRegistry::Register<Counter>("Test.Counter");
    EXPECT_NE(SceneObjectUtils::AddComponent<Counter>(parent, "Test.Counter"), nullptr);
    // An unregistered name gives null and no exception, so callers have to check the result.
    EXPECT_EQ(SceneObjectUtils::AddComponent<Counter>(parent, "Test.Missing"), nullptr);
    std::vector<engine::SceneObject*> children;
    for (auto* t : TransformUtils::GetAllChildren(parent.transform())) children.push_back(&t->sceneObject());
    CollectionUtils::DestroyListElements(children);
    // The children are counted after a frame, so the check holds even if destruction waits for the
    // frame's end.
    engine.Step();
    EXPECT_EQ(parent.transform().childCount(), 0);
}
