#pragma once
// The middle of the Taxes tab: the period shown, the four tiles, the tax list with its note
// line and buttons, and the figures text. Read off the screen's thread: an all-time
// workbook over years of sales never holds the window.
#include <functional>
#include <optional>

#include "core/tax/tax_workbook.h"
#include "ui/widgets/later_view.h"
#include "ui/widgets/table_model.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class TaxWorkbookArea : public LaterViewWidget<TaxWorkbook> {
  public:
    // `shown` runs each time a workbook is shown (the tab sets its profile boxes from it).
    TaxWorkbookArea(const PageContext& ctx, QWidget* parent,
                    std::function<void(const TaxWorkbook&)> shown);

    // The period of the next read, without reading it yet.
    void set_period(const std::string& start, const std::string& end);
    // Reads the period set again ("Working…" until it arrives), keeping the space it had.
    void recompute();

    // The buttons' actions.
    void edit_selected();
    void delete_selected();
    void load_uganda_defaults();

  protected:
    std::function<TaxWorkbook()> reader() override;
    void show_view(const TaxWorkbook& view) override;
    void show_failure_here(std::exception_ptr failure) override;

  private:
    std::string acting() const;  // who is signed in, for the audit entries
    const TaxWorkbookRow* picked() const;
    void show_note();

    std::string start_, end_;
    std::function<void(const TaxWorkbook&)> shown_;
    TableModel<TaxWorkbookRow>* model_ = nullptr;
    QTreeView* list_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton *edit_ = nullptr, *delete_ = nullptr, *defaults_ = nullptr;
};

}  // namespace duvarin::ui
