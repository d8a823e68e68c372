/*
 * Shows the online settings of this till in a form, saves them and then tries a push. The
 * constructor fills the widgets from the stored settings, and save_and_push() reads them back when
 * the button is clicked. Saving comes first because push_online() is handed nothing from the form.
 * A switched-off till stops after the save; otherwise the push runs in the background and its
 * result is shown in the status label and a message.
 */
#include "ui/settings/owner_dashboard_section.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/network/online_config.h"
#include "core/network/online_push.h"
#include "ui/settings/secret_entry.h"
#include "ui/settings/settings_rules.h"
#include "ui/widgets/background_work.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

OwnerDashboardSection::OwnerDashboardSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "ownerDashboardSection", parent) {
    // If the settings cannot be read, the form still opens, filled with the defaults of
    // OnlineConfig.
    const OnlineConfig cfg =
        guarded_value(this, [] { return online_config(); }).value_or(OnlineConfig{});
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 6, 0, 12);
    auto* intro = new QLabel(
        "Watch this shop from anywhere on your phone. The shop stays fully offline — when "
        "internet is available, the till sends a small summary to your dashboard. Ask your "
        "vendor for the three details below to activate.",
        holder);
    intro->setFont(ui_font(9));
    set_role(intro, TextRole::Hint);
    intro->setWordWrap(true);
    intro->setMaximumWidth(640);
    v->addWidget(intro);

    enabled_ = new QCheckBox("Enable Duvarin Online on this till", holder);
    enabled_->setObjectName("onlineEnabledCheck");
    enabled_->setChecked(cfg.enabled);
    v->addWidget(enabled_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    v->addLayout(grid);
    // Two fields a row: four side by side are wider than a small window.
    int at = 0;
    auto entry = [&](const char* caption, const char* name, const std::string& text, int chars) {
        auto* e = new QLineEdit(qs(text), holder);
        e->setObjectName(name);
        e->setFixedWidth(e->fontMetrics().averageCharWidth() * chars + 14);
        // Each pair of fields takes three grid rows: caption, entry and one spare. The integer
        // division comes first, so at = 0 and 1 give row 0, while at = 2 and 3 give row 3, in
        // columns 0 and 1.
        const int row = at / 2 * 3, col = at % 2;
        grid->addWidget(new QLabel(caption, holder), row, col);
        grid->addWidget(e, row + 1, col);
        ++at;
        return e;
    };
    server_ = entry("Server address", "onlineServerEntry", cfg.server, 32);
    shop_ = entry("Shop ID", "onlineShopEntry", cfg.shop, 16);
    token_ = entry("Push token", "onlineTokenEntry", cfg.token, 18);
    // The token is the third field, with its caption in row 3 and its entry in row 4, so row 5
    // puts the check box right under it. Adding a field before the token would mean moving this
    // cell.
    grid->addWidget(mask_with_show(token_, "onlineTokenShow", holder), 5, 0);
    interval_ = entry("Every (min)", "onlineIntervalEntry", std::to_string(cfg.interval), 6);
    grid->setColumnStretch(2, 1);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    push_ = push_button(holder, row, "📤  Save & push now", "onlinePushButton", true);
    status_ = new QLabel(qs(online_status().message), holder);
    status_->setObjectName("onlineStatus");
    status_->setFont(ui_font(9));
    set_role(status_, TextRole::Hint);
    row->addWidget(status_);
    row->addStretch(1);
    connect(push_, &QPushButton::clicked, this, [this] { save_and_push(); });
}

void OwnerDashboardSection::save_and_push() {
    WhileBusy busy(push_);
    // Text that is not a usable number does not stop the save: "abc" is read as 5.
    const int interval = read_interval(interval_->text().toStdString());
    if (!guarded(this, [&] {
            OnlineConfig saved = set_online_config(
                enabled_->isChecked(), server_->text().toStdString(),
                shop_->text().toStdString(), token_->text().toStdString(), interval);
            // Shows the interval that was really stored, which can differ from what was typed.
            interval_->setText(QString::number(saved.interval));
        }))
        return;
    // The settings are already saved here, so switching the feature off is stored too; just the
    // push is left out.
    if (!enabled_->isChecked()) {
        status_->setText("saved — Online is OFF");
        return;
    }
    // Up to 15 seconds without internet: the screen stays live meanwhile.
    auto pushed = guarded_value(this, [this] {
        return run_in_background_value(this, "Pushing to the owner dashboard…",
                                       [](Progress&) { return push_online(); });
    });
    // Empty when the run itself threw. A push that merely did not succeed still gives a pair, with
    // ok false and the reason in message.
    if (!pushed) return;
    auto [ok, message] = *pushed;
    // Read again after the push, whether it succeeded or not, so the label does not keep its
    // earlier text.
    status_->setText(qs(online_status().message));
    if (ok)
        dialogs().info(this, qs("Connected!  " + message +
                                "\n\nThe till will now update your dashboard automatically "
                                "whenever it has internet."));
    else
        dialogs().warning(this, qs(message));
}

}  // namespace duvarin::ui
