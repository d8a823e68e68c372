#include "pos/rooms_tab.h"

namespace duvarin::ui {

RoomsTab::RoomsTab(const PageContext& ctx, QWidget* parent) : PageWidget(ctx, "roomsTab", parent) {}

}  // namespace duvarin::ui
