#include "settings/shop_network_section.h"

namespace duvarin::ui {

ShopNetworkSection::ShopNetworkSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "shopNetworkSection", parent) {}

}  // namespace duvarin::ui
