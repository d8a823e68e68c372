#pragma once
// The Sales Report tab: the sales of a range of days, voided ones marked, and the returns
// of those days as rows of their own, with reprint and export. A busy month is thousands
// of rows: read off the screen's thread.
#include <QPointer>

#include "ui/widgets/later_panel.h"
#include "core/reports/sales_list.h"
#include "ui/widgets/table_model.h"

class QLabel;
class QLineEdit;
class QTreeView;

namespace duvarin::ui {

class SalesReportTab : public PageWidget {
  public:
    SalesReportTab(const PageContext& ctx, QWidget* parent);

    // Lists the range the fields hold.
    void apply();
    void reprint_selected();
    void export_list();

  private:
    void show_list(QWidget* panel, QVBoxLayout* body, const SalesList& list);

    QLineEdit *from_ = nullptr, *to_ = nullptr;
    QLabel* total_ = nullptr;
    LaterPanel<SalesList>* panel_ = nullptr;
    // What the list shows and the dates it was read for: the export writes exactly that.
    SalesList shown_;
    std::string shown_from_, shown_to_;
    QPointer<QTreeView> list_;
    TableModel<SalesListRow>* model_ = nullptr;
};

}  // namespace duvarin::ui
