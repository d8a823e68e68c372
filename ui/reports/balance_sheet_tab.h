#pragma once
// The Balance Sheet tab: the statement with its balance check, and the owner's
// fixed-asset, loan and capital ledgers with their entry lines and a list to remove a
// mistyped entry. The statement is read off the screen's thread (lifetime earnings run
// over every sale) and read again after each entry.
#include <string>
#include <vector>

#include "core/reports/balance_sheet_view.h"
#include "ui/widgets/later_view.h"
#include "ui/widgets/table_model.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace duvarin::ui {

class BalanceSheetTab : public LaterViewWidget<BalanceSheetView> {
  public:
    BalanceSheetTab(const PageContext& ctx, QWidget* parent);

    // Checks the entry line, asks to confirm what will be stored, stores it and reads the
    // statement again.
    void add_entry(Ledger ledger);
    void remove_selected();
    void export_statement();

  protected:
    std::function<BalanceSheetView()> reader() override;
    void show_view(const BalanceSheetView& view) override;

  private:
    // One entry line: its first field (a name, or the capital kind), amount and button.
    struct EntryLine {
        QLineEdit* name = nullptr;
        QComboBox* kind = nullptr;
        QLineEdit* amount = nullptr;
        QPushButton* add = nullptr;
    };
    void add_entry_lines(QVBoxLayout* column);
    void add_ledger_list(QVBoxLayout* column, const BalanceSheetView& view);
    EntryLine& line_of(Ledger ledger);

    std::string currency_;
    std::vector<StatementLine> statement_;  // as shown, for the export
    EntryLine fixed_, loan_, capital_;
    TableModel<LedgerLine>* ledger_ = nullptr;
    QTreeView* ledger_list_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace duvarin::ui
