/*
 * Lists the newest audit entries that pass a filter by user, action and days, and exports the
 * matching entries to CSV under a far higher limit. filter_ is the state the steps share: load()
 * queries by it, show_view() rebuilds the fields and the list from it, and apply_filter() puts
 * what is typed into it before calling reload(). The export takes filter_ too, not the fields, and
 * reads its entries again off the screen's thread.
 */
#include "ui/reports/audit_log_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/reports/audit_log_rules.h"
#include "ui/widgets/background_work.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/date_range_bar.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

namespace {

// Each caption is the first choice of its box and also the mark for "no filter": chosen_or_all()
// turns it back into an empty string.
const QString ALL_USERS = "All users";
const QString ALL_ACTIONS = "All actions";

// The first item added to an empty box becomes current, so the box opens on `all` unless `chosen`
// is given. With items A and B and C chosen, it ends as all, A, B, C with C current.
QComboBox* choice(QWidget* parent, const char* name, const QString& all,
                  const std::vector<std::string>& items, const std::string& chosen) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItem(all);
    for (const std::string& i : items) c->addItem(qs(i));
    if (!chosen.empty()) {
        // A name filtered by stays chosen even when the list no longer holds it.
        if (c->findText(qs(chosen)) < 0) c->addItem(qs(chosen));
        c->setCurrentText(qs(chosen));
    }
    return c;
}

std::string chosen_or_all(const QComboBox* c, const QString& all) {
    return c->currentText() == all ? std::string() : c->currentText().toStdString();
}

// The list and the export both pass through here, so a CSV row has the same cells in the same
// order as a row on the screen.
std::vector<QStringList> cells_of(const Rows& entries) {
    std::vector<QStringList> rows;
    rows.reserve(entries.size());
    for (const Row& e : entries) {
        QStringList cells;
        for (const std::string& c : audit_cells(e)) cells << qs(c);
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace

AuditLogTab::AuditLogTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "auditLogTab", parent) {
    // The fields do not exist until show_view() has run, so this first read goes by the default
    // filter_ and not by typed().
    reload();  // one indexed read of the newest rows: quick enough while the page is built
}

AuditLogView AuditLogTab::load() {
    return audit_log_view(filter_, AUDIT_LOG_ROWS);
}

// The values stand in the order of the filter's members: user, action, first day, last day. The
// days are trimmed but not checked here; a refused one shows up as a failed reload() in
// apply_filter().
AuditFilter AuditLogTab::typed() const {
    return {chosen_or_all(user_, ALL_USERS), chosen_or_all(action_, ALL_ACTIONS),
            from_->text().trimmed().toStdString(), to_->text().trimmed().toStdString()};
}

void AuditLogTab::apply_filter() {
    // filter_ has to change before reload(), since load() reads it. On failure the old one comes
    // back, so it still describes the list on screen and an export writes that list's entries.
    const AuditFilter before = filter_;
    filter_ = typed();
    if (!reload()) filter_ = before;
}

void AuditLogTab::show_view(const AuditLogView& view) {
    QVBoxLayout* v = form_column(this, body());  // scrolls rather than cutting its foot off
    v->setContentsMargins(20, 12, 20, 10);
    QWidget* column = v->parentWidget();
    auto* title = new QLabel(
        "Audit trail — who changed money, stock, users and settings, and who approved it", column);
    title->setObjectName("auditHeading");
    title->setFont(ui_font(11, true));
    title->setWordWrap(true);
    v->addWidget(title);

    auto* choices = new QHBoxLayout;
    v->addLayout(choices);
    // The widgets are made anew for each view and the members pointed at them; their contents come
    // from filter_, so the choices survive the rebuild.
    user_ = choice(column, "auditUserCombo", ALL_USERS, view.users, filter_.user);
    action_ = choice(column, "auditActionCombo", ALL_ACTIONS, view.actions, filter_.action);
    choices->addWidget(new QLabel("User", column));
    choices->addWidget(user_);
    choices->addSpacing(10);
    choices->addWidget(new QLabel("Action", column));
    choices->addWidget(action_);
    choices->addStretch(1);

    DateRangeBar bar = date_range_bar(column, v,
                                      {.prefix = "audit",
                                       .start = {qs(filter_.from_day), qs(filter_.to_day)},
                                       .presets = {},
                                       .margins = {},
                                       .spacing = -1},
                                      [this] { apply_filter(); });
    from_ = bar.from;
    to_ = bar.to;
    from_->setPlaceholderText("YYYY-MM-DD");
    to_->setPlaceholderText("YYYY-MM-DD");
    export_ = push_button(column, bar.row, "⬇  Export (CSV)", "auditExportButton");
    bar.row->addStretch(1);
    connect(export_, &QPushButton::clicked, this, [this] { export_entries(); });

    // cell(i) makes the getter for column i, so the columns below must keep the order of
    // audit_cells(): 0 is the moment, 4 the approver.
    auto cell = [](int i) { return [i](const QStringList& row) { return row[i]; }; };
    auto* model = new TableModel<QStringList>({{"When", cell(0), {}, 150},
                                               {"User", cell(1), {}, 100},
                                               {"Action", cell(2), {}, 140},
                                               {"Details", cell(3), {}, 240},
                                               {"Approved by", cell(4), {}, 100}},
                                              column);
    model->set_rows(cells_of(view.entries));
    QTreeView* list = table_view(column, model, 8);  // and all the room there is
    list->setObjectName("auditList");
    fit_list_columns(list, {1, 2, 3, 4});  // the time stays whole; the words give way
    v->setStretchFactor(list, 1);
}

void AuditLogTab::export_entries() {
    WhileBusy busy(export_);
    const AuditFilter f = filter_;  // what the list shows, not what is half typed
    const QString path = choose_csv_file(this, "audit_log.csv");
    // The path is asked for before the read, so a cancelled dialog costs no query.
    if (path.isEmpty()) return;
    // Every entry that passes the filter, read off the screen's thread.
    std::optional<Rows> read = guarded_value(this, [&] {
        // The work holds its own copy of the filter and touches no member of the tab from the
        // other thread.
        return run_in_background_value(this, "Exporting the audit log…", [f](Progress&) {
            return audit_entries(f, AUDIT_EXPORT_ROWS);
        });
    });
    if (!read) return;
    QStringList header;
    for (const char* h : AUDIT_HEADER) header << h;
    save_csv(this, path, header, cells_of(*read));
}

}  // namespace duvarin::ui
