#pragma once
// The Tables tab: open tables and bar tabs, each holding an order until it is settled.
#include "core/sales/tabs.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QTreeView;

namespace duvarin::ui {

class TablesTab : public ViewWidget<TablesView> {
  public:
    TablesTab(const PageContext& ctx, QWidget* parent);

    void new_table();
    void open_selected();
    void discard_selected();

  protected:
    TablesView load() override;
    void show_view(const TablesView& view) override;

  private:
    TableModel<TabRecord>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
