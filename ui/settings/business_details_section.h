#pragma once
// Settings: the business details and the receipt.
#include <array>

#include "core/maintenance/printers.h"
#include "core/store/business_settings.h"
#include "ui/widgets/page_widget.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace duvarin::ui {

struct BusinessDetailsView {
    BusinessSettings settings;
    PrinterList printers;
};

class BusinessDetailsSection : public ViewWidget<BusinessDetailsView> {
  public:
    BusinessDetailsSection(const PageContext& ctx, QWidget* parent);

  private:
    BusinessDetailsView load() override;
    void show_view(const BusinessDetailsView& view) override;
    void save();

    // One control per key of BUSINESS_SETTING_KEYS: an entry, or a combo box.
    std::array<QWidget*, BUSINESS_SETTING_KEYS.size()> fields_{};
    QPushButton* save_ = nullptr;
};

}  // namespace duvarin::ui
