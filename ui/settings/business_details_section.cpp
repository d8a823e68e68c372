/*
 * Shows the business settings as a two-column form and saves them together. load() gathers the
 * stored values and the printer list into one view, and show_view() builds a control for each key
 * and keeps it in fields_. save() reads the controls back by the same position. The order of
 * BUSINESS_SETTING_KEYS thus ties together the labels, the stored values and the controls, and a
 * change to it must be made in LABELS too.
 */
#include "ui/settings/business_details_section.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/settings/settings_rules.h"
#include "core/store/settings.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/session.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// Label, and object name suffix, of each key in BUSINESS_SETTING_KEYS order.
constexpr std::array<const char*, BUSINESS_SETTING_KEYS.size()> LABELS = {
    "Business name",   "Business type",
    "TIN",             "Registration no.",
    "P.O. Box",        "Phone",
    "Email",           "Address",
    "Currency code",   "VAT rate (e.g. 0.18)",
    "NSSF employee rate (e.g. 0.05)", "NSSF employer rate (e.g. 0.10)",
    "Receipt printer", "Receipt footer"};

// The text to show should be among the items. A combo box that can't be edited ignores an unknown
// text and stays on its first item, which save() would then read as the choice.
QComboBox* read_only_combo(QWidget* parent, const std::vector<std::string>& items,
                           const std::string& shown) {
    auto* c = new QComboBox(parent);
    for (const std::string& i : items) c->addItem(qs(i));
    c->setCurrentText(qs(shown));
    return c;
}
}  // namespace

BusinessDetailsSection::BusinessDetailsSection(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "businessDetailsSection", parent) {
    // Called here and not left to a base constructor: virtual calls made there would not yet reach
    // this class's load() and show_view().
    reload();
}

BusinessDetailsView BusinessDetailsSection::load() {
    return {load_business_settings(), list_printers()};
}

void BusinessDetailsSection::show_view(const BusinessDetailsView& view) {
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 12, 0, 12);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    v->addLayout(grid);

    std::vector<std::string> types(BUSINESS_TYPES.begin(), BUSINESS_TYPES.end());
    for (std::size_t i = 0; i < BUSINESS_SETTING_KEYS.size(); ++i) {
        const std::string key = BUSINESS_SETTING_KEYS[i];
        const std::string& stored = view.settings.values[i];
        QWidget* control;
        // Two keys get a choice instead of free text. A blank business type shows as the first
        // type, and the printer's choices and shown text are worked out from the printer list.
        if (key == "business_type")
            control = read_only_combo(holder, types, stored.empty() ? types.front() : stored);
        else if (key == "receipt_printer")
            control = read_only_combo(holder, printer_choices(view.printers),
                                      printer_shown(view.printers, stored));
        else {
            auto* e = new QLineEdit(qs(stored), holder);
            if (key == "company_name") e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 33);
            control = e;
        }
        control->setObjectName(qs("setting_" + key));
        // Set again each time the view is shown, so save() reads the controls now on screen.
        fields_[i] = control;
        // Two settings share a line, each with its label above its control, so a pair takes two
        // grid rows. Setting 5 gives row 5 / 2 * 2 = 4 and column 1: label in row 4, control in
        // row 5.
        const int row = static_cast<int>(i / 2) * 2, col = static_cast<int>(i % 2);
        grid->addWidget(new QLabel(LABELS[i], holder), row, col);
        grid->addWidget(control, row + 1, col);
        grid->setRowMinimumHeight(row + 1, 0);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* hint = new QLabel(qs(printer_hint(view.printers)), holder);
    hint->setObjectName("printerHint");
    hint->setWordWrap(true);
    hint->setMaximumWidth(640);
    hint->setFont(ui_font(8));
    set_role(hint, TextRole::Hint);
    v->addWidget(hint);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    save_ = push_button(holder, row, "💾  Save settings", "saveSettingsButton", true);
    row->addStretch(1);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
}

void BusinessDetailsSection::save() {
    WhileBusy busy(save_);
    BusinessSettings s;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // The control's real type decides how it is read. A new kind of control needs its own
        // branch here, or its value would stay empty and be saved that way.
        if (auto* e = qobject_cast<QLineEdit*>(fields_[i]))
            s.values[i] = e->text().toStdString();
        else if (auto* c = qobject_cast<QComboBox*>(fields_[i]))
            s.values[i] = c->currentText().toStdString();
    }
    const std::string me = ctx_.session.user ? ctx_.session.user->username : std::string();
    // All the values go in one call, changed or not, with the name of the signed-in user, or an
    // empty name when there is none.
    if (!guarded(this, [&] { save_business_settings(s, me); })) return;
    dialogs().info(this, "Settings saved. Some changes apply on the next screen.");
    // Comes last because a refresh may rebuild the page this method belongs to.
    if (ctx_.refresh) ctx_.refresh();
}

}  // namespace duvarin::ui
