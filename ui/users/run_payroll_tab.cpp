/*
 * Computes payslips for the staff and saves them as a run under a period. A preview is a reload:
 * preview() copies the entries into members, load() reads the LST from there, and show_view()
 * builds new entries holding the same texts. Saving reads the entries directly and then calls
 * on_saved, so that other tabs can follow.
 */
#include "ui/users/run_payroll_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/store/text.h"
#include "ui/users/users_rules.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"

namespace duvarin::ui {

namespace {

// Makes one money column from a pointer to a field of the line's slip: formatted text for the
// cell, the number itself for sorting.
TableColumn<PayrollLine> amount(const QString& heading, double Payslip::*field, int width) {
    return {heading, [field](const PayrollLine& l) { return qs(payroll_amount(l.slip.*field)); },
            [field](const PayrollLine& l) -> SortKey { return l.slip.*field; }, width};
}
}  // namespace

RunPayrollTab::RunPayrollTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "runPayrollTab", parent) {
    // Relies on the initial values of the members: an LST of "0" and no typed period.
    reload();  // the preview runs once when the tab is built
}

// Takes the LST from lst_ and not from the entry, which does not exist yet on the first call.
PayrollRunView RunPayrollTab::load() {
    return load_payroll_run_view(read_lst(lst_.toStdString()));
}

void RunPayrollTab::show_view(const PayrollRunView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    bar->addWidget(new QLabel("Pay period", column));
    // The flag decides, not whether the text is empty: a period blanked before a preview stays
    // blank, while before the first preview the view's month is shown.
    period_entry_ = new QLineEdit(period_typed_ ? period_ : qs(view.month), column);
    period_entry_->setObjectName("payrollPeriodEntry");
    period_entry_->setMaximumWidth(110);
    bar->addWidget(period_entry_);
    bar->addSpacing(12);
    bar->addWidget(new QLabel("LST per employee", column));
    lst_entry_ = new QLineEdit(lst_, column);
    lst_entry_->setObjectName("payrollLstEntry");
    lst_entry_->setMaximumWidth(110);
    bar->addWidget(lst_entry_);
    bar->addStretch(1);
    // The buttons on a row of their own: beside the entries they are wider than a small
    // window.
    bar = new QHBoxLayout;
    v->addLayout(bar);
    connect(push_button(column, bar, "Preview", "payrollPreviewButton"), &QPushButton::clicked,
            this, [this] { preview(); });
    save_ = push_button(column, bar, "💾  Save payroll run", "payrollSaveButton", true);
    connect(save_, &QPushButton::clicked, this, [this] { save_run(); });
    bar->addStretch(1);

    model_ = new TableModel<PayrollLine>(
        {{"Employee", [](const PayrollLine& l) { return qs(l.employee_name); }, {}, 170},
         amount("Gross", &Payslip::gross, 100), amount("PAYE", &Payslip::paye, 90),
         amount("NSSF (emp)", &Payslip::nssf_employee, 125), amount("LST", &Payslip::lst, 80),
         amount("Net pay", &Payslip::net, 100),
         amount("NSSF (employer)", &Payslip::nssf_employer, 115)},
        column);
    QTreeView* list = table_view(column, model_, 10);
    list->setObjectName("payrollPreviewList");
    model_->set_rows(view.lines);
    // Seven flags for the seven columns, in the same order; only Employee is set.
    fit_list(list, {true, false, false, false, false, false, false});

    auto* summary = new QLabel(qs(payroll_summary(view)), column);
    summary->setObjectName("payrollSummaryLabel");
    summary->setFont(ui_font(11, true));
    summary->setWordWrap(true);
    v->addWidget(summary);
    v->addStretch(1);
}

// The texts must be copied before reload(), since show_view() then replaces both entries.
// StaffPayrollTab also calls this after a staff change, and from then on the period counts as
// typed.
void RunPayrollTab::preview() {
    period_ = period_entry_->text();
    period_typed_ = true;
    lst_ = lst_entry_->text();
    reload();
}

// Saves what the entries hold now, which may differ from the last preview: an LST changed from 0
// to 5000 without a new preview is saved as 5000. A blank period does nothing.
void RunPayrollTab::save_run() {
    const std::string period = trimmed(period_entry_->text().toStdString());
    if (period.empty()) return;
    WhileBusy busy(save_);
    const std::string lst = lst_entry_->text().toStdString();
    if (!guarded_value(this, [&] { return save_payroll_run(period, read_lst(lst)); })) return;
    // Before the message, so the history is already up to date while the message is open.
    if (on_saved) on_saved();
    dialogs().info(this, qs("Payroll for " + period + " saved."));
}

}  // namespace duvarin::ui
