/*
 * Keeps the chosen index within the options and builds the opened list afresh each time. A click
 * runs `Show`, which creates a blocker and a list as children of the root canvas; their buttons
 * call back into `Hide` or `Choose`. `Choose` closes the list and passes the index to `Set`, which
 * updates the caption and raises the event on a change. The list is a snapshot: options changed
 * while it is open appear at the next opening.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"

namespace engine {

bool Dropdown::isExpanded() const { return static_cast<bool>(list_); }
SceneObject* Dropdown::list() const { return list_.get(); }

void Dropdown::Set(int value, bool notify) {
    int count = static_cast<int>(options.size());
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is separate because
    // `std::clamp` needs its upper bound not to be below the lower one.
    value = count == 0 ? 0 : std::clamp(value, 0, count - 1);
    if (value == value_) {
        // The option's text may have changed even though the index has not, so the caption is
        // refreshed, but no event is raised.
        RefreshShownValue();
        return;
    }
    // Stored before the event, so listeners reading `value()` get the new index.
    value_ = value;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value_)].text : "";
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to the first index without raising `onValueChanged`.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    if (isExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

// The list and the blocker are children of the canvas, not of this object, so they would outlive
// it otherwise.
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable() || options.empty()) return;
    Canvas* canvas = RectTransformUtility::RootCanvas(sceneObject());
    auto* self = GetComponent<RectTransform>();
    if (!canvas || !self) return;
    Transform& canvasTransform = canvas->transform();
    const Rect canvasRect = canvas->rectTransform().rect();

    // The control's corners in the canvas's own space.
    auto corners = self->GetWorldCorners();
    // Canvas space lets the control's edges be compared with the canvas rectangle whatever parents
    // lie between them.
    for (auto& c : corners) c = canvasTransform.InverseTransformPoint(c);
    const float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
    const float bottom = std::min(corners[0].y, corners[1].y), top = std::max(corners[0].y, corners[1].y);
    const float itemHeight = style.itemHeight > 0 ? style.itemHeight : top - bottom;
    const int count = static_cast<int>(options.size());
    const float listHeight = itemHeight * count + 2 * style.padding;
    // Three items of 70 with padding 4 need 218. With the control from -500 to -430 on a canvas
    // reaching down to -540, the list would end at -718, so its top moves to -430 + 218 = -212,
    // capped at the canvas's top edge.
    float listTop = bottom;
    if (listTop - listHeight < canvasRect.yMin()) listTop = std::min(canvasRect.yMax(), top + listHeight);

    // The callbacks hold this reference, not a raw pointer, and check it before calling the
    // dropdown.
    Ref<Dropdown> me(this);
    // Created before the list, so the list is the later sibling and lies on top of it.
    SceneObject& blocker = SceneObject::Create("Dropdown Blocker", &canvasTransform);
    blocker.AddComponent<RectTransform>().StretchToParent();
    // Invisible, but gives the pointer something to hit across the whole canvas.
    blocker.AddComponent<Image>().color = Color(0, 0, 0, 0);
    blocker.AddComponent<Button>().onClick.AddListener([me] {
        if (Dropdown* d = me.get()) d->Hide();
    });
    blocker_ = &blocker;

    SceneObject& list = SceneObject::Create("Dropdown List", &canvasTransform);
    auto& listRect = list.AddComponent<RectTransform>();
    listRect.SetAnchors({0, 0}, {0, 0});
    listRect.SetPivot({0, 1});
    listRect.SetSizeDelta({right - left, listHeight});
    // Anchored to the canvas's bottom-left corner, so the position is measured from there: (-200,
    // -212) on a canvas starting at (-960, -540) becomes (760, 328).
    listRect.SetAnchoredPosition(Vector2(left, listTop) - canvasRect.min());
    auto& listImage = list.AddComponent<Image>();
    listImage.color = style.listColor;
    listImage.RoundCorners(style.cornerSprite, style.cornerRadius);
    list_ = &list;

    const Text* caption = captionText.get();
    for (int i = 0; i < count; ++i) {
        SceneObject& item = SceneObject::Create("Item " + std::to_string(i), &list.transform());
        auto& rt = item.AddComponent<RectTransform>();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({-2 * style.padding, itemHeight});
        // Items hang from the list's top edge: with padding 4 and height 70, item 2 starts at -144
        // and ends at -214, leaving 4 below it.
        rt.SetAnchoredPosition({0, -style.padding - itemHeight * i});
        auto& background = item.AddComponent<Image>();
        background.color = i == value_ ? style.selectedItemColor : style.itemColor;
        background.RoundCorners(style.cornerSprite, style.cornerRadius - style.padding);
        auto& button = item.AddComponent<Button>();
        button.targetGraphic = &background;
        button.onClick.AddListener([me, i] {
            if (Dropdown* d = me.get()) d->Choose(i);
        });

        SceneObject& label = SceneObject::Create("Label", &item.transform());
        auto& labelRect = label.AddComponent<RectTransform>();
        labelRect.StretchToParent();
        labelRect.SetOffsetMin({style.padding * 2, 0});
        auto& text = label.AddComponent<Text>();
        text.text = options[static_cast<std::size_t>(i)].text;
        text.alignment = TextAnchor::MiddleLeft;
        text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
        text.color = style.textColor;
        text.raycastTarget = false;
        if (caption) {
            text.fontSize = caption->fontSize;
            text.font = caption->font;
            text.fontStyle = caption->fontStyle;
        }
    }
}

void Dropdown::Hide() {
    // Hidden at once (no more hits or drawing), destroyed at the end of the frame: a click on
    // an item is still being delivered when it closes the list.
    for (Ref<SceneObject>* part : {&list_, &blocker_}) {
        if (SceneObject* o = part->get()) {
            o->SetActive(false);
            Destroy(*o);
        }
        part->reset();
    }
}

void Dropdown::Choose(int index) {
    // Closed before the value is set, so a listener finds the dropdown closed and may open it
    // again.
    Hide();
    SetValue(index);
}

}  // namespace engine
