/*
 * Lets the user choose whether this till stands alone, holds the shop's data or connects to the
 * till that does. The constructor fills the form from the stored settings, and the radio buttons
 * and the port entry keep the status line current. test() and save() both read the form and share
 * ask_main_till() for the connection check. Only save() stores anything, and only after its checks
 * pass; it then offers a restart or asks for one, and may end the session if the till will use
 * other data.
 */
#include "ui/settings/shop_network_section.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/network/lan_ip.h"
#include "core/network/net_config.h"
#include "core/network/rpc.h"
#include "ui/settings/secret_entry.h"
#include "ui/settings/settings_rules.h"
#include "core/store/text.h"
#include "ui/widgets/background_work.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {
std::string text_of(const QLineEdit* e) { return trimmed(e->text().toStdString()); }

constexpr const char* NEEDS_ADDRESS = "Enter the Main till's address first.";

QLineEdit* sized_entry(QWidget* parent, const QString& name, const std::string& text, int chars) {
    auto* e = new QLineEdit(qs(text), parent);
    e->setObjectName(name);
    e->setFixedWidth(e->fontMetrics().averageCharWidth() * chars + 14);
    return e;
}
}  // namespace

ShopNetworkSection::ShopNetworkSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "shopNetworkSection", parent) {
    // Settings that cannot be read are replaced by the defaults of NetConfig, so the form still
    // opens.
    const NetConfig cfg = guarded_value(this, [] { return net_config(); }).value_or(NetConfig{});
    // Read once here and reused by each refresh, so the status line keeps this address for as long
    // as the section exists.
    lan_ip_ = lan_ip();
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 6, 0, 12);
    auto* intro = new QLabel(
        "Run several tills in one shop off your local Wi-Fi (no internet). ONE device is the "
        "‘Main till’ that holds the data; the others connect to it and share the same live "
        "stock and one combined report.",
        holder);
    intro->setFont(ui_font(9));
    set_role(intro, TextRole::Hint);
    intro->setWordWrap(true);
    intro->setMaximumWidth(640);
    v->addWidget(intro);

    auto radio = [&](const char* caption, const char* name, const char* value) {
        auto* r = new QRadioButton(caption, holder);
        r->setObjectName(name);
        // Ticked before the signal is connected, so the stored mode does not trigger a refresh
        // while the form is half built.
        r->setChecked(cfg.mode == value);
        v->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) refresh_status();
        });
        return r;
    };
    standalone_ = radio("Single till (this device only)", "netModeStandalone", "standalone");
    server_ = radio("Main till — hold the data here (server)", "netModeServer", "server");
    client_ = radio("Connect to the Main till (extra till)", "netModeClient", "client");
    // A stored mode that is none of the three would leave every button unticked, so it is shown as
    // a single till. This tick does emit toggled, before status_ and port_ exist; the null check
    // in refresh_status() is there for that.
    if (!server_->isChecked() && !client_->isChecked()) standalone_->setChecked(true);

    status_ = new QLabel(holder);
    status_->setObjectName("netStatusLine");
    QFont mono("Courier New", 11);
    mono.setBold(true);
    status_->setFont(mono);
    status_->setStyleSheet(QString("color: %1;").arg(TEAL));
    v->addWidget(status_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    v->addLayout(grid);
    host_ = sized_entry(holder, "netHostEntry", cfg.host, 18);
    port_ = sized_entry(holder, "netPortEntry", std::to_string(cfg.port), 7);
    token_ = sized_entry(holder, "netTokenEntry", cfg.token, 22);
    int col = 0;
    for (auto [caption, entry] : {std::pair{"Main till address", host_}, {"Port", port_},
                                  {"Network password", token_}}) {
        grid->addWidget(new QLabel(caption, holder), 0, col);
        grid->addWidget(entry, 1, col++);
    }
    // After the loop col is 3, so col - 1 is column 2, right under the password entry, and the
    // stretch below goes to the empty column 3.
    grid->addWidget(mask_with_show(token_, "netTokenShow", holder), 2, col - 1);
    grid->setColumnStretch(col, 1);
    connect(port_, &QLineEdit::textChanged, this, [this] { refresh_status(); });

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    test_ = push_button(holder, row, "🔌  Test connection", "netTestButton");
    save_ = push_button(holder, row, "💾  Save network settings", "netSaveButton", true);
    row->addStretch(1);
    connect(test_, &QPushButton::clicked, this, [this] { test(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    refresh_status();
}

// Gives the strings that the stored settings use for the mode. With neither of the other two
// ticked, the answer is "standalone".
std::string ShopNetworkSection::mode() const {
    if (server_->isChecked()) return "server";
    if (client_->isChecked()) return "client";
    return "standalone";
}

void ShopNetworkSection::refresh_status() {
    if (!status_ || !port_) return;
    // The port is shown just as typed, even if read_port() would refuse it; it is checked only on
    // test and save.
    status_->setText(qs(network_status_line(mode(), lan_ip_, port_->text().toStdString())));
}

// Tries the values in the form, not the stored ones, and saves nothing. An empty port is tested as
// 8770, because read_port() supplies the default.
void ShopNetworkSection::test() {
    WhileBusy busy(test_);
    const std::string host = text_of(host_);
    if (host.empty()) {
        dialogs().warning(this, NEEDS_ADDRESS);
        return;
    }
    auto port = read_port(port_->text().toStdString());
    if (!port) {
        dialogs().warning(this, PORT_REFUSAL);
        return;
    }
    auto answer = ask_main_till(host, *port, text_of(token_));
    // Empty means that the user cancelled or that the failure has already been shown, so no second
    // message follows.
    if (!answer) return;
    if (answer->first)
        dialogs().info(this, qs(answer->second));
    else
        dialogs().error(this, qs(answer->second));
}

std::optional<std::pair<bool, std::string>> ShopNetworkSection::ask_main_till(
    const std::string& host, int port, const std::string& token) {
    // Up to the test's time-out without an answer: the window stays live meanwhile.
    auto answer = guarded_value(this, [&] {
        return run_in_background_value(
            this, "Testing the connection to the Main till…",
            [&](Progress& p) -> std::optional<std::pair<bool, std::string>> {
                auto result = ping_server(host, port, token);
                // Checked after the ping has returned, so an answer that arrives after the cancel
                // is dropped.
                if (p.cancelled()) return std::nullopt;  // the user stopped waiting
                return result;
            });
    });
    // Two optionals are nested here: the outer one is empty when the run threw, the inner one when
    // the user cancelled. Callers get the same empty result for both.
    if (!answer) return std::nullopt;
    return *answer;
}

void ShopNetworkSection::save() {
    WhileBusy busy(save_);
    // The values are taken once, before the window goes back to handling events during the check,
    // so the settings saved are the ones that were tested.
    const std::string m = mode(), host = text_of(host_), token = text_of(token_);
    auto port = read_port(port_->text().toStdString());
    if (!port) {
        dialogs().warning(this, PORT_REFUSAL);
        return;
    }
    // Only a client has to reach the Main till before its settings are stored. The other two modes
    // skip this and may leave the address empty.
    if (m == "client") {
        if (host.empty()) {
            dialogs().warning(this, NEEDS_ADDRESS);
            return;
        }
        auto answer = ask_main_till(host, *port, token);
        if (!answer) return;  // cancelled: nothing saved
        if (!answer->first) {
            dialogs().error(this, qs("Not saved — " + answer->second));
            return;
        }
    }
    if (m == "server" && token.empty()) {
        dialogs().warning(this,
                          "A Main till needs a network password, so that only your own tills "
                          "can reach the shop's data. Enter one and save again.");
        return;
    }
    bool changes_data = false;
    if (!guarded(this, [&] {
            // The comparison has to come before set_net_config(): afterwards net_config() would
            // give the new settings, and no change would be found.
            changes_data = data_source_changes(net_config(), m, host, *port);
            set_net_config(m, host, *port, token);
        }))
        return;
    // The conditions run from left to right: with no restart function the question is not asked,
    // and a "no" or a restart that returns false goes on to the message below.
    if (ctx_.restart &&
        dialogs().ask_yes_no(this, "Network settings saved.\n\nRestart the app now for the "
                                   "change to take effect?") &&
        ctx_.restart())
        return;
    dialogs().info(this, "Network settings saved.\n\nPlease CLOSE and REOPEN the app on this "
                         "device for the change to take effect.");
    // The session's cart, parked sales and tab belong to the data this till used before.
    if (changes_data && ctx_.end_session)
        ctx_.end_session();
    else
        refresh_status();
}

}  // namespace duvarin::ui
