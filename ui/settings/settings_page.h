#pragma once
// The settings page: one long scrollable page of sections.
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class SettingsPage : public PageWidget {
  public:
    SettingsPage(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
