/*
 * Lists the saved payroll records and deletes them by period. The constructor's reload() reads the
 * records through load() and builds the page from them in show_view(), so every widget here is new
 * after each reload. A saved run brings a plain reload() from outside, while a deletion asks for
 * the whole page to be refreshed.
 */
#include "ui/users/payroll_history_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/store/text.h"
#include "ui/users/users_rules.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"

namespace duvarin::ui {

namespace {

// Makes one money column from a pointer to a PayrollRecord field. The cell shows formatted text,
// but the sort key is the bare number: sorted as text, 1000 would come before 200.
TableColumn<PayrollRecord> amount(const QString& heading, double PayrollRecord::*field,
                                  int width) {
    return {heading, [field](const PayrollRecord& r) { return qs(payroll_amount(r.*field)); },
            [field](const PayrollRecord& r) -> SortKey { return r.*field; }, width};
}
}  // namespace

PayrollHistoryTab::PayrollHistoryTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "payrollHistoryTab", parent) {
    // Called here and not in a base constructor, because virtual calls reach this class's load()
    // and show_view() only once its own constructor runs.
    reload();  // filled again after every saved run
}

PayrollHistoryView PayrollHistoryTab::load() {
    return load_payroll_history_view();
}

void PayrollHistoryTab::show_view(const PayrollHistoryView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    model_ = new TableModel<PayrollRecord>(
        {{"Period", [](const PayrollRecord& r) { return qs(r.period); }, {}, 90},
         {"Employee", [](const PayrollRecord& r) { return qs(r.employee_name); }, {}, 170},
         amount("Gross", &PayrollRecord::gross, 100), amount("PAYE", &PayrollRecord::paye, 90),
         amount("NSSF (emp)", &PayrollRecord::nssf_employee, 125),
         amount("LST", &PayrollRecord::lst, 80), amount("Net", &PayrollRecord::net, 100)},
        column);
    QTreeView* list = table_view(column, model_, 12);
    list->setObjectName("payrollHistoryList");
    model_->set_rows(view.records);
    // One flag for each of the seven columns, in their order, with only Employee set. A column
    // added above needs its flag here too.
    fit_list(list, {false, true, false, false, false, false, false});

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    bar->addWidget(new QLabel("Delete a saved period:", column));
    period_ = new QLineEdit(column);
    period_->setObjectName("payrollDeletePeriodEntry");
    period_->setMaximumWidth(110);
    bar->addWidget(period_);
    delete_ = push_button(column, bar, "Delete period", "payrollDeletePeriodButton");
    connect(delete_, &QPushButton::clicked, this, [this] { delete_period(); });
    bar->addStretch(1);
    v->addStretch(1);
}

// The period is matched as text, with only the blanks around it removed. A blank entry does
// nothing, so an empty period never reaches the delete. The question names the period because all
// of its records go at once, not a selected row.
void PayrollHistoryTab::delete_period() {
    const std::string period = trimmed(period_->text().toStdString());
    if (period.empty()) return;
    WhileBusy busy(delete_);
    if (!dialogs().ask_yes_no(this, qs("Delete all payroll records for " + period + "?"))) return;
    if (!guarded(this, [&] { delete_payroll_period(period); })) return;
    // The whole page is built again: it opens on its first tab, the history changed.
    if (ctx_.refresh) ctx_.refresh();
}

}  // namespace duvarin::ui
