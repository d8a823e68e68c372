/*
 * Builds one scrolling page of sample widgets from top to bottom: header, figures, a form, then
 * tabs with two lists and a text box. The shared helpers make the pieces the program styles
 * itself, plain Qt classes the rest, and mark gives a widget a named style. The data is fixed and
 * no button is connected here, so the page looks the same each time it is built.
 */
#include "tests/ui/support/widget_gallery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/widgets/appearance.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/header.h"
#include "ui/widgets/kpi_row.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/scrollable.h"
#include "ui/widgets/tree.h"

namespace duvarin::ui::testing {

void build_widget_gallery(QWidget* area) {
    // What follows goes on the page that scrollable returns, not on `area` itself, so it scrolls
    // together.
    QWidget* page = scrollable(area);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 20);
    header(page, "🧰  Widgets");
    // Three tiles, one for each of three palette colours.
    kpi_row(page, {{"Sales today", "UGX 120,500", GREEN},
                   {"Expenses", "UGX 8,000", RED},
                   {"Debtors", "UGX 9,600", DARK}});

    auto* form_box = new QWidget(page);
    auto* form = new QFormLayout(form_box);
    form->setContentsMargins(20, 10, 20, 10);
    form->addRow("Entry", new QLineEdit("Sugar 1kg", form_box));
    auto* combo = new QComboBox(form_box);
    combo->addItems({"Cash", "Mobile Money", "Card"});
    form->addRow("Combo", combo);
    auto* spin = new QSpinBox(form_box);
    // Within the spin box's default range of 0 to 99; a larger sample would be cut to 99.
    spin->setValue(12);
    form->addRow("Spin", spin);
    // date_field returns more than a widget; its holder is the part that goes into the form.
    form->addRow("Date", date_field(form_box).holder);
    auto* checks = new QWidget(form_box);
    auto* ch = new QHBoxLayout(checks);
    ch->setContentsMargins(0, 0, 0, 0);
    auto* c = new QCheckBox("VAT applies", checks);
    c->setChecked(true);
    ch->addWidget(c);
    // Both radio buttons have `checks` as parent, which makes them exclusive: choosing Card clears
    // Cash. The check box is not part of that group.
    auto* r = new QRadioButton("Cash", checks);
    r->setChecked(true);
    ch->addWidget(r);
    ch->addWidget(new QRadioButton("Card", checks));
    ch->addStretch();
    form->addRow("Choices", checks);
    auto* buttons = new QWidget(form_box);
    auto* bh = new QHBoxLayout(buttons);
    bh->setContentsMargins(0, 0, 0, 0);
    auto* primary = new QPushButton("✓  Save", buttons);
    mark(primary, STYLE_PRIMARY);
    bh->addWidget(primary);
    bh->addWidget(new QPushButton("Cancel", buttons));
    flat_btn(buttons, "💵  Complete sale", nullptr, {.bg = GREEN, .hover = "#167a4f"});
    bh->addStretch();
    form->addRow("Buttons", buttons);
    v->addWidget(form_box);

    auto* tabs = new QTabWidget(page);
    mark(tabs, STYLE_SUB);
    // Made without a parent: addTab hands the page to the tab widget, which then owns it.
    auto* list_tab = new QWidget;
    new QVBoxLayout(list_tab);
    QTreeWidget* t = mktree(
        list_tab, {{"ref", "Ref", 150}, {"customer", "Customer", 180}, {"total", "Total", 120}}, 4);
    // Passing the tree as parent appends the row and gives the tree ownership. The references run
    // from S20261215-001 to S20261215-006.
    for (int i = 1; i <= 6; ++i)
        new QTreeWidgetItem(t, {QString("S20261215-00%1").arg(i), "Walk-in", "UGX 10,500"});
    tabs->addTab(list_tab, "Sales");
    auto* pos_tab = new QWidget;
    new QVBoxLayout(pos_tab);
    QTreeWidget* cart = mktree(pos_tab, {{"item", "Item", 260}, {"qty", "Qty", 80}}, 3);
    mark(cart, STYLE_POS);
    new QTreeWidgetItem(cart, {"Sugar 1kg", "2"});
    tabs->addTab(pos_tab, "Cart (POS)");
    tabs->addTab(new QPlainTextEdit("Owner's report text"), "Text");
    tabs->setContentsMargins(20, 0, 20, 0);
    v->addWidget(tabs);
    // Takes the spare height, so a tall window does not pull the sections apart.
    v->addStretch();
}

}  // namespace duvarin::ui::testing
