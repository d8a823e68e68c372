/*
 * Declares the tab that pairs an adjustment form with the movement list; load() supplies the data,
 * show_view() builds the widgets, and the two public actions work on them.
 */
#pragma once
// The Stock Movements tab: the log of stock changes and manual adjustments.
#include "core/inventory/movements.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class StockMovementsTab : public ViewWidget<MovementsView> {
  public:
    StockMovementsTab(const PageContext& ctx, QWidget* parent);

    void apply_adjustment();
    void export_movements();

  protected:
    MovementsView load() override;
    void show_view(const MovementsView& view) override;

  private:
    // These pointers are null until show_view() has run, so neither action may be called before
    // that.
    QComboBox *product_ = nullptr, *type_ = nullptr;
    QLineEdit *qty_ = nullptr, *notes_ = nullptr;
    QPushButton *apply_ = nullptr, *export_ = nullptr;
    TableModel<MovementLine>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
