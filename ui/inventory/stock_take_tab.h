#pragma once
// The Stock-take tab: counted quantities against the system's stock.
#include "core/inventory/stock_take_view.h"
#include "ui/widgets/page_widget.h"

class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class StockTakeModel;

class StockTakeTab : public ViewWidget<StockTakeView> {
  public:
    StockTakeTab(const PageContext& ctx, QWidget* parent);

    // Sets stock to the typed counts after a question, then rebuilds the page.
    void apply();
    // Whether counts have been typed and not yet applied: such a sheet is never rebuilt.
    bool has_counts() const;

  protected:
    StockTakeView load() override;
    void show_view(const StockTakeView& view) override;

  private:
    // Enter in the code entry: to the Counted cell of the product with that code.
    void go_to_code();

    StockTakeModel* model_ = nullptr;
    QLineEdit* scan_ = nullptr;
    QTreeView* list_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace duvarin::ui
