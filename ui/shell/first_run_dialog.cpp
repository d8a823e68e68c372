/*
 * Collects the business details in a modal form and stores them as settings. The constructor
 * builds the form, refresh_hint follows the chosen country, and finish checks the answers, stores
 * them, closes the dialog and announces the result. done_ ties finish to the closing paths: until
 * it is set, reject and closeEvent both turn the user back with the same message.
 */
#include "ui/shell/first_run_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/store/db.h"
#include "core/store/settings.h"
#include "core/tax/country_presets.h"
#include "core/tax/tax_catalogue.h"
#include "ui/widgets/appearance.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// Sits first in the list, so it is what a new dialog shows; finish compares against this same text
// to refuse an unanswered type.
constexpr const char* kNoType = "— select your business type —";

// The fallback replaces a missing setting only; a stored empty string comes back as it is.
QString setting_text(const char* key, const char* fallback = "") {
    return QString::fromStdString(get_setting(key).value_or(fallback));
}

QLabel* text_line(const QString& text, int pt, bool bold, QWidget* p) {
    auto* l = new QLabel(text, p);
    l->setFont(ui_font(pt, bold));
    l->setWordWrap(true);
    return l;
}

}  // namespace

FirstRunDialog::FirstRunDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("firstRunDialog");
    setWindowTitle("Welcome — set up your business");
    setModal(true);
    resize(520, 430);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(24, 20, 24, 18);
    box->setSpacing(4);
    box->addWidget(text_line("👋  Welcome! Let's set up your business.", 14, true, this));
    QLabel* later = text_line("You can change any of this later in Settings.", 10, false, this);
    set_role(later, TextRole::Muted);
    box->addWidget(later);
    box->addSpacing(14);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(9);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Starts blank, unlike the phone and address below, so finish accepts only a name entered
    // here.
    name_ = new QLineEdit(this);
    name_->setObjectName("businessName");
    type_ = new QComboBox(this);
    type_->setObjectName("businessType");
    type_->addItem(kNoType);
    for (const char* t : BUSINESS_TYPES) type_->addItem(t);
    country_ = new QComboBox(this);
    country_->setObjectName("country");
    for (const CountryPreset& p : COUNTRY_PRESETS) country_->addItem(p.country);
    int at = country_->findText(QString::fromStdString(setting_or("country", "Uganda")));
    // findText gives -1 when the stored country has no preset; the first entry is chosen then
    // instead of leaving the box blank.
    country_->setCurrentIndex(at < 0 ? 0 : at);
    phone_ = new QLineEdit(setting_text("company_phone"), this);
    phone_->setObjectName("businessPhone");
    address_ = new QLineEdit(setting_text("company_address"), this);
    address_->setObjectName("businessAddress");
    form->addRow("Business name *", name_);
    form->addRow("Type of business *", type_);
    form->addRow("Country *", country_);
    form->addRow("Business phone", phone_);
    form->addRow("Location / address", address_);
    box->addLayout(form);

    box->addSpacing(6);
    hint_ = text_line({}, 9, false, this);
    hint_->setStyleSheet(QString("color: %1;").arg(TEAL));
    hint_->setObjectName("countryHint");
    box->addWidget(hint_);
    box->addSpacing(14);

    auto* finish_b = push_button(this, "✓  Finish setup", "finishSetup");
    mark(finish_b, STYLE_PRIMARY);
    dialog_main_button(finish_b);
    box->addWidget(finish_b, 0, Qt::AlignLeft);
    box->addStretch();
    QLabel* required = text_line(
        "* required — the country choice loads your currency and a starter tax list for your "
        "revenue authority.",
        8, false, this);
    set_role(required, TextRole::Muted);
    box->addWidget(required);

    connect(country_, &QComboBox::currentIndexChanged, this, &FirstRunDialog::refresh_hint);
    connect(finish_b, &QPushButton::clicked, this, &FirstRunDialog::finish);
    // The country was chosen before the signal was connected, so the hint needs this one direct
    // call to get its first text.
    refresh_hint();
    name_->setFocus();
}

void FirstRunDialog::refresh_hint() {
    const CountryPreset* p = find_country_preset(country_->currentText().toStdString());
    // Tests the first character, so a preset whose currency is an empty string reads the same as a
    // country without a preset. The authority below works alike.
    QString currency = p && *p->currency ? p->currency : "(keep current)";
    QString authority = p && *p->authority ? p->authority : "your country";
    hint_->setText(QString("→ sets currency %1 · taxes for %2 · you can edit every tax later")
                       .arg(currency, authority));
}

void FirstRunDialog::finish() {
    // Trimmed before the test, so a name of spaces alone is refused too.
    QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        dialogs().warning(this, "Enter your business name.");
        return;
    }
    QString type = type_->currentText();
    if (type.isEmpty() || type == kNoType) {
        dialogs().warning(this, "Choose your type of business — the app shapes itself around it.");
        return;
    }
    QString country = country_->currentText();
    bool stored = guarded(this, [&] {
        set_setting("company_name", name.toStdString());
        set_setting("business_type", type.toStdString());
        apply_country_preset(country.toStdString());
        QString phone = phone_->text().trimmed(), address = address_->text().trimmed();
        // An emptied box leaves the stored value as it was; the address below follows the same
        // rule.
        if (!phone.isEmpty()) set_setting("company_phone", phone.toStdString());
        if (!address.isEmpty()) set_setting("company_address", address.toStdString());
        set_setting("setup_done", "1");
    });
    if (!stored) return;
    // Set only after the settings are stored, because from here on reject and closeEvent let the
    // dialog go.
    done_ = true;
    accept();
    // Comes after accept, so the receiver shows its message and rebuilds the shell with this
    // dialog already closed. App also calls deleteLater on the dialog there, and the arguments are
    // locals, so they do not depend on its fields.
    emit setup_finished(name, country);
}

void FirstRunDialog::refuse_close() {
    dialogs().info(this,
                   "Please finish the quick setup first — it takes under a minute and makes "
                   "sure your money, taxes and receipts are right.");
}

void FirstRunDialog::reject() {
    // Escape and the close control both land here or in closeEvent.
    if (done_) return QDialog::reject();
    refuse_close();
}

void FirstRunDialog::closeEvent(QCloseEvent* e) {
    if (done_) return QDialog::closeEvent(e);
    // Without this the event stays accepted and the window closes behind the message.
    e->ignore();
    refuse_close();
}

}  // namespace duvarin::ui
