/*
 * Builds the add form from the fields that add_form_shape picks, and saves what is typed into it.
 * show_view makes the widgets and records each one with its definition in fields_; typed,
 * reset_fields and clear_form reach them through that list, so they work whichever fields this
 * business has. add collects the values, hands them to add_product and, only once that succeeds,
 * clears the form and calls tab_wrote.
 */
#include "ui/inventory/add_product_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/store/text.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/stale_tabs.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// "selling_price" -> "addSellingPrice": the object name tests find a field by.
QString object_name(const std::string& key) {
    QString out = "add";
    // Starts true so that the first letter after the prefix is raised as well: "vat" gives
    // "addVat" and "nda_reg_no" gives "addNdaRegNo".
    bool upper = true;
    for (char c : key) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper ? QChar(c).toUpper() : QChar(c);
        upper = false;
    }
    return out;
}

}  // namespace

AddProductTab::AddProductTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "addProductTab", parent) {
    // Virtual calls made from this constructor reach this class's load and show_view; made from
    // the base constructor they would not.
    reload();
}

AddProductView AddProductTab::load() {
    return load_add_product_view();
}

void AddProductTab::show_view(const AddProductView& view) {
    // typed finds the supplier by combo index, so it needs the same list the combo was filled
    // from; this copy keeps it.
    view_ = view;
    // field returns the first match, so entries left from an earlier build would hide the new
    // ones.
    fields_.clear();
    const AddFormShape shape = add_form_shape(view);
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    WhiteBox form = white_box(column, qs(shape.title), "addProductForm");
    v->addWidget(form.box);
    QGridLayout* grid = form.grid;
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
    int at = 0;  // the next free grid row
    // A form row takes two grid rows, labels over widgets, and a row without fields takes none, so
    // `at` and `row` drift apart. With rows 1 to 3 filled, row 4 starts at grid row 6; if it has
    // no fields, row 5 starts at 6 instead, with its heading first. A field given a row above 7
    // would not be shown.
    for (int row = 1; row <= 7; ++row) {
        if (row == 5 && shape.medicine_heading) {
            auto* heading = new QLabel("💊 Medicine details", form.box);
            heading->setObjectName("addMedicineHeading");
            heading->setFont(ui_font(10, true));
            grid->addWidget(heading, at++, 0, 1, 4);
        }
        int col = 0;
        for (const AddField& def : shape.fields) {
            if (def.row != row) continue;
            Field f{def};
            grid->addWidget(new QLabel(qs(def.label), form.box), at, col);
            QWidget* w = nullptr;
            switch (def.kind) {
                case AddFieldKind::Entry:
                    w = f.entry = new QLineEdit(form.box);
                    break;
                case AddFieldKind::Combo:
                    w = f.combo = new QComboBox(form.box);
                    for (const std::string& value : def.values) f.combo->addItem(qs(value));
                    break;
                case AddFieldKind::Check:
                    w = f.check = new QCheckBox(form.box);
                    break;
                // The holder goes into the grid, while the entry inside it is kept and takes the
                // object name. That lets typed and reset_fields treat a date like any other text
                // entry.
                case AddFieldKind::Date: {
                    DateField d = date_field(form.box);
                    w = d.holder;
                    f.entry = d.entry;
                    break;
                }
            }
            (f.entry ? static_cast<QWidget*>(f.entry) : w)->setObjectName(object_name(def.key));
            grid->addWidget(w, at + 1, col);
            fields_.push_back(f);
            ++col;
        }
        if (col > 0) at += 2;
        if (row == 4 && shape.service_hint) {
            QLabel* h = role_label(form.box, TextRole::Hint,
                                   "Type “Service” = a haircut, a plate, a room night — no stock "
                                   "is tracked. Commission % is paid to the staff who performs "
                                   "the service.",
                                   {.name = "addServiceHint", .wrap = true});
            grid->addWidget(h, at++, 0, 1, 4);
        }
    }
    auto* buttons = new QHBoxLayout;
    grid->addLayout(buttons, at++, 0, 1, 4);
    add_ = push_button(form.box, buttons, "➕  Add product", "addProductButton", true);
    buttons->addStretch(1);
    connect(add_, &QPushButton::clicked, this, [this] { add(); });
    QLabel* after = role_label(form.box, TextRole::Hint,
                               "The form clears after saving so you can add the next product.",
                               {.name = "addClearsHint", .wrap = true});
    grid->addWidget(after, at++, 0, 1, 4);
    v->addStretch(1);
    // First values are set by the same code that clear_form runs, so a cleared form matches a new
    // one, with "5" back in the reorder level for example.
    reset_fields();
}

// The pointer leads into fields_ and holds only until show_view next clears that list. Null means
// this business's form lacks the field, so callers test it first.
const AddProductTab::Field* AddProductTab::field(const std::string& key) const {
    for (const Field& f : fields_)
        if (f.def.key == key) return &f;
    return nullptr;
}

NewProduct AddProductTab::typed() const {
    NewProduct p;
    // Each pair joins a field key to the text member it fills, which lets one loop copy entries,
    // dates and combos alike. Numbers stay text here and are not parsed.
    for (const auto& [key, member] : NEW_PRODUCT_TEXTS) {
        const Field* f = field(key);
        if (!f) continue;  // not on this business's form: empty text
        QString text = f->entry ? f->entry->text() : f->combo ? f->combo->currentText() : "";
        p.*member = trimmed(text.toStdString());
    }
    // The index still counts the no-supplier entry; supplier_at takes it off again.
    if (const Field* f = field("supplier")) p.supplier_id = supplier_at(view_, f->combo->currentIndex());
    if (const Field* f = field("vat")) p.vat = f->check->isChecked();
    // Only the pharmacy form has this box; elsewhere the member keeps the value NewProduct starts
    // with.
    if (const Field* f = field("cold_chain")) p.cold_chain = f->check->isChecked();
    return p;
}

void AddProductTab::reset_fields() {
    for (const Field& f : fields_) {
        if (f.entry) f.entry->setText(qs(f.def.initial));
        if (f.check) f.check->setChecked(false);
        // findText gives -1 when the first value is not among the choices, and max turns that into
        // the first choice. A combo without choices stays at -1.
        if (f.combo) f.combo->setCurrentIndex(std::max(0, f.combo->findText(qs(f.def.initial))));
    }
}

void AddProductTab::clear_form() {
    reset_fields();
    if (const Field* name = field("name")) name->entry->setFocus();
}

void AddProductTab::add() {
    // Lives until the function returns, so it spans the save and the closing message.
    WhileBusy busy(add_);
    // Taken before the form is cleared, because the message at the end still needs the name.
    const NewProduct p = typed();
    // A refusal leaves the form as typed, to be put right.
    if (!guarded_value(this, [&] { return add_product(p); })) return;
    clear_form();
    tab_wrote(this);
    dialogs().info(this, QString("'%1' added. Ready for the next product.").arg(qs(p.name)));
}

}  // namespace duvarin::ui
