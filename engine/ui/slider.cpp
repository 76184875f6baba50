/*
 * Maps pointer positions to a value and the value to anchors. A press or drag becomes a fraction
 * of the slide area, then a value in the range, and Set stores it, moves the fill and handle and
 * tells listeners. Code that sets the value joins the same path at Set, so clamping and change
 * detection are shared.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Sorting the bounds lets minValue_ be larger than maxValue_, which makes the value fall as
    // the fraction grows.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // Needed even when Set returns early: with value 5 in 0..10, moving the minimum to -10 keeps
    // the value but shifts its fraction from 0.5 to 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    float v = ClampValue(value);
    // An unchanged value stops here, so listeners hear only real changes and may set the same
    // value again without looping.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction and would divide by zero.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(value))); }

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 min = fill->anchorMin(), max = fill->anchorMax();
        if (reversed()) {
            // Only the slide axis is changed; the other keeps its anchors. At fraction 0.3 a
            // reversed fill spans 0.7 to 1 and its handle sits at 0.7.
            min[a] = 1 - n;
            max[a] = 1;
        } else {
            min[a] = 0;
            max[a] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        min[a] = max[a] = reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::SlideArea() const {
    if (RectTransform* handle = handleRect.get())
        if (RectTransform* parent = handle->parentRect()) return parent;
    if (RectTransform* fill = fillRect.get())
        if (RectTransform* parent = fill->parentRect()) return parent;
    return GetComponent<RectTransform>();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    // The value follows the pointer from its first movement.
    eventData.useDragThreshold = false;
    // With no offset, a press beside the handle brings it to the pointer; a press on the handle
    // returns below without changing the value.
    gripOffset_ = Vector2::zero;
    RectTransform* handle = handleRect.get();
    Vector2 local;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position) &&
        RectTransformUtility::ScreenPointToLocalPoint(*handle, eventData.position, local)) {
        // Keep the grip: the offset from the handle's centre.
        gripOffset_ = local - handle->rect().center();
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = SlideArea();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPoint(*area, eventData.position, local)) return;
    Rect r = area->rect();
    const int a = axis();
    const float length = r.size()[a];
    if (length <= 0) return;
    // With an area from -100 to 100, a pointer at 20 and a grip of 5, this is (20 - 5 + 100) / 200
    // = 0.575, or 0.425 when reversed. Positions past either end clamp to it.
    float n = Mathf::Clamp01((local[a] - gripOffset_[a] - r.min()[a]) / length);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

}  // namespace engine
