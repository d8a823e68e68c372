/*
 * Declares a page panel that keeps a table model of float accounts, the list that shows it and two
 * buttons, all null until set, with public methods to rename or remove the selected account.
 */
#pragma once
// The agency page's float balances, with rename and remove.
#include "core/agency/float_page.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QPushButton;
class QTreeView;

namespace duvarin::ui {

class FloatBalancesPanel : public PageWidget {
  public:
    FloatBalancesPanel(const PageContext& ctx, const FloatPageView& view, QWidget* parent);

    void rename_selected();
    void remove_selected();

  private:
    const FloatAccount* picked();

    TableModel<FloatAccount>* balances_ = nullptr;
    QTreeView* balances_list_ = nullptr;
    QPushButton *rename_ = nullptr, *remove_ = nullptr;
};

}  // namespace duvarin::ui
