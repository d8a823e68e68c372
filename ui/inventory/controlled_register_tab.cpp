/*
 * Lists the dispensed medicines that load_controlled_register returns, and adds a note when there
 * are none. show_view builds the page from top to bottom: heading, table, then the note if it is
 * needed. The tab only displays; it has no action that writes.
 */
#include "ui/inventory/controlled_register_tab.h"

#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/store/money.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

ControlledRegisterTab::ControlledRegisterTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "controlledRegisterTab", parent) {
    reload();
}

std::vector<RegisterLine> ControlledRegisterTab::load() { return load_controlled_register(); }

void ControlledRegisterTab::show_view(const std::vector<RegisterLine>& lines) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();
    auto* heading =
        new QLabel("Prescription-only & controlled-drugs dispensing register", column);
    heading->setObjectName("registerHeading");
    set_role(heading, TextRole::Heading);
    v->addWidget(heading);

    // A column gives its caption, its cell text and, where the braces are not empty, its own sort
    // key. Qty sorts by the number, since as text "10" would come before "9". The column widget is
    // the model's parent and deletes it along with itself.
    auto* model = new TableModel<RegisterLine>(
        {{"Date", [](const RegisterLine& l) { return qs(l.date); }, {}, 88},
         {"Receipt", [](const RegisterLine& l) { return qs(l.receipt); },
          [](const RegisterLine& l) { return reference_key(l.receipt); }, 180},
         {"Medicine", [](const RegisterLine& l) { return qs(l.medicine); }, {}, 165},
         {"Qty", [](const RegisterLine& l) { return qs(qty_text(l.qty)); },
          [](const RegisterLine& l) { return SortKey(l.qty); }, 50},
         {"Batch", [](const RegisterLine& l) { return qs(l.batch_no); }, {}, 85},
         {"Prescriber", [](const RegisterLine& l) { return qs(l.prescriber); }, {}, 110},
         {"Rx no.", [](const RegisterLine& l) { return qs(l.rx_no); }, {}, 75},
         {"Served by", [](const RegisterLine& l) { return qs(l.served_by); }, {}, 90}},
        column);
    QTreeView* list = table_view(column, model, 16);
    list->setObjectName("registerList");
    // Works only on a widget already in this layout, so it has to follow table_view.
    v->setStretchFactor(list, 1);
    model->set_rows(lines);
    // One flag for each of the eight columns, in the order above; a column added or moved there
    // needs the same change here.
    fit_list(list, {false, true, true, false, true, true, true, true});
    // The empty table stays in place with its captions, and the note goes below it.
    if (lines.empty()) {
        auto* note = new QLabel("No prescription-only / controlled dispensing recorded yet.", column);
        note->setObjectName("registerEmptyNote");
        set_role(note, TextRole::Hint);
        v->addWidget(note);
    }
}

}  // namespace duvarin::ui
