#pragma once
// The Debtors tab: credit sales still owing and the payments taken against them.
#include "core/sales/debtors.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QPushButton;
class QTreeView;

namespace duvarin::ui {

class DebtorsTab : public ViewWidget<DebtorsView> {
  public:
    DebtorsTab(const PageContext& ctx, QWidget* parent);

    void record_payment();
    void show_history();

  protected:
    DebtorsView load() override;
    void show_view(const DebtorsView& view) override;

  private:
    // The page's caption of this tab counts the open debts.
    void recount_caption(int open_debts);

    std::string currency_;
    TableModel<Debtor>* model_ = nullptr;
    QTreeView* list_ = nullptr;
    QPushButton* pay_ = nullptr;
};

}  // namespace duvarin::ui
