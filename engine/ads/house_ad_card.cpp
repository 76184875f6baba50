/*
 * Builds the ad card on a canvas of its own and runs it by real time. Show creates the widgets and
 * then the component, which notes its start in Awake; each Update works out the countdown and the
 * button's state afresh from that start. Close and Dismiss share closed_, so the card is ended
 * once, and only Close reports.
 */
#include "engine/ads/house_ad_card.h"

#include <cmath>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr Color dim{0.01f, 0.04f, 0.08f, 0.94f};
constexpr Vector2 panelSize{1180, 720};
constexpr Vector2 pictureSize{400, 400};

Text& AddText(Transform& parent, std::string text, float size, Vector2 box, Vector2 position, TextAnchor alignment) {
    Text& label = DefaultControls::CreateText(parent, std::move(text), size, box);
    label.alignment = alignment;
    label.rectTransform().SetAnchoredPosition(position);
    return label;
}

}  // namespace

HouseAdCard& HouseAdCard::Show(const Content& content, Timing timing, std::function<void(bool)> onClosed) {
    Canvas& canvas = DefaultControls::CreateCanvas("HouseAd");
    canvas.sortingOrder = sortingOrder;
    KeepOnSceneLoad(canvas.sceneObject());
    Transform& root = canvas.transform();

    Image& shade = DefaultControls::CreateImage(root, "Shade", dim);
    shade.rectTransform().StretchToParent();
    Image& panel = DefaultControls::CreatePanel(root, panelSize);
    Transform& card = panel.transform();

    const bool hasPicture = content.picture != nullptr;
    if (hasPicture) {
        Image& picture = DefaultControls::CreateImage(card, "Picture", Color::white, pictureSize);
        picture.texture = content.picture;
        picture.raycastTarget = false;
        picture.rectTransform().SetAnchoredPosition({-330, 40});
    }
    // Without a picture the text widens to 1000 and is centred, instead of leaving the picture's
    // place empty.
    const float textX = hasPicture ? 220.0f : 0.0f;
    const float textWidth = hasPicture ? 640.0f : 1000.0f;
    const TextAnchor textAlignment = hasPicture ? TextAnchor::UpperLeft : TextAnchor::UpperCenter;
    AddText(card, content.title, 64, {textWidth, 90}, {textX, 200}, textAlignment);
    AddText(card, content.text, 38, {textWidth, 260}, {textX, 10}, textAlignment);

    Text& countdown = AddText(card, "", 32, {700, 50}, {-200, -300}, TextAnchor::MiddleLeft);
    Button& close = DefaultControls::CreateButton(card, "Close", {300, 84});
    close.GetComponent<RectTransform>()->SetAnchoredPosition({400, -290});
    close.sceneObject().name = "CloseButton";
    countdown.sceneObject().name = "Countdown";

    HouseAdCard& self = canvas.sceneObject().AddComponent<HouseAdCard>();
    self.timing = timing;
    self.onClosed = std::move(onClosed);
    self.closeButton = &close;
    self.countdown = &countdown;
    close.onClick.AddListener(Ref<HouseAdCard>(self), &HouseAdCard::Close);
    // Needs the timing, button and label set above; called here so that the countdown is filled in
    // before the first Update.
    self.Refresh();
    return self;
}

void HouseAdCard::Awake() { shownAt_ = Time::realtimeSinceStartup; }

void HouseAdCard::Update() { Refresh(); }

// shownAt_ is a double, so the subtraction keeps its precision after a long run; only the small
// difference becomes a float.
float HouseAdCard::secondsShown() const { return static_cast<float>(Time::realtimeSinceStartup - shownAt_); }

void HouseAdCard::Refresh() {
    const float shown = secondsShown();
    if (closeButton) closeButton->SetInteractable(closable());
    if (!countdown) return;
    // Rounds up, so 0.2 s into a 5 s wait it says 5, and the last second says 1, not 0.
    const auto secondsLeft = [shown](float until) { return std::to_string(static_cast<int>(std::ceil(until - shown))); };
    // A rewarded card counts to its reward even if the button works earlier: with 5 s and 15 s, a
    // card shown for 6 s can be closed and still reads "Reward in 9 s".
    if (timing.watchedAfter > 0)
        countdown->text = watched() ? "Reward earned" : "Reward in " + secondsLeft(timing.watchedAfter) + " s";
    else
        countdown->text = closable() ? "" : "Close in " + secondsLeft(timing.closableAfter) + " s";
}

void HouseAdCard::Close() {
    if (!closable() || closed_) return;
    closed_ = true;
    const bool wasWatched = watched();
    // The callback moves to a local and the result is taken beforehand, so the report needs no
    // member once Destroy has been called.
    std::function<void(bool)> report = std::move(onClosed);
    onClosed = nullptr;
    Destroy(sceneObject());
    if (report) report(wasWatched);
}

void HouseAdCard::Dismiss() {
    // Dropped so that an owner going away is not called back; the slot in HouseAds relies on this
    // in its destructor.
    onClosed = nullptr;
    if (closed_) return;
    closed_ = true;
    Destroy(sceneObject());
}

}  // namespace engine
