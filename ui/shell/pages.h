#pragma once
// The pages the sidebar opens, and the one place that builds each of them.
class QString;
class QWidget;

namespace duvarin::ui {

class App;

enum class Page { Agency, Dashboard, PointOfSale, Inventory, Users, Settings };

// The sidebar caption, as "📊  Dashboard".
QString page_caption(Page page);

// Builds the page into `area`, an empty widget with a vertical layout.
void build_page(App& app, Page page, QWidget* area);

}  // namespace duvarin::ui
