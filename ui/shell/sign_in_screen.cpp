/*
 * Lays out the sign-in form in a centred column and reports what the user wants through signals;
 * it checks no password and starts no demo itself. The constructor builds everything once, and the
 * demo offer passed in decides which button closes the column. On sign_in_requested the owner
 * reads username() and password(), which return the fields' present text. The two line edits are
 * the only widgets kept as members, since the rest need no access after construction.
 */
#include "ui/shell/sign_in_screen.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/app_info.h"
#include "ui/widgets/appearance.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

QLabel* line(const QString& text, int pt, bool bold, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(ui_font(pt, bold));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

SignInScreen::SignInScreen(const QString& business_name, DemoOffer offer, QWidget* parent)
    : QWidget(parent) {
    setObjectName("signInScreen");
    auto* outer = new QVBoxLayout(this);
    // Stretch 3 here against 4 below the column puts it slightly above the middle: of 70 spare
    // pixels, 30 go above and 40 below.
    outer->addStretch(3);

    auto* column = new QWidget(this);
    auto* col = new QVBoxLayout(column);
    col->setSpacing(6);

    auto* title = line("🏪  " + business_name, 20, true, column);
    title->setObjectName("signInTitle");
    title->setWordWrap(true);
    col->addWidget(title);
    QLabel* publisher = line(PUBLISHER, 10, false, column);
    set_role(publisher, TextRole::Muted);
    col->addWidget(publisher);
    col->addSpacing(18);

    auto* form_box = new QWidget(column);
    auto* form = new QFormLayout(form_box);
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    user_ = new QLineEdit(form_box);
    user_->setObjectName("username");
    password_ = new QLineEdit(form_box);
    password_->setObjectName("password");
    password_->setEchoMode(QLineEdit::Password);
    // Room for 26 zeros of the field's own font plus 12 pixels, so the width follows the font: at
    // 8 pixels a digit, 8 * 26 + 12 = 220.
    int entry_w = user_->fontMetrics().horizontalAdvance('0') * 26 + 12;
    user_->setFixedWidth(entry_w);
    password_->setFixedWidth(entry_w);
    form->addRow("Username", user_);
    form->addRow("Password", password_);
    col->addWidget(form_box, 0, Qt::AlignHCenter);
    col->addSpacing(8);

    auto* sign_in = push_button(column, "Sign in", "signInButton");
    mark(sign_in, STYLE_PRIMARY);
    sign_in->setMinimumWidth(140);
    col->addWidget(sign_in, 0, Qt::AlignHCenter);
    col->addSpacing(4);

    // Names the first administrator's password without ever showing it.
    auto* hint = line(
        "First-time login:  admin  /  the initial administrator password "
        "set when the program was installed",
        9, false, column);
    hint->setObjectName("signInHint");
    set_role(hint, TextRole::Hint);
    col->addWidget(hint);
    col->addSpacing(14);

    // One offer is shown per screen. There is no default branch, so a new DemoOffer value needs
    // its own case here or the column ends without a button.
    switch (offer) {
        case DemoOffer::LeaveDemo: {
            // The banner stands above the leave button, so that whoever signs in during the demo
            // run sees which data they are working on.
            auto* banner =
                line("🎭  DEMO SHOP — your real business data is untouched", 10, true, column);
            banner->setObjectName("demoBanner");
            banner->setStyleSheet(
                QString("color: %1; background: %2; padding: 6px 14px;").arg(WARN_TEXT, WARN_BG));
            col->addWidget(banner, 0, Qt::AlignHCenter);
            auto* leave =
                push_button(column, "⏻  Leave demo (back to my business)", "leaveDemoButton");
            connect(leave, &QPushButton::clicked, this, &SignInScreen::leave_demo_requested);
            col->addWidget(leave, 0, Qt::AlignHCenter);
            break;
        }
        case DemoOffer::TryDemo: {
            auto* b = push_button(column, "▶  Try a demo shop (sample data)", "tryDemoButton");
            connect(b, &QPushButton::clicked, this, &SignInScreen::try_demo_requested);
            col->addWidget(b, 0, Qt::AlignHCenter);
            break;
        }
        case DemoOffer::OpenDemo: {
            auto* b = push_button(column, "🎭  Open demo shop (sandbox — real data untouched)",
                                  "openDemoButton");
            connect(b, &QPushButton::clicked, this, &SignInScreen::open_demo_requested);
            col->addWidget(b, 0, Qt::AlignHCenter);
            break;
        }
    }

    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(4);

    // Clicking the button and pressing Enter in the password field raise the same signal, so the
    // owner handles one request for both.
    connect(sign_in, &QPushButton::clicked, this, &SignInScreen::sign_in_requested);
    connect(password_, &QLineEdit::returnPressed, this, &SignInScreen::sign_in_requested);
    // Enter in the user name moves on to the password instead of signing in with a half-filled
    // form.
    connect(user_, &QLineEdit::returnPressed, password_, [this] { password_->setFocus(); });
}

// Returned as typed, with no trimming or change of case; the same holds for password().
QString SignInScreen::username() const {
    return user_->text();
}
QString SignInScreen::password() const {
    return password_->text();
}
void SignInScreen::focus_username() {
    user_->setFocus();
}

}  // namespace duvarin::ui
