// The keys that work everywhere: Tab reaches the coloured buttons and Enter, Return and
// Space press them, with a ring while they have the focus; Enter presses the focused push
// button and ticks the focused check box but stays an entry's own; the notebook keys act on
// the innermost notebook holding the focus and move the focus into the tab they open.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QSpinBox>
#include <QTreeView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "tests/ui/support/screen_host.h"
#include "ui/widgets/appearance.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// A tab holding one entry named after the tab.
QWidget* entry_tab(const QString& name) {
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    auto* e = new QLineEdit(tab);
    e->setObjectName(name);
    v->addWidget(e);
    return tab;
}

QColor pixel(QWidget* w, int x, int y) {
    return w->grab().toImage().pixelColor(x, y);
}

}  // namespace

class KeyboardTest : public ScreenHost {
    Q_OBJECT
    QWidget* page = nullptr;
    QTabWidget* outer = nullptr;
    QTabWidget* inner = nullptr;

    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
    }
    QString focus_name() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString("(nothing)");
    }

    // A page with an entry and an outer notebook of three tabs; the second holds an inner
    // notebook of eleven tabs, as the dashboard holds the reports.
    void build_notebooks() {
        auto* v = new QVBoxLayout(page);
        outer = sub_tabs(page, "outerTabs");
        add_sub_tab(outer, entry_tab("outer0"), "Sales");
        auto* holder = new QWidget;
        new QVBoxLayout(holder);
        inner = sub_tabs(holder, "innerTabs");
        for (int i = 0; i < 11; ++i) add_sub_tab(inner, entry_tab(QString("inner%1").arg(i)), QString("Report %1").arg(i + 1));
        add_sub_tab(outer, holder, "Reports");
        add_sub_tab(outer, entry_tab("outer2"), "Profit & Loss");
        v->addWidget(outer);
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    void focus(const QString& name) {
        auto* w = page->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        w->setFocus();
        QTRY_COMPARE(focus_name(), name);
    }

  private slots:
    void init() {
        open({.business = ""});
        build_styles(*qApp);
        page = new QWidget(window());
        page->resize(window()->size());
    }

    // Tab goes from an entry to the coloured button; each of the three keys presses it once.
    void tab_reaches_a_flat_button_and_keys_press_it_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void tab_reaches_a_flat_button_and_keys_press_it() {
        QFETCH(int, key);
        auto* v = new QVBoxLayout(page);
        auto* entry = new QLineEdit(page);
        entry->setObjectName("before");
        v->addWidget(entry);
        int pressed = 0;
        FlatButton* b = flat_btn(page, "Day close", [&] { ++pressed; }, {.bg = TEAL});
        b->setObjectName("dayClose");
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        focus("before");
        press(Qt::Key_Tab);
        QCOMPARE(focus_name(), QString("dayClose"));
        press(key);
        QCOMPARE(pressed, 1);
        press(Qt::Key_A);  // other keys do nothing
        QCOMPARE(pressed, 1);
    }

    // A list reached by Tab selects a row, so "Open selected" works at once: its current
    // row, else the first; a selection already made stays.
    void a_list_reached_by_tab_selects_a_row_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("selected");
        QTest::newRow("no current row: the first") << -1 << 0;
        QTest::newRow("the current row") << 2 << 2;
    }
    void a_list_reached_by_tab_selects_a_row() {
        QFETCH(int, current);
        QFETCH(int, selected);
        auto* v = new QVBoxLayout(page);
        auto* entry = new QLineEdit(page);
        entry->setObjectName("before");
        v->addWidget(entry);
        auto* list = new QTreeView(page);
        list->setObjectName("tables");
        auto* model = new QStandardItemModel(3, 1, list);
        for (int r = 0; r < 3; ++r) model->setItem(r, 0, new QStandardItem(QString("Table %1").arg(r + 1)));
        list->setModel(model);
        v->addWidget(list);
        if (current >= 0)
            list->selectionModel()->setCurrentIndex(model->index(current, 0),
                                                    QItemSelectionModel::NoUpdate);
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        focus("before");
        press(Qt::Key_Tab);
        QCOMPARE(focus_name(), QString("tables"));
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.front().row(), selected);
        // Shift+Tab out and Tab back: the selection is kept.
        press(Qt::Key_Down);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Tab);
        QCOMPARE(list->selectionModel()->selectedRows().front().row(), std::min(selected + 1, 2));
    }

    // Tab in a multi-line box moves on, as in every other field, instead of typing a tab.
    void tab_leaves_a_multi_line_box() {
        auto* v = new QVBoxLayout(page);
        auto* notes = new QPlainTextEdit("Paid in cash", page);
        notes->setObjectName("notes");
        v->addWidget(notes);
        auto* after = new QLineEdit(page);
        after->setObjectName("after");
        v->addWidget(after);
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        focus("notes");
        press(Qt::Key_Tab);
        QCOMPARE(focus_name(), QString("after"));
        QCOMPARE(notes->toPlainText(), QString("Paid in cash"));
    }

    // The focused flat button shows a teal ring at its edge, on a light and a dark colour.
    void a_focused_flat_button_shows_a_ring_data() {
        QTest::addColumn<QString>("bg");
        QTest::newRow("dark sidebar") << QString(SIDEBAR);
        QTest::newRow("light calendar day") << QString("#eef3f4");
    }
    void a_focused_flat_button_shows_a_ring() {
        QFETCH(QString, bg);
        auto* v = new QVBoxLayout(page);
        auto* entry = new QLineEdit(page);
        entry->setObjectName("before");
        v->addWidget(entry);
        FlatButton* b = flat_btn(page, "Inventory", {}, {.bg = bg, .hover = bg});
        b->setObjectName("flat");
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        focus("before");
        const int mid = b->height() / 2;
        QCOMPARE(pixel(b, 0, mid), QColor(bg));
        press(Qt::Key_Tab);
        QCOMPARE(focus_name(), QString("flat"));
        QCOMPARE(pixel(b, 0, mid), QColor(TEAL));
        QCOMPARE(pixel(b, b->width() - 1, mid), QColor(TEAL));
        QCOMPARE(b->painted(), bg);  // its own colour stays
    }

    // Enter presses the focused push button and ticks the focused check box; in an entry
    // it stays the entry's own and presses no button of the page.
    void enter_presses_the_focused_control_only() {
        auto* v = new QVBoxLayout(page);
        auto* entry = new QLineEdit(page);
        entry->setObjectName("entry");
        v->addWidget(entry);
        auto* row = new QHBoxLayout;
        v->addLayout(row);
        QPushButton* record = push_button(page, row, "Record", "record", true);
        auto* box = new QCheckBox("Print receipt", page);
        box->setObjectName("printBox");
        v->addWidget(box);
        int clicks = 0, returns = 0;
        connect(record, &QPushButton::clicked, this, [&] { ++clicks; });
        connect(entry, &QLineEdit::returnPressed, this, [&] { ++returns; });
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(window()));

        focus("entry");
        press(Qt::Key_Return);
        QCOMPARE(returns, 1);
        QCOMPARE(clicks, 0);
        press(Qt::Key_Tab);
        QCOMPARE(focus_name(), QString("record"));
        press(Qt::Key_Return);
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks, 2);
        press(Qt::Key_Tab);
        QCOMPARE(focus_name(), QString("printBox"));
        press(Qt::Key_Return);
        QVERIFY(box->isChecked());
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!box->isChecked());
        box->setEnabled(false);
        record->setFocus();
        record->setEnabled(false);
        QTest::keyClick(record, Qt::Key_Return);  // a disabled button stays unpressed
        QCOMPARE(clicks, 2);
    }

    // Each key from a start: where the outer and inner notebooks are, and the focus.
    void notebook_keys_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("outer_tab");
        QTest::addColumn<int>("inner_tab");
        QTest::addColumn<QString>("focus");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        // clang-format off
        QTest::newRow("Ctrl+PgDown: next outer tab, into it") << "outer0" << int(Qt::Key_PageDown) << ctrl << 1 << 0 << "innerTabBar";
        QTest::newRow("Ctrl+Tab: the same")                << "outer0" << int(Qt::Key_Tab) << ctrl << 1 << 0 << "innerTabBar";
        QTest::newRow("Ctrl+PgUp from the first wraps")    << "outer0" << int(Qt::Key_PageUp) << ctrl << 2 << 0 << "outer2";
        QTest::newRow("Ctrl+Shift+Tab: the same")          << "outer0" << int(Qt::Key_Backtab) << (ctrl | shift) << 2 << 0 << "outer2";
        QTest::newRow("Alt+3: third outer tab")            << "outer0" << int(Qt::Key_3) << alt << 2 << 0 << "outer2";
        QTest::newRow("Alt+9 past the last: nothing")      << "outer0" << int(Qt::Key_9) << alt << 0 << 0 << "outer0";
        QTest::newRow("inner: Ctrl+PgDown")                << "inner0" << int(Qt::Key_PageDown) << ctrl << 1 << 1 << "inner1";
        QTest::newRow("inner: Ctrl+PgUp wraps to the 11th") << "inner0" << int(Qt::Key_PageUp) << ctrl << 1 << 10 << "inner10";
        QTest::newRow("inner: Alt+9")                      << "inner0" << int(Qt::Key_9) << alt << 1 << 8 << "inner8";
        QTest::newRow("inner: Alt+0 is the tenth")         << "inner0" << int(Qt::Key_0) << alt << 1 << 9 << "inner9";
        QTest::newRow("inner tab bar: inner notebook")     << "innerTabBar" << int(Qt::Key_PageDown) << ctrl << 1 << 1 << "inner1";
        QTest::newRow("outer tab bar: outer notebook")     << "outerTabBar" << int(Qt::Key_PageDown) << ctrl << 1 << 0 << "innerTabBar";
        // clang-format on
    }
    void notebook_keys() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, outer_tab);
        QFETCH(int, inner_tab);
        QFETCH(QString, focus);
        build_notebooks();
        outer->tabBar()->setObjectName("outerTabBar");
        inner->tabBar()->setObjectName("innerTabBar");
        if (start.startsWith("inner")) outer->setCurrentIndex(1);
        this->focus(start);
        press(key, Qt::KeyboardModifiers(mods));
        QCOMPARE(outer->currentIndex(), outer_tab);
        QCOMPARE(inner->currentIndex(), inner_tab);
        QCOMPARE(focus_name(), focus);
    }

    // Ctrl+T lists every tab, also past the tenth; the one chosen opens with the focus in it.
    void the_chooser_reaches_every_tab() {
        build_notebooks();
        outer->setCurrentIndex(1);
        focus("inner0");
        press(Qt::Key_T, Qt::ControlModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList listed;
        for (QAction* a : menu->actions()) listed << a->text();
        QCOMPARE(listed, sub_tab_captions(inner));
        QCOMPARE(listed.size(), 11);
        QTest::keyClick(menu, Qt::Key_Up);  // from the first to the last
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(inner->currentIndex(), 10);
        QTRY_COMPARE(focus_name(), QString("inner10"));
    }

    // A notebook's tabs name their keys: the first ten, Alt+0 for the tenth.
    void tabs_name_their_keys() {
        build_notebooks();
        QStringList tips;
        for (int i = 0; i < inner->count(); ++i) tips << inner->tabToolTip(i);
        QCOMPARE(tips, (QStringList{"Alt+1", "Alt+2", "Alt+3", "Alt+4", "Alt+5", "Alt+6", "Alt+7",
                                    "Alt+8", "Alt+9", "Alt+0", ""}));
        QCOMPARE(sub_tab_captions(outer).last(), QString("Profit & Loss"));
    }

    // Whatever has the focus shows a teal edge: the push button, the check box's band, the
    // list and the tab bar's chosen tab.
    void focused_controls_show_a_teal_ring_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("push button") << "button";
        QTest::newRow("check box") << "check";
        QTest::newRow("list") << "list";
        QTest::newRow("combo box") << "combo";
        QTest::newRow("spin box") << "spin";
        QTest::newRow("date field") << "date";
        QTest::newRow("tab bar") << "tabs";
    }
    void focused_controls_show_a_teal_ring() {
        QFETCH(QString, kind);
        auto* v = new QVBoxLayout(page);
        auto* entry = new QLineEdit(page);
        entry->setObjectName("before");
        v->addWidget(entry);
        QWidget* w = nullptr;
        if (kind == "button") w = push_button(page, "Transfer", "control");
        if (kind == "check") w = new QCheckBox("Print receipt", page);
        if (kind == "list") w = new QTreeView(page);
        if (kind == "combo") {
            auto* c = new QComboBox(page);
            c->addItems({"Cash", "Mobile Money"});
            w = c;
        }
        if (kind == "spin") w = new QSpinBox(page);
        if (kind == "date") w = date_field(page, 10).entry;
        if (kind == "tabs") {
            QTabWidget* tabs = sub_tabs(page, "tabs");
            add_sub_tab(tabs, new QWidget, "Sell");
            add_sub_tab(tabs, new QWidget, "Invoices");
            w = tabs->tabBar();
        }
        w->setObjectName("control");
        if (!w->parentWidget() || w->parentWidget() == page) v->addWidget(w);
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        focus("before");
        const QImage resting = w->grab().toImage();
        press(Qt::Key_Tab);
        QCOMPARE(focus_name(), QString("control"));
        const QImage focused = w->grab().toImage();
        QCOMPARE(focused.size(), resting.size());  // nothing moves
        // Pixels near the program's teal along the top edge and the middle line.
        auto teal_edge = [](const QImage& img) {
            const QColor t(TEAL);
            int teal = 0;
            for (int x = 0; x < img.width(); ++x)
                for (int y : {0, 1, 2}) {
                    const QColor c = img.pixelColor(x, y);
                    teal += std::abs(c.red() - t.red()) + std::abs(c.green() - t.green()) +
                                std::abs(c.blue() - t.blue()) < 60;
                }
            return teal;
        };
        if (kind == "check") {
            QVERIFY(resting.pixelColor(1, 1) != focused.pixelColor(1, 1));
        } else {
            QCOMPARE(teal_edge(resting), 0);
            // The tab bar's ring is on its chosen tab only.
            const int least = kind == "tabs" ? 0 : focused.width() / 2;
            QVERIFY2(teal_edge(focused) > least, qPrintable(QString::number(teal_edge(focused))));
        }
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
