/*
 * Edits a private copy of one tax and hands the typed texts to save_tax_edit. The constructor
 * fills the fields from that copy; save() gathers them again, adds the acting user and closes the
 * window as accepted when the save went through. The opener can therefore treat accepted as the
 * sign that the stored list has changed.
 */
#include "ui/taxes/tax_edit_window.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tax/tax_lists.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"

namespace duvarin::ui {

namespace {
std::string text_of(const QLineEdit* e) { return e->text().toStdString(); }

// A read-only box set to `value`; a value outside the list is shown as an extra choice so
// saving untouched keeps it.
template <class List>
QComboBox* choice_box(QWidget* parent, const char* name, const List& items, const QString& value) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto& item : items) box->addItem(item);
    // The match is exact and case-sensitive, so a stored "annual" in a list holding "Annual" is
    // not found and becomes an extra last choice, selected as it stands.
    int at = box->findText(value);
    if (at < 0) {
        box->addItem(value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
    return box;
}
}  // namespace

TaxEditWindow::TaxEditWindow(QWidget* parent, TaxEntry tax, std::string acting)
    : QDialog(parent), tax_(std::move(tax)), acting_(std::move(acting)) {
    setObjectName("taxEditWindow");
    setWindowTitle("Edit \u2014 " + qs(tax_.name));
    // The window deletes itself when closed, so it must be created with new and its pointer not
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(440, 360);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 14);
    // Captions at the top: the notes take four lines.
    LabelledGrid form(this, v, Qt::AlignTop);
    // Captures form by reference, which is enough because it is called only inside this
    // constructor.
    auto entry = [&](const QString& caption, const char* name, const std::string& value) {
        return form.entry(caption, name, qs(value));
    };
    name_ = entry("Name", "taxEditName", tax_.name);
    rate_ = entry("Rate %", "taxEditRate", tax_.rate_text);
    amount_ = entry("Amount", "taxEditAmount", tax_.amount_text);

    QStringList calcs;
    for (const TaxCalc& c : TAX_CALCS) calcs << QString::fromUtf8(c.label);
    calc_ = choice_box(this, "taxEditCalc", calcs, qs(tax_.calc_label));
    form.row("How calculated", calc_);
    QStringList periods;
    for (const char* p : TAX_PERIODS) periods << p;
    // An empty stored period is shown as Annual, and saving then sends Annual even if the box was
    // not touched.
    period_ = choice_box(this, "taxEditPeriod", periods,
                         tax_.period.empty() ? QString("Annual") : qs(tax_.period));
    form.row("Period", period_);

    notes_ = new QPlainTextEdit(qs(tax_.notes), this);
    notes_->setObjectName("taxEditNotes");
    const QFontMetrics fm(notes_->font());
    // Follows the font: with a line spacing of 16 pixels the box is 16 * 4 + 12 = 76 high.
    notes_->setFixedHeight(fm.lineSpacing() * 4 + 12);  // four lines
    form.row("Qualifier / note", notes_);
    v->addStretch(1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    save_ = push_button(this, buttons, "💾  Save", "taxEditSave", true);
    dialog_main_button(save_);
    buttons->addStretch(1);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
}

void TaxEditWindow::save() {
    // Holds the Save button busy until this function returns, whether the save succeeds or not.
    WhileBusy busy(save_);
    // Rate and amount go on as the text typed, not as numbers, so this window rejects nothing by
    // itself.
    const TypedTax typed{text_of(name_),
                         calc_->currentText().toStdString(),
                         text_of(rate_),
                         text_of(amount_),
                         period_->currentText().toStdString(),
                         notes_->toPlainText().toStdString(),
                         acting_};
    // The tax is found by its id, so changing the name still updates the same entry. On a failed
    // save the early return keeps the window open with everything typed.
    if (!guarded(this, [&] { save_tax_edit(tax_.id, typed); })) return;
    accept();
}

}  // namespace duvarin::ui
