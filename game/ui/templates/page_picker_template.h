#pragma once
// The page picker under a paged grid: round arrow buttons on both sides of the page label.

namespace engine {
class Transform;
}
namespace Common::Pagination {
class PagePicker;
}

namespace UiTemplates {

Common::Pagination::PagePicker& BuildPagePicker(engine::Transform& parent, float width);

}  // namespace UiTemplates
