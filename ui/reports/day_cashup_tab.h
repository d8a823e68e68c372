#pragma once
// The Day / Cash-up tab: the day's Z report, the cash-up against expected cash, and the
// void of a sale with a reason and a manager's approval.
#include <QString>

#include "core/reports/day_view.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace duvarin::ui {

class DayCashupTab : public ViewWidget<DayView> {
  public:
    DayCashupTab(const PageContext& ctx, QWidget* parent);

    // Shows the day the date field holds.
    void show_day();
    void record_cashup();
    void void_selected();

  protected:
    DayView load() override;
    void show_view(const DayView& view) override;

  private:
    void add_zreport(QVBoxLayout* column, const DayView& view);
    void add_cashup(QVBoxLayout* column);
    void add_voids(QVBoxLayout* column, const DayView& view);

    std::string day_;          // the day read next
    std::string shown_day_;    // the day on screen, which a cash-up counts
    std::string currency_;
    QLineEdit *date_ = nullptr, *float_ = nullptr, *counted_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton *record_ = nullptr, *void_ = nullptr;
    TableModel<VoidableSale>* sales_ = nullptr;
    QTreeView* sales_list_ = nullptr;
};

}  // namespace duvarin::ui
