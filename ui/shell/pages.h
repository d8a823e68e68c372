#pragma once
// The pages the sidebar opens, and the one place that builds each of them.
#include "ui/widgets/page_context.h"

class QString;
class QWidget;

namespace duvarin::ui {

// The sidebar caption, as "📊  Dashboard".
QString page_caption(Page page);

// Builds the page into `area`, an empty widget with a vertical layout.
void build_page(const PageContext& ctx, Page page, QWidget* area);

}  // namespace duvarin::ui
