#pragma once
// Pharmacy, Controlled Register: prescription-only and controlled medicines dispensed.
#include <vector>

#include "core/inventory/lots.h"
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class ControlledRegisterTab : public ViewWidget<std::vector<RegisterLine>> {
  public:
    ControlledRegisterTab(const PageContext& ctx, QWidget* parent);

  protected:
    std::vector<RegisterLine> load() override;
    void show_view(const std::vector<RegisterLine>& lines) override;
};

}  // namespace duvarin::ui
