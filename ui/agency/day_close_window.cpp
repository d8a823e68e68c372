/*
 * Collects the counted balance of each account, hands the typed ones to day_close_float in one
 * call and shows the resulting variances. Accounts left blank take no part. On success the window
 * closes, the summary appears over the main window and the caller's callback runs; on failure it
 * stays open with the typed text, so the close can be tried again.
 */
#include "ui/agency/day_close_window.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/agency/agency_rules.h"
#include "core/agency/float_day.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// Lists only the accounts the close returned, one to a line. The variance goes in twice: as a
// number to choose the sign and as money text to be shown.
QString summary(const std::vector<DayCloseLine>& lines) {
    QString out = "Day close recorded (and logged):\n";
    for (const DayCloseLine& l : lines)
        out += "\n" + qs(day_close_line(l.name, money(l.expected), money(l.actual), l.variance,
                                        money(l.variance)));
    return out;
}

}  // namespace

void open_day_close_window(QWidget* parent, const std::vector<FloatAccount>& accounts,
                           const std::string& username, std::function<void()> done) {
    // Owned by the main window: the page it was opened from is rebuilt after a change.
    auto* w = new QDialog(parent->window());
    w->setObjectName("dayCloseWindow");
    w->setWindowTitle("Day close — float check");
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(true);
    auto* v = new QVBoxLayout(w);
    auto* heading =
        new QLabel("Type the ACTUAL balance for each line (leave blank to skip):", w);
    heading->setFont(ui_font(10, true));
    v->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    v->addLayout(grid);
    // Ties each box to its account's id, not to a row number. The click handler copies this list,
    // since the accounts passed in may be gone by then.
    std::vector<std::pair<std::int64_t, QLineEdit*>> entries;
    int r = 0;
    for (const FloatAccount& a : accounts) {
        grid->addWidget(new QLabel(qs(day_close_label(a)), w), r, 0);
        auto* book = new QLabel(qs("book: " + money(a.balance)), w);
        set_role(book, TextRole::Hint);
        grid->addWidget(book, r, 1);
        auto* e = new QLineEdit(w);
        // Numbered by row from 0, so the name follows the order of the accounts and not their ids.
        e->setObjectName(QString("dayCloseEntry%1").arg(r));
        grid->addWidget(e, r, 2);
        entries.emplace_back(a.id, e);
        ++r;
    }
    grid->setColumnStretch(2, 1);
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    row->addStretch(1);
    QPushButton* go = push_button(w, row, "🔒  Close the day", "dayCloseButton", true);
    go->setDefault(true);  // Enter in an entry closes the day; Esc closes as Cancel

    QObject::connect(go, &QPushButton::clicked, w, [=] {
        WhileBusy busy(go);
        FloatActuals actuals;
        for (const auto& [id, e] : entries) {
            const std::string text = e->text().trimmed().toStdString();
            // Blank differs from zero: a blank box leaves the account out, while a typed 0 is
            // passed on as a counted balance of 0.
            if (text.empty()) continue;
            // Letters are skipped without a word, as if left blank.
            if (auto n = read_number(text)) actuals.emplace_back(id, Value(*n));
        }
        // Also reached when boxes were filled but none held a number.
        if (actuals.empty()) {
            dialogs().info(w, "Type at least one actual balance.");
            return;
        }
        auto lines = guarded_value(w, [&] { return day_close_float(actuals, username); });
        if (!lines) return;
        // Fetched before closing, because the window is then due for deletion and the summary
        // needs an owner that stays.
        QWidget* owner = w->parentWidget();
        w->close();
        dialogs().info(owner, summary(*lines));
        // Calling an empty std::function throws, so a caller may pass none.
        if (done) done();
    });
    w->open();
    // With no accounts there is no first box to focus.
    if (!entries.empty()) entries.front().second->setFocus();
}

}  // namespace duvarin::ui
