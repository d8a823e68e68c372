#pragma once
// The pages the sidebar opens: one table of their ids, sidebar captions, the roles and
// business features that see them, and how each is built.
#include <optional>
#include <vector>

#include "core/store/role.h"
#include "ui/widgets/page_context.h"
#include "ui/widgets/tab_entry.h"

class QString;
class QWidget;

namespace duvarin::ui {

// Who looks: the signed-in role (none for an unknown one) and whether the business is an
// agent's.
struct PageViewer {
    std::optional<Role> role;
    bool agency_business = false;
};
using PageEntry = TabEntry<Page, PageViewer, PageContext>;
const PageEntry& page_entry(Page page);

// The pages this viewer may open, in the sidebar's order.
std::vector<Page> visible_pages(const PageViewer& viewer);

// The sidebar caption, as "📊  Dashboard".
QString page_caption(Page page);

// Builds the page into `area`, an empty widget with a vertical layout.
void build_page(const PageContext& ctx, Page page, QWidget* area);

}  // namespace duvarin::ui
