#pragma once
// The Pharmacy tab: medicine lots, receiving stock and the controlled register, as tabs.
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class PharmacyTab : public PageWidget {
  public:
    PharmacyTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
