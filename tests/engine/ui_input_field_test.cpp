/*
 * Drives a text field with simulated clicks, typed text and keys, and checks its text, caret,
 * focus and the two events it raises. The fixture builds one field and records value changes and
 * end-edits in two lists, which the tests compare along the way. Typed text reaches the field only
 * while it has focus, so the tests click before the typing they expect to see. The last test needs
 * no field: it turns raw mouse, touch and key data into an input frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input_adapter.h"

#include <SDL2/SDL_keycode.h>
#include "ui_fixture.h"

using namespace engine;
using enginetest::UiTest;

namespace {
class InputFieldTest : public UiTest {
protected:
    // The base fixture is complete before this initialiser runs, so root() can be used. A test
    // that destroys the field must not touch this reference afterwards.
    InputFieldTest() : field(DefaultControls::CreateInputField(root(), "E-mail", {600, 70})) {
        field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field.onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        engine.Step();
    }
    InputField& field;
    std::vector<std::string> changes, ends;
};
}  // namespace

TEST_F(InputFieldTest, ClickingFocusesAndTypingEdits) {
    EXPECT_FALSE(field.isFocused());
    EXPECT_TRUE(field.placeholder->enabled());
    Type("ignored");
    EXPECT_EQ(field.text(), "") << "no keyboard before it is focused";

    Click(At(0, 0));
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(events().wantsTextInput());
    Type("Błąd");
    EXPECT_EQ(field.text(), "Błąd");
    EXPECT_FALSE(field.placeholder->enabled());
    EXPECT_EQ(field.textComponent->text, "Błąd");

    // Keys edit at the caret, which counts characters, not bytes.
    struct Step {
        std::string typed;
        std::vector<UiKey> keys;
        std::string expected;
        int caret;
    };
    // Each row starts from the text and caret the row before left. The caret is at 4 after typing
    // "Błąd"; two Lefts give 2, the x goes in there and moves it to 3, and two Backspaces take the
    // x and the ł, leaving 1. Backspace at 0 and Right at the end change nothing.
    const Step steps[] = {
        {"", {UiKey::Left, UiKey::Left}, "Błąd", 2},
        {"x", {}, "Błxąd", 3},
        {"", {UiKey::Backspace, UiKey::Backspace}, "Bąd", 1},
        {"", {UiKey::Delete}, "Bd", 1},
        {"", {UiKey::Home}, "Bd", 0},
        {"", {UiKey::Backspace}, "Bd", 0},
        {"", {UiKey::End, UiKey::Right}, "Bd", 2},
        {"\t\x7f!", {}, "Bd!", 3},  // control characters are not text
    };
    for (const Step& s : steps) {
        Type(s.typed, s.keys);
        EXPECT_EQ(field.text(), s.expected) << s.typed;
        EXPECT_EQ(field.caretPosition(), s.caret) << s.expected;
    }
    EXPECT_EQ(changes.back(), "Bd!");
    EXPECT_TRUE(ends.empty());

    Type("", {UiKey::Return});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Bd!"});
    EXPECT_FALSE(events().wantsTextInput());
    Type("z");
    EXPECT_EQ(field.text(), "Bd!");
}

TEST_F(InputFieldTest, LosingTheKeyboardEndsTheEdit) {
    Click(At(0, 0));
    Type("a@b.c");
    Click(At(700, 400));  // on nothing
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"a@b.c"});

    Click(At(0, 0));
    field.sceneObject().SetActive(false);  // its window closes
    // The list is not cleared between stages. Nothing was typed after the second click, so the
    // end-edit comes from losing focus, not from a change.
    EXPECT_EQ(ends, (std::vector<std::string>{"a@b.c", "a@b.c"}));

    // A scene going away takes the field without an end-edit to listeners that go with it.
    field.sceneObject().SetActive(true);
    Click(At(0, 0));
    // Without focus here the count below would stay at 2 for the wrong reason.
    ASSERT_TRUE(field.isFocused());
    DestroyImmediate(field.sceneObject());
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(events().selectedObject(), nullptr);
}

TEST_F(InputFieldTest, PasswordsShowAsterisksAndLimitsHold) {
    field.contentType = InputField::ContentType::Password;
    field.characterLimit = 5;
    Click(At(0, 0));
    Type("sekret!");
    EXPECT_EQ(field.text(), "sekre");
    EXPECT_EQ(field.textComponent->text, "*****");
    // SetText is cut by the same limit as typing. The five characters kept take 8 bytes, since ż,
    // ó and ł have two each; a cut after 5 bytes would split the ó.
    field.SetText("zażółć gęślą");
    EXPECT_EQ(field.text(), "zażół") << "the limit counts characters";

    // The field still has focus and the limit of 5. The letter is dropped and a minus counts only
    // at the start, so four characters of "-1a2-3" remain.
    field.contentType = InputField::ContentType::IntegerNumber;
    field.SetText("");
    Type("-1a2-3");
    EXPECT_EQ(field.text(), "-123");
}

TEST_F(InputFieldTest, TheCaretBlinksAtTheInsertionPoint) {
    field.caretBlinkRate = 1;  // on for half a second, off for half a second
    Click(At(0, 0));
    Type("abc");
    Type("", {UiKey::Left});
    Text& label = *field.textComponent;
    Transform* caretObject = label.transform().Find("Caret");
    ASSERT_NE(caretObject, nullptr);
    auto* caret = caretObject->sceneObject().GetComponent<Image>();
    EXPECT_TRUE(caret->enabled());
    // Between 'b' and 'c', and as tall as the line.
    auto corners = caret->rectTransform().GetWorldCorners();
    float middle = (corners[0].x + corners[2].x) * 0.5f;
    // Left took the caret from 3 to 2. The layout gives positions in the label's own space, hence
    // TransformPoint before comparing with world corners.
    Vector2 between = label.layout().CaretPosition(2);
    Vector3 expected = label.transform().TransformPoint(Vector3(between.x, between.y, 0));
    EXPECT_NEAR(middle, expected.x, 1e-3f);
    EXPECT_GT(corners[1].y - corners[0].y, label.fontSize * 0.9f);

    // At 60 frames a second the caret is off from frame 30 to 60 and on from 60 to 90. The checks
    // at 40 and 70 frames lie ten frames past an edge.
    engine.StepFrames(40);  // 2/3 s later
    EXPECT_FALSE(caret->enabled());
    engine.StepFrames(30);
    EXPECT_TRUE(caret->enabled());
    Type("", {UiKey::Return});
    // Frame 70 is still in the on half, so it is the lost focus that hides the caret, not the
    // blink.
    EXPECT_FALSE(caret->enabled());
}

TEST_F(InputFieldTest, PressingPutsTheCaretThereAndLongTextScrolls) {
    Click(At(0, 0));
    Type("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww");  // far wider than the field
    const std::string shown = field.textComponent->text;
    EXPECT_LT(shown.size(), field.text().size()) << "only the part around the caret shows";
    EXPECT_LE(field.textComponent->preferredWidth(), field.textComponent->rectTransform().rect().width + 1e-3f);
    Type("", {UiKey::Home});
    EXPECT_EQ(field.textComponent->text.substr(0, 3), "www");
    EXPECT_EQ(field.caretPosition(), 0);

    field.SetText("ab");
    // End puts the caret at 2 first, so the press really has to move it to reach 1.
    Type("", {UiKey::End});
    // A press just right of 'a' puts the caret after it.
    const Text& label = *field.textComponent;
    Vector2 afterA = label.layout().CaretPosition(1);
    Vector3 screen = label.transform().TransformPoint(Vector3(afterA.x + 1, afterA.y, 0));
    Click({screen.x, screen.y});
    EXPECT_EQ(field.caretPosition(), 1);
}

TEST(UiInputAdapterTest, MouseTouchesAndKeysBecomeTheFrame) {
    UiInputAdapter::Mouse mouse{{10, 20}, true, true, false};
    std::vector<UiInputAdapter::Touch> touches = {{3, {1, 2}, UiInputAdapter::TouchPhase::Began},
                                                  {4, {5, 6}, UiInputAdapter::TouchPhase::Ended},
                                                  {5, {7, 8}, UiInputAdapter::TouchPhase::Cancelled}};
    // The 'a' yields no UiKey: letters arrive through the typed text, and only editing keys are
    // passed on.
    std::vector<int> keys = {'a', SDLK_BACKSPACE, SDLK_KP_ENTER};
    UiInputFrame frame = UiInputAdapter::MakeFrame(mouse, touches, "ą", keys);
    ASSERT_EQ(frame.pointers.size(), 4u);
    EXPECT_EQ(frame.pointers[0].id, UiPointerState::mouseId);
    EXPECT_FALSE(frame.pointers[0].isTouch);
    EXPECT_TRUE(frame.pointers[0].pressed && frame.pointers[0].held);
    EXPECT_TRUE(frame.pointers[1].isTouch && frame.pointers[1].pressed && frame.pointers[1].held);
    EXPECT_TRUE(frame.pointers[2].released && !frame.pointers[2].held);
    EXPECT_TRUE(frame.pointers[3].cancelled && !frame.pointers[3].released);
    EXPECT_EQ(frame.keyboard.typedText, "ą");
    EXPECT_EQ(frame.keyboard.keysPressed, (std::vector<UiKey>{UiKey::Backspace, UiKey::KeypadEnter}));
}
