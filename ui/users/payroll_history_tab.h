/*
 * Shows the saved payroll records and deletes them a whole period at a time. The widget pointers
 * are set in show_view(), again at each reload, so none may be kept across one.
 */
#pragma once
// Payroll, History: the saved payroll runs.
#include "core/tax/payroll_views.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class PayrollHistoryTab : public ViewWidget<PayrollHistoryView> {
  public:
    PayrollHistoryTab(const PageContext& ctx, QWidget* parent);

    void delete_period();

  protected:
    PayrollHistoryView load() override;
    void show_view(const PayrollHistoryView& view) override;

  private:
    QLineEdit* period_ = nullptr;
    QPushButton* delete_ = nullptr;
    TableModel<PayrollRecord>* model_ = nullptr;
};

}  // namespace duvarin::ui
