#include "ui/shell/app.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/network/net_config.h"
#include "core/sales/day_activity.h"
#include "core/sales/parked_sales.h"
#include "ui/shell/after_sign_in.h"
#include "ui/shell/app_info.h"
#include "ui/shell/first_run_dialog.h"
#include "ui/shell/maintenance_hooks.h"
#include "ui/pos/cart_rules.h"
#include "ui/pos/serving.h"
#include "ui/shell/pin_switch_dialog.h"
#include "ui/shell/program_restart.h"
#include "ui/shell/sidebar.h"
#include "ui/shell/sign_in_screen.h"
#include "ui/shell/till_hooks.h"
#include "ui/widgets/window_place.h"
#include "core/store/db.h"
#include "core/store/profile.h"
#include "core/store/schema.h"
#include "ui/widgets/appearance.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/wheel.h"

namespace duvarin::ui {

App::App(QWidget* parent) : QMainWindow(parent), post_login_timer_(new QTimer(this)) {
    // The display scale was applied in main(): the toolkit takes it before any window.
    if (is_client()) {
        if (!main_till_answers())
            dialogs().warning(this,
                              "Can't reach the Main till on the network.\n\nCheck the Main till is "
                              "on and connected to the same Wi-Fi, or switch this device back to "
                              "'Single till' in Settings.");
    } else {
        init_db();
        if (is_server()) {
            if (auto error = start_till_server())
                dialogs().warning(this, "Could not start the till server: " + qs(*error));
        }
    }
    keep_parked_sales();
    try {
        start_dashboard_pusher();
    } catch (...) {
        // The owner dashboard is optional; the till works without it.
    }

    qApp->installEventFilter(new WheelRouter(this));
    install_keyboard(*qApp);
    setWindowTitle(APP_TITLE);
    // Its place on the screen is chosen as it is shown (show_fitted).
    resize(DEFAULT_WINDOW_W, DEFAULT_WINDOW_H);
    setStyleSheet(QString("QMainWindow { background: %1; }").arg(BG));

    force_light_appearance(*qApp);
    build_styles(*qApp);

    post_login_timer_->setObjectName("postLoginTimer");
    post_login_timer_->setSingleShot(true);
    post_login_timer_->setInterval(600);
    connect(post_login_timer_, &QTimer::timeout, this, &App::post_login_checks);

    startup();
}

void App::startup() {
    if (is_demo_run()) {
        try {
            if (!has_products()) load_demo_shop("admin");
        } catch (...) {
            // A refused or failed load leaves an ordinary empty sandbox.
        }
    }
    show_login();
}

void App::replace_central(QWidget* next) {
    // The old screen may be the sender of the click that got us here: delete it later.
    if (QWidget* old = takeCentralWidget()) {
        old->hide();
        old->deleteLater();
    }
    content_ = nullptr;
    page_ = nullptr;
    page_shown_.reset();
    nav_buttons_.clear();
    setCentralWidget(next);
    // The old screen held the keyboard; with no window manager (a kiosk) the window takes
    // it itself, or the next keys go nowhere.
    if (isVisible() && !isActiveWindow()) activateWindow();
}

void App::show_login() {
    QString title = APP_TITLE;
    DemoOffer offer = DemoOffer::OpenDemo;
    // An unreachable Main till must not keep the sign-in screen from showing.
    try {
        if (auto name = get_setting("company_name")) title = qs(*name);
        if (is_demo_run())
            offer = DemoOffer::LeaveDemo;
        else if (!has_products() && !has_sales())
            offer = DemoOffer::TryDemo;
    } catch (const std::exception&) {
        if (is_demo_run()) offer = DemoOffer::LeaveDemo;
    }
    auto* screen = new SignInScreen(title, offer);
    connect(screen, &SignInScreen::sign_in_requested, this, &App::do_login);
    connect(screen, &SignInScreen::try_demo_requested, this, &App::try_demo_shop);
    connect(screen, &SignInScreen::open_demo_requested, this, [this] { relaunch(true); });
    connect(screen, &SignInScreen::leave_demo_requested, this, [this] { relaunch(false); });
    replace_central(screen);
    screen->focus_username();
}

void App::try_demo_shop() {
    if (!guarded(this, [] { load_demo_shop("admin"); })) return;
    dialogs().info(this,
                   "Demo shop loaded!\n\nSign in as admin with the initial administrator password "
                   "and explore.\n\nWhen you go live, use Settings → Erase data to start fresh.");
    show_login();
}

void App::do_login() {
    auto* screen = qobject_cast<SignInScreen*>(centralWidget());
    if (!screen) return;
    std::string name = screen->username().trimmed().toStdString();
    std::string password = screen->password().toStdString();
    std::optional<SessionUser> user;
    if (!guarded(this, [&] { user = verify_login(name, password); })) return;
    if (!user) {
        dialogs().error(this, "Invalid credentials, or the account is inactive.");
        return;
    }
    session.user = std::move(user);
    try {
        daily_backup();
    } catch (...) {
        // A failed copy leaves the day unmarked; the next sign-in tries again.
    }
    build_shell();
    post_login_timer_->start();
}

void App::post_login_checks() {
    post_login_timer_->stop();
    if (!session.user) return;
    if (is_client()) tell_calls_left_in_doubt();
    bool reminder = false;
    bool ok = guarded(this, [&] {
        if (first_run_setup_needed()) {
            first_run_wizard();
            return;
        }
        reminder = evening_reminder_due(session.user->role);
        // Stored before asking, so the reminder comes once a day whatever the answer.
        if (reminder) mark_evening_reminder_shown();
    });
    if (!ok || !reminder) return;
    if (dialogs().ask_yes_no(this,
                             "It's evening and today's sales haven't been closed yet.\n\n"
                             "Do the Day / Cash-up now? (Dashboard → Reports → Day / "
                             "Cash-up)")) {
        session.open_cashup_tab = true;
        select(page_caption(Page::Dashboard), Page::Dashboard);
    }
}

void App::tell_calls_left_in_doubt() {
    std::vector<QString> told;
    bool cart_changed = false;
    for (const LeftInDoubt& call : calls_left_in_doubt()) {
        // A sale not recorded comes back to ring again, unless the till is already busy.
        const bool back = !call.cart.empty() && session.cart.empty() && !session.active_tab_id;
        if (back) {
            session.cart = call.cart;
            cart_changed = true;
        }
        told.push_back(qs(left_in_doubt_text(call, back)));
    }
    // The cart is on the screen behind the words that say it is back.
    if (cart_changed && page_shown_) rerender(*page_shown_);
    for (const QString& text : told) dialogs().info(this, text);
}

void App::first_run_wizard() {
    if (first_run_) return;
    first_run_ = new FirstRunDialog(this);
    connect(first_run_, &FirstRunDialog::setup_finished, this,
            [this](const QString& name, const QString& country) {
                first_run_->deleteLater();
                dialogs().info(this, QString("Done, %1!\n\nYour currency, taxes and receipts are "
                                             "set for %2.\n\nNext: add your products under "
                                             "Inventory → Add Product (or import a CSV), then "
                                             "start selling.")
                                         .arg(name, country));
                // The new business type shapes the navigation and pages at once.
                build_shell();
            });
    first_run_->open();
}

bool App::may_hand_over() {
    const auto served_before = session.active_tab_id;
    const std::size_t parked_before = session.held.size();
    const bool go = may_hand_over_till(this, session);
    // A hold or a park frees the Sell tab: the page shows it even when the hand-over
    // stops here (a PIN switch may still be cancelled).
    const bool freed = session.active_tab_id != served_before || session.held.size() != parked_before;
    if (freed && page_shown_) rerender(*page_shown_);
    return go;
}

void App::sign_out() {
    if (!may_hand_over()) return;
    post_login_timer_->stop();
    session.hand_over(std::nullopt);
    show_login();
}

void App::end_session() {
    post_login_timer_->stop();
    // The data changed under the session: its parked sales belonged to the old data.
    const std::filesystem::path parked = session.parked_file;
    session = Session{};
    session.parked_file = parked;
    if (auto failure = keep_parked(session)) dialogs().warning(this, qs(*failure));
    show_login();
}

void App::keep_parked_sales() {
    session.parked_file = parked_sales_file();
    ParkedRead read = read_parked_sales(session.parked_file);
    session.held = std::move(read.sales);
    if (read.set_aside)
        dialogs().warning(this, "The parked sales kept on this computer could not be read. The file was "
                                "kept as " + qs(read.set_aside->string()) + ".");
}

void App::pin_switch() {
    if (!may_hand_over()) return;
    auto* dlg = new PinSwitchDialog(this);
    connect(dlg, &PinSwitchDialog::switched, this, [this](const SessionUser& user) {
        session.hand_over(user);
        build_shell();
    });
    dlg->open();
}

bool App::relaunch(bool demo) {
    // Nothing of this run survives: the window goes before the program is replaced.
    hide();
    std::string failure = restart_program(demo);
    if (failure.empty()) {
        close();
        return true;
    }
    show();
    dialogs().error(this, "Could not restart the program: " + qs(failure));
    return false;
}

std::vector<NavItem> App::nav_items() const {
    if (!session.user) return {};
    return ui::nav_items(session.user->role, features().agency);
}

void App::build_shell() {
    if (!session.user) return;
    std::vector<NavItem> items;
    QString type;
    if (!guarded(this, [&] {
            items = nav_items();
            type = qs(get_setting("business_type").value_or(""));
        }))
        return;

    auto* shell = new QWidget;
    shell->setObjectName("mainShell");
    auto* row = new QHBoxLayout(shell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    const SessionUser& u = *session.user;
    SidebarContent c;
    c.business_type = type;
    c.user_name = qs(display_name(u));
    c.role = qs(u.role);
    c.items = items;
    c.on_select = [this](const QString& caption, Page page) { select(caption, page); };
    // A page opened by its key takes the focus, so the next keys act in it.
    c.on_key_select = [this](const QString& caption, Page page) {
        select(caption, page);
        if (page_) focus_into(page_);
    };
    c.on_pin_switch = [this] { pin_switch(); };
    c.on_sign_out = [this] { sign_out(); };
    QMap<QString, FlatButton*> buttons;
    row->addWidget(build_sidebar(c, buttons, shell));

    auto* content = new QWidget(shell);
    content->setObjectName("contentArea");
    content->setStyleSheet(QString("QWidget#contentArea { background: %1; }").arg(BG));
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 1);

    replace_central(shell);
    content_ = content;
    nav_buttons_ = buttons;
    if (items.empty()) return;
    // The first page takes the focus, so the first keys after signing in act in it.
    select(items.front().caption, items.front().page);
    if (page_) QTimer::singleShot(0, page_, [this] { if (page_) focus_into(page_); });
}

void App::select(const QString& caption, Page page) {
    for (auto it = nav_buttons_.begin(); it != nav_buttons_.end(); ++it) {
        it.value()->set_colours(it.key() == caption ? TEAL : SIDEBAR, TEAL);
        it.value()->paint(it.value()->resting());
    }
    open_page(page);
}

void App::rerender(Page page) {
    open_page(page);
}

void App::open_page(Page page) {
    if (!content_) return;
    page_shown_ = page;
    if (page_) {
        // The page may be rebuilt from one of its own buttons: delete it later.
        content_->layout()->removeWidget(page_);
        page_->hide();
        page_->setParent(nullptr);
        page_->deleteLater();
    }
    page_ = new QWidget(content_);
    page_->setObjectName("page");
    auto* v = new QVBoxLayout(page_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    content_->layout()->addWidget(page_);
    PageContext ctx{session, [this](Page next) { select(page_caption(next), next); },
                    [this, page] { rerender(page); }, [this] { end_session(); },
                    [this] { return relaunch(is_demo_run()); }, [this] { sign_out(); }};
    guarded(this, [&] { build_page(ctx, page, page_); });
}

}  // namespace duvarin::ui
