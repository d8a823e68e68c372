/*
 * Builds the tax page once, in the constructor, and afterwards only feeds it. The area reads the
 * workbook for its period and hands each one back to shown(), which fills the profile boxes and
 * the footer. Saving the profile or adding a tax is a write followed by area_->recompute(), so the
 * figures come back through the same path. The period lives in the area, so it has to be set
 * before a read is started. Loading a country ends in country_loaded instead, since the page is
 * then built again.
 */
#include "ui/taxes/taxes_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/store/clock.h"
#include "core/tax/country_presets.h"
#include "core/tax/tax_catalogue.h"
#include "core/tax/tax_lists.h"
#include "core/tax/tax_profile.h"
#include "core/tax/tax_workbook.h"
#include "ui/taxes/tax_rules.h"
#include "ui/taxes/tax_workbook_area.h"
#include "ui/widgets/date_range_bar.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/session.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// Works for a list of any items QString::fromUtf8 takes. The first item added to an empty box
// becomes its current one, so a box filled here shows a choice before anyone has made one.
template <class List>
QComboBox* combo(QWidget* parent, const char* name, const List& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto& item : items) box->addItem(QString::fromUtf8(item));
    return box;
}

// Sets a read-only box to `value`, offering it when the list lacks it.
void set_choice(QComboBox* box, const QString& value) {
    // findText gives -1 for a value the list lacks. With three items the new one is added at index
    // 3, which is count() - 1 after the addition.
    int at = box->findText(value);
    if (at < 0) {
        box->addItem(value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

}  // namespace

// Builds the widgets from top to bottom and connects them; no tax figure is read here. The
// pointers kept in members are the ones the other methods read or fill later.
TaxesTab::TaxesTab(const PageContext& ctx, QWidget* parent) : PageWidget(ctx, "taxesTab", parent) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    QLabel* intro = role_label(column, TextRole::Muted,
                               "The app works out which taxes apply to your business and how much "
                               "has accrued, so you can file your returns without being a tax "
                               "expert. Adjust a rate only if you need to.",
                               {.name = "taxIntro", .wrap = true});
    intro->setFont(ui_font(10));
    v->addWidget(intro);

    // ---- the profile ----
    WhiteBox profile = white_box(column, "Your tax profile (decides eligibility):", "taxProfileBox");
    v->addWidget(profile.box);
    profile.grid->addWidget(new QLabel("Registered as", profile.box), 0, 0);
    entity_ = combo(profile.box, "taxEntityCombo", ENTITY_TYPES);
    profile.grid->addWidget(entity_, 0, 1);
    profile.grid->addWidget(new QLabel("VAT registered?", profile.box), 0, 2);
    vat_ = combo(profile.box, "taxVatCombo", VAT_REG_OPTIONS);
    profile.grid->addWidget(vat_, 0, 3);
    profile.grid->setColumnStretch(4, 1);
    // Until the stored profile is shown, a choice would save the other box's placeholder.
    entity_->setEnabled(false);
    vat_->setEnabled(false);
    // Connected only after both boxes are filled: adding the first item already changes the index,
    // and would save a profile nobody chose.
    for (QComboBox* box : {entity_, vat_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { save_profile(); });

    // ---- the period bar ----
    auto period = [](const char* caption, const char* name, TaxPeriodButton button) {
        // The day is read inside the inner function, at the time a preset is used, so a window
        // left open past midnight still gives the right month. The button is captured by value
        // because the argument is gone once period() returns.
        return RangePreset{caption, name, [button] {
                               const TaxPeriod p = tax_period(button, clock::today());
                               return DayRange{qs(p.start), qs(p.end)};
                           }};
    };
    // One value serves both the dates the bar opens with and the area's first period, so the dates
    // on screen match the first figures.
    const TaxPeriod month = tax_period(TaxPeriodButton::ThisMonth, clock::today());
    DateRangeBar bar = date_range_bar(
        column, v,
        {.prefix = "tax",
         .show_caption = "Apply",
         .show_name = "taxApplyButton",
         .start = {qs(month.start), qs(month.end)},
         .presets = {period("This month", "taxMonthButton", TaxPeriodButton::ThisMonth),
                     period("This quarter", "taxQuarterButton", TaxPeriodButton::ThisQuarter),
                     period("This year", "taxYearButton", TaxPeriodButton::ThisYear),
                     period("All time", "taxAllTimeButton", TaxPeriodButton::AllTime)},
         .presets_caption = "Period:",
         .from_caption = "or From",
         .margins = {},
         .spacing = -1},
        [this] { apply_dates(); });
    from_ = bar.from;
    to_ = bar.to;
    bar.row->addStretch(1);

    // ---- the workbook, read when the tab is first looked at ----
    area_ = new TaxWorkbookArea(ctx, column, [this](const TaxWorkbook& w) { shown(w); });
    // Only sets the period. Calling recompute() here would read a workbook for a tab that may
    // never be opened.
    area_->set_period(month.start, month.end);

    // ---- adding a tax ----
    WhiteBox form = white_box(column, "Add a tax (only if one is missing)", "taxAddBox");
    v->addWidget(form.box);
    QGridLayout* g = form.grid;
    auto label = [&](const QString& text, int row, int col) {
        g->addWidget(new QLabel(text, form.box), row, col);
    };
    // Returns the new field so that the caller can keep it in a member; add() reads the fields
    // through those members.
    auto entry = [&](const char* name, int row, int col) {
        auto* e = new QLineEdit(form.box);
        e->setObjectName(name);
        g->addWidget(e, row, col);
        return e;
    };
    // Two fields to a line, each under its caption: beside the captions the fields would
    // not fit the window at a large display scale.
    label("Tax name", 0, 0);
    add_name_ = combo(form.box, "taxAddName", TAX_NAME_SUGGESTIONS);
    add_name_->setEditable(true);
    // The first suggestion became current when the list was filled; -1 takes it off again, so a
    // tax is not added under a name that was never picked.
    add_name_->setCurrentIndex(-1);
    g->addWidget(add_name_, 1, 0);
    label("How is it calculated?", 0, 1);
    add_calc_ = new QComboBox(form.box);
    add_calc_->setObjectName("taxAddCalc");
    // The label is more than a caption: add() hands the chosen text on, not its index, so the
    // wording here is what add_typed_tax receives.
    for (const TaxCalc& c : TAX_CALCS) add_calc_->addItem(QString::fromUtf8(c.label));
    g->addWidget(add_calc_, 1, 1);
    label("Rate %", 2, 0);
    add_rate_ = entry("taxAddRate", 3, 0);
    label("Amount (fixed/manual/custom)", 2, 1);
    add_amount_ = entry("taxAddAmount", 3, 1);
    label("Period", 4, 0);
    add_period_ = combo(form.box, "taxAddPeriod", TAX_PERIODS);
    // The box is not editable, so this picks the entry with that text. Were TAX_PERIODS to lose
    // it, the first period would stay chosen.
    add_period_->setCurrentText("Annual");
    g->addWidget(add_period_, 5, 0);
    label("Note (optional)", 4, 1);
    add_note_ = entry("taxAddNote", 5, 1);
    auto* add_row = new QHBoxLayout;
    g->addLayout(add_row, 6, 0, 1, 2);
    add_ = push_button(form.box, add_row, "➕  Add tax", "taxAddButton", true);
    add_row->addStretch(1);
    for (int col : {0, 1}) g->setColumnStretch(col, 1);
    connect(add_, &QPushButton::clicked, this, [this] { add(); });

    // ---- the country setup ----
    auto* country_row = new QHBoxLayout;
    v->addLayout(country_row);
    auto* country_label = new QLabel("🌍 Country tax setup:", column);
    country_label->setFont(ui_font(10, true));
    country_row->addWidget(country_label);
    country_ = new QComboBox(column);
    country_->setObjectName("taxCountryCombo");
    // The country's name is also its key: load_country() passes the text on, and shown() finds the
    // stored country by it.
    for (const CountryPreset& p : COUNTRY_PRESETS) country_->addItem(QString::fromUtf8(p.country));
    country_row->addWidget(country_);
    country_button_ = push_button(column, country_row, "Load country defaults", "taxCountryButton");
    connect(country_button_, &QPushButton::clicked, this, [this] { load_country(); });
    country_row->addStretch(1);

    footer_ = role_label(column, TextRole::Muted, "", {.name = "taxFooter", .wrap = true});
    footer_->setFont(ui_font(9));
    v->addWidget(footer_);
    v->addStretch(1);
}

// Called by the area with each workbook it shows, after the first read as well as after every
// recompute().
void TaxesTab::shown(const TaxWorkbook& view) {
    {
        // Without the blockers, setting entity_ would run save_profile() while vat_ still held its
        // old text, storing the new entity with the wrong VAT choice and starting another read.
        const QSignalBlocker quiet_entity(entity_), quiet_vat(vat_);
        set_choice(entity_, qs(view.profile.entity));
        set_choice(vat_, qs(view.profile.vat));
    }
    // From here on both boxes hold stored values, so a change to one saves the other as it was.
    entity_->setEnabled(true);
    vat_->setEnabled(true);
    // Later reads leave the country the user may be choosing alone.
    if (first_view_) {
        // A stored country that is not among the presets gives -1 and leaves the box on its
        // present entry.
        const int at = country_->findText(qs(view.country));
        if (at >= 0) country_->setCurrentIndex(at);
        first_view_ = false;
    }
    footer_->setText(qs(view.footer));
}

// The order matters: recompute() reads whichever period was set last, so the other way round it
// would show the previous one.
void TaxesTab::show_period(const std::string& start, const std::string& end) {
    area_->set_period(start, end);
    area_->recompute();
}

// The dates go on as text; nothing here checks their form or that the first lies before the
// second.
void TaxesTab::apply_dates() {
    show_period(from_->text().trimmed().toStdString(), to_->text().trimmed().toStdString());
}

// Runs for a change in either box and saves both texts together. When the save fails the method
// stops there, and the workbook is not read again.
void TaxesTab::save_profile() {
    const std::string entity = entity_->currentText().toStdString();
    const std::string vat = vat_->currentText().toStdString();
    if (!guarded(this, [&] { set_tax_profile(entity, vat); })) return;
    area_->recompute();
}

// Passes the rate and the amount as typed text, leaving their parsing to add_typed_tax. The user
// name is empty when nobody is signed in.
void TaxesTab::add() {
    WhileBusy busy(add_);
    const TypedTax typed{add_name_->currentText().toStdString(),
                         add_calc_->currentText().toStdString(),
                         add_rate_->text().toStdString(),
                         add_amount_->text().toStdString(),
                         add_period_->currentText().toStdString(),
                         add_note_->text().toStdString(),
                         ctx_.session.user ? ctx_.session.user->username : ""};
    if (!guarded_value(this, [&] { return add_typed_tax(typed); })) return;  // stays as typed
    // Name, rate, amount and note are emptied for the next tax; the way of calculating and the
    // period keep their choice.
    add_name_->setCurrentIndex(-1);
    add_name_->clearEditText();
    add_rate_->clear();
    add_amount_->clear();
    add_note_->clear();
    area_->recompute();
}

void TaxesTab::load_country() {
    // Taken once, before the dialogs, so that the question, the approval and the preset all
    // concern the same country.
    const std::string country = country_->currentText().toStdString();
    WhileBusy busy(country_button_);
    if (!dialogs().ask_yes_no(this, qs(country_question(country)))) return;
    // Asked after the plain question, so a manager is not called for a setup the user then
    // declines. Without an approval nothing is applied.
    auto manager = dialogs().manager_approval(this, "Approve the tax setup of " + qs(country));
    if (!manager) return;
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    if (!guarded(this, [&] { apply_country_preset(country, false, manager->approval, user); }))
        return;
    dialogs().info(this, "Tax setup loaded for " + qs(country) +
                             ". Every tax is editable \u2014 select one and use ✏️ Edit.");
    // Comes after the message, whose parent is this tab: the signal has the whole page built
    // again.
    emit country_loaded();
}

}  // namespace duvarin::ui
