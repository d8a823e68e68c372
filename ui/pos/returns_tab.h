#pragma once
// The Returns tab: a past sale found by its receipt number (scanned or typed) or picked
// from a day's sales, the quantities of its lines that come back, why, and how the money
// goes back; then the return in one operation and its credit note to print.
#include <optional>
#include <string>

#include "core/sales/returns_view.h"
#include "ui/pos/return_keys.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace duvarin::ui {

class ReturnLinesModel;

class ReturnsTab : public PageWidget {
  public:
    ReturnsTab(const PageContext& ctx, QWidget* parent);

    // Shows the sale whose receipt number is in the entry.
    void find_sale();
    // Shows the sale chosen in the day's list.
    void show_chosen_sale();
    // Takes the chosen quantities back, asking a manager first above the refund limit.
    void complete_return();
    // The print window with the credit note just made.
    void print_credit_note();
    // The print window with the credit note chosen in the day's returns, marked a reprint.
    void reprint_chosen();
    // Reads the day's sales and returns again.
    void load_day();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void act(ReturnAction action);
    void build_finder(QVBoxLayout* v, QWidget* column);
    void build_sale_box(QVBoxLayout* v, QWidget* column);
    void build_done_box(QVBoxLayout* v, QWidget* column);
    void build_day_lists(QVBoxLayout* v, QWidget* column);
    void show_sale(const ReturnableSale& sale);
    void clear_sale();
    void take_back();
    void refresh_figures();
    std::string refund_choice() const;
    std::string currency() const;

    std::optional<ReturnableSale> sale_;
    std::string currency_;
    std::optional<double> limit_;
    std::string last_note_;  // the credit note just made
    bool busy_ = false;

    QLineEdit* entry_ = nullptr;
    QLabel* notice_ = nullptr;
    QLineEdit* day_ = nullptr;

    QFrame* sale_box_ = nullptr;
    QLabel* sale_title_ = nullptr;
    QLabel* sale_facts_ = nullptr;
    ReturnLinesModel* lines_model_ = nullptr;
    QTreeView* lines_ = nullptr;
    QComboBox* reason_ = nullptr;
    QLineEdit* note_ = nullptr;
    QComboBox* refund_to_ = nullptr;
    QLabel* figures_ = nullptr;
    QLabel* limit_note_ = nullptr;
    QPushButton* complete_ = nullptr;

    QFrame* done_box_ = nullptr;
    QLabel* done_line_ = nullptr;
    QPlainTextEdit* note_text_ = nullptr;
    QPushButton* print_ = nullptr;

    QLabel* sales_heading_ = nullptr;
    QLabel* returns_heading_ = nullptr;
    TableModel<DaySale>* sales_model_ = nullptr;
    QTreeView* sales_list_ = nullptr;
    TableModel<DayReturn>* returns_model_ = nullptr;
    QTreeView* returns_list_ = nullptr;
};

}  // namespace duvarin::ui
