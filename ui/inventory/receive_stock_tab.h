#pragma once
// Pharmacy, Receive Stock: a new lot with its batch number, expiry and cost.
#include "core/inventory/lots.h"
#include "ui/widgets/page_widget.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class ReceiveStockTab : public ViewWidget<ReceiveView> {
  public:
    ReceiveStockTab(const PageContext& ctx, QWidget* parent);

    void receive();

  protected:
    ReceiveView load() override;
    void show_view(const ReceiveView& view) override;

  private:
    QComboBox* product_ = nullptr;
    QLineEdit *batch_ = nullptr, *expiry_ = nullptr, *qty_ = nullptr, *cost_ = nullptr;
    QPushButton* receive_ = nullptr;
};

}  // namespace duvarin::ui
