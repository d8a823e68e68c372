/*
 * Shows the employees with a form to add one and buttons to switch or delete the selected one.
 * Each write is followed by a reload, which builds the form and the list anew, and then by
 * on_changed for whoever depends on the staff. Adding lets the form come back empty; the other two
 * go through refill(), which carries the typed texts over to the new entries.
 */
#include "ui/users/staff_tab.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/store/money.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"

namespace duvarin::ui {

namespace {

// The caption shown above an entry and the object name given to it.
struct Field {
    const char* caption;
    const char* name;
};
// The order is binding: entries_ follows it, and save_employee() reads the texts by position, the
// salary being number 3. A row moved here must be moved there as well.
constexpr Field FIELDS[] = {
    {"Full name *", "staffNameEntry"},        {"Position", "staffPositionEntry"},
    {"Department", "staffDepartmentEntry"},   {"Gross monthly salary *", "staffSalaryEntry"},
    {"TIN", "staffTinEntry"},                 {"NSSF number", "staffNssfEntry"},
    {"Bank / MoMo details", "staffBankEntry"}};
}  // namespace

StaffTab::StaffTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "staffTab", parent) {
    reload();
}

StaffView StaffTab::load() {
    return load_staff_view();
}

void StaffTab::show_view(const StaffView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    WhiteBox form = white_box(column, "Add an employee", "staffForm");
    v->addWidget(form.box);
    // A reload comes through here again, and the pointers left from the previous form must not
    // stay in front of the new ones.
    entries_.clear();
    int i = 0;
    // Three fields a row, each caption above its field: four pairs side by side squeezed
    // the fields to a few letters on a small window.
    constexpr int kColumns = 3;
    for (const Field& f : FIELDS) {
        // Every line of fields takes two grid rows, captions above entries. Field 4 gives 4 / 3 *
        // 2 = 2 and 4 % 3 = 1: caption in row 2, entry in row 3, column 1. The division has to
        // come first, as it drops the remainder.
        const int row = i / kColumns * 2, col = i % kColumns;
        form.grid->addWidget(new QLabel(f.caption, form.box), row, col);
        auto* e = new QLineEdit(form.box);
        e->setObjectName(f.name);
        form.grid->addWidget(e, row + 1, col);
        entries_.push_back(e);
        ++i;
    }
    for (int col = 0; col < kColumns; ++col) form.grid->setColumnStretch(col, 1);
    auto* buttons = new QHBoxLayout;
    // After the loop i is the number of fields, so the button takes the next free place on the
    // entry row: with seven fields row 7 / 3 * 2 + 1 = 5, column 1, beside the bank details.
    form.grid->addLayout(buttons, i / kColumns * 2 + 1, i % kColumns);
    save_ = push_button(form.box, buttons, "➕  Save employee", "staffSaveButton", true);
    buttons->addStretch(1);
    connect(save_, &QPushButton::clicked, this, [this] { save_employee(); });

    // The currency is copied into the function, because the columns go on using it after the view
    // passed in is gone.
    auto money_of = [c = view.currency](double x) { return qs(money_in(c, x)); };
    // The salary is shown with its currency but sorted by the number; the other columns give no
    // sort key.
    model_ = new TableModel<Employee>(
        {{"Name", [](const Employee& e) { return qs(e.name); }, {}, 180},
         {"Position", [](const Employee& e) { return qs(e.position); }, {}, 140},
         {"Department", [](const Employee& e) { return qs(e.department); }, {}, 140},
         {"Gross salary", [=](const Employee& e) { return money_of(e.gross_salary); },
          [](const Employee& e) -> SortKey { return e.gross_salary; }, 130},
         {"Status",
          [](const Employee& e) { return QString(e.active ? "✅ Active" : "❌ Inactive"); }, {},
          110}},
        column);
    list_ = table_view(column, model_, 10);
    list_->setObjectName("staffList");
    model_->set_rows(view.employees);
    fit_list(list_, {true, true, true, false, false});

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    toggle_ = push_button(column, bar, "Toggle active/inactive", "staffToggleButton");
    delete_ = push_button(column, bar, "🗑  Delete", "staffDeleteButton");
    bar->addStretch(1);
    connect(toggle_, &QPushButton::clicked, this, [this] { toggle_selected(); });
    connect(delete_, &QPushButton::clicked, this, [this] { delete_selected(); });
    v->addStretch(1);
}

// The texts in the order of FIELDS, copied so that they outlive the entries they came from.
QStringList StaffTab::typed() const {
    QStringList out;
    for (QLineEdit* e : entries_) out << e->text();
    return out;
}

// The texts are taken first because reload() replaces the entries. If it fails, nothing is put
// back and on_changed is not called. value() gives an empty text for a missing position instead of
// failing.
void StaffTab::refill() {
    QStringList kept = typed();
    if (!reload()) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i]->setText(kept.value(static_cast<int>(i)));
    if (on_changed) on_changed();
}

// The salary goes on as typed text, so whether it is a valid amount is for add_employee to decide.
// A refusal leaves before the reload, which would empty the form.
void StaffTab::save_employee() {
    WhileBusy busy(save_);
    QStringList t = typed();
    auto text = [&](int i) { return t.value(i).toStdString(); };
    NewEmployee e{text(0), text(1), text(2), text(3), text(4), text(5), text(6)};
    if (!guarded_value(this, [&] { return add_employee(e); })) return;  // the form stays
    reload();  // every entry comes back empty with the list refreshed
    if (on_changed) on_changed();
}

void StaffTab::toggle_selected() {
    const Employee* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select an employee first.");
        return;
    }
    // Copied out of the row before anything is written: refill() replaces the list, and the row
    // pointer is not to be used after that.
    const std::int64_t id = picked->id;
    WhileBusy busy(toggle_);
    if (guarded(this, [&] { toggle_employee(id); })) refill();
}

void StaffTab::delete_selected() {
    const Employee* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select an employee first.");
        return;
    }
    // Copied before the question is shown, so the employee deleted is the one selected when the
    // button was pressed.
    const std::int64_t id = picked->id;
    WhileBusy busy(delete_);
    if (!dialogs().ask_yes_no(this, "Delete this employee?")) return;
    if (guarded(this, [&] { delete_employee(id); })) refill();
}

}  // namespace duvarin::ui
