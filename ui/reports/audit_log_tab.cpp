#include "ui/reports/audit_log_tab.h"

#include <QLabel>
#include <QStringList>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/store/audit.h"
#include "ui/reports/audit_log_rules.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

AuditLogTab::AuditLogTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "auditLogTab", parent) {
    reload();  // one indexed read of the newest rows: quick enough while the page is built
}

Rows AuditLogTab::load() {
    return audit_entries(AUDIT_LOG_ROWS);
}

void AuditLogTab::show_view(const Rows& entries) {
    QVBoxLayout* v = form_column(this, body());  // scrolls rather than cutting its foot off
    v->setContentsMargins(20, 12, 20, 10);
    QWidget* column = v->parentWidget();
    auto* title =
        new QLabel("Audit trail — voids, discounts, cash-ups, stock takes, price changes", column);
    title->setObjectName("auditHeading");
    title->setFont(ui_font(11, true));
    v->addWidget(title);

    std::vector<QStringList> rows;
    rows.reserve(entries.size());
    for (const Row& e : entries) {
        QStringList cells;
        for (const std::string& c : audit_cells(e)) cells << QString::fromStdString(c);
        rows.push_back(std::move(cells));
    }
    auto cell = [](int i) { return [i](const QStringList& row) { return row[i]; }; };
    auto* model = new TableModel<QStringList>({{"When", cell(0), {}, 150},
                                               {"User", cell(1), {}, 110},
                                               {"Action", cell(2), {}, 140},
                                               {"Details", cell(3), {}, 250}},
                                              column);
    model->set_rows(std::move(rows));
    QTreeView* list = table_view(column, model, 8);  // and all the room there is
    list->setObjectName("auditList");
    fit_list_columns(list, {1, 2, 3});  // the time stays whole; the words give way
    v->setStretchFactor(list, 1);
}

}  // namespace duvarin::ui
