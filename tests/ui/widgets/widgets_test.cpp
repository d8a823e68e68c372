// The small shared widgets: flat button, push button, figure tiles, list with columns,
// text roles, the date range bar, clipboard, and the file names suggested from typed text.
#include <QApplication>
#include <QColor>
#include <QClipboard>
#include <QDialog>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QScopeGuard>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "tests/ui/support/ui_world.h"
#include "ui/widgets/appearance.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/date_range_bar.h"
#include "ui/widgets/file_names.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/header.h"
#include "ui/widgets/kpi_row.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_roles.h"
#include "ui/widgets/tree.h"

using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// QTest runs init() and cleanup() around each test function and, for a test with a _data slot,
// around each row. Every case therefore starts with a page that holds only an empty vertical
// layout, and index 0 in that layout means the first widget the case itself added.
class WidgetsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> page;

  private slots:
    void init() {
        page = std::make_unique<QWidget>();
        new QVBoxLayout(page.get());
    }
    // Resetting the page deletes its children too, so the raw widget pointers the tests hold are
    // valid only until here.
    void cleanup() { page.reset(); }

    void flat_button_hovers_and_clicks() {
        int clicks = 0;
        // The braces name only the colours under test. The helper both parents the button to the
        // page and appends it to the page's layout, which the next two checks pin down.
        FlatButton* b =
            flat_btn(page.get(), "Go", [&] { ++clicks; }, {.bg = "#0e3d4d", .hover = "#10657A"});
        QCOMPARE(b->parentWidget(), page.get());
        QCOMPARE(page->layout()->indexOf(b), 0);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        // The enter and leave events are built by hand and sent straight to the button, so the
        // result does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(b, &enter);
        QCOMPARE(b->painted(), QString("#10657A"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        QCOMPARE(b->painted(), QString("#0e3d4d"));
        // The right click comes first, while the count is still 0. A button that reacted to any
        // mouse button would already fail here.
        QTest::mouseClick(b, Qt::RightButton);
        QCOMPARE(clicks, 0);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        // Without a hover colour it stays in its own.
        FlatButton* plain = flat_btn(page.get(), "Plain", nullptr, {.bg = "#1b8a5a"});
        QCOMPARE(plain->hover(), QString("#1b8a5a"));
        QTest::mouseClick(plain, Qt::LeftButton);  // no command: nothing happens
    }

    // Inside a dialog, where Qt would make a button the automatic default, and with an "&"
    // that Qt would take as a shortcut mark.
    void push_button_shows_its_caption_and_is_never_a_default() {
        QDialog dialog;
        auto* row = new QHBoxLayout(&dialog);
        // The label takes index 0, so finding the placed button at index 1 shows that it is
        // appended after what the row already holds.
        row->addWidget(new QLabel("Before", &dialog));
        // The form without a layout leaves placing to the caller, which is why the row later
        // reports -1 for this button.
        QPushButton* plain = push_button(&dialog, "Fish & Chips", "fishButton");
        QPushButton* placed = push_button(&dialog, row, "Save & close", "saveButton", true);
        QCOMPARE(plain->objectName(), QString("fishButton"));
        QCOMPARE(row->indexOf(placed), 1);
        QCOMPARE(row->indexOf(plain), -1);
        for (QPushButton* b : {plain, placed}) {
            // The check goes through mnemonic() and not the text itself, because a caption with a
            // doubled "&" shows one "&" and has no shortcut. A single "&" would yield a key
            // sequence here and fail.
            QVERIFY(QKeySequence::mnemonic(b->text()).isEmpty());
            QVERIFY(!b->autoDefault());
            QVERIFY(!b->isDefault());
        }
        QCOMPARE(placed->property("duvarinStyle").toString(), QString(STYLE_PRIMARY));
        // A property never set reads back as an invalid QVariant, so an ordinary button must leave
        // it unset and not set it to an empty style.
        QVERIFY(!plain->property("duvarinStyle").isValid());
    }

    // Under the program's style sheet, as the running program shows them.
    void text_roles_look_the_same_everywhere_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("bold_points");  // 0: the font is left alone
        // clang-format off
        QTest::newRow("heading") << int(TextRole::Heading) << QString(INK)   << 11;
        QTest::newRow("caption") << int(TextRole::Caption) << QString(INK)   << 10;
        QTest::newRow("hint")    << int(TextRole::Hint)    << QString(HINT)  << 0;
        QTest::newRow("muted")   << int(TextRole::Muted)   << QString(MUTED) << 0;
        QTest::newRow("error")   << int(TextRole::Error)   << QString(RED)   << 0;
        // clang-format on
    }
    void text_roles_look_the_same_everywhere() {
        QFETCH(int, role);
        QFETCH(QString, colour);
        QFETCH(int, bold_points);
        // build_styles() works on the application object, which all tests in this program share.
        // The guard puts the style sheet and font back even when a failing QCOMPARE returns early,
        // so later tests do not inherit them.
        const QString sheet = qApp->styleSheet();
        const QFont font = QApplication::font();
        auto restore = qScopeGuard([&] {
            qApp->setStyleSheet(sheet);
            QApplication::setFont(font);
        });
        build_styles(*qApp);
        QLabel* l = role_label(page.get(), TextRole(role), "Total", {.name = "line", .wrap = true});
        // The label is never shown, and Qt applies a style sheet to a widget's palette and font
        // only when it is polished. Without this call the checks below could read the values from
        // before the styling.
        l->ensurePolished();
        QCOMPARE(l->objectName(), QString("line"));
        QVERIFY(l->wordWrap());
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(colour));
        // For a role with 0 only the absence of bold is checked, not the size, since that follows
        // the application's font.
        if (bold_points) {
            QVERIFY(l->font().bold());
            QCOMPARE(l->font().pointSize(), bold_points);
        } else {
            QVERIFY(!l->font().bold());
        }
    }

    // A preset fills both fields with its days, then shows them; the show button shows the
    // typed days; with a presets caption the presets stand on a row above the fields.
    void date_range_bar_data() {
        QTest::addColumn<QString>("presets_caption");
        QTest::newRow("presets beside the fields") << QString();
        QTest::newRow("presets on a row above") << QString("Period:");
    }
    void date_range_bar() {
        QFETCH(QString, presets_caption);
        // The cast relies on init() having installed a QVBoxLayout.
        auto* body = static_cast<QVBoxLayout*>(page->layout());
        int shows = 0;
        QString shown_from;
        // The full qualification is needed because this test slot has the same name and hides the
        // function inside the class. The callback captures bar by reference while bar is still
        // being initialised, so it may run only after this statement, as it does on the clicks
        // below.
        DateRangeBar bar = ::duvarin::ui::date_range_bar(
            page.get(), body,
            {.prefix = "trial",
             .start = {"2026-03-01", "2026-03-15"},
             .presets = {{"Last year", "trialYearButton",
                          [] {
                              return DayRange{"2025-01-01", "2025-12-31"};
                          }}},
             .presets_caption = presets_caption},
            [&] {
                ++shows;
                shown_from = bar.from->text();
            });
        // The object names are built from the prefix: "trial" gives trialBar, trialFromEntry,
        // trialToEntry and trialShowButton. The preset's name is passed in whole.
        QCOMPARE(page->findChild<QWidget*>("trialBar"), bar.show->parentWidget());
        QCOMPARE(bar.from->objectName(), QString("trialFromEntry"));
        QCOMPARE(bar.to->objectName(), QString("trialToEntry"));
        QCOMPARE(bar.show->objectName(), QString("trialShowButton"));
        QCOMPARE(bar.from->text(), QString("2026-03-01"));
        QCOMPARE(bar.to->text(), QString("2026-03-15"));

        auto* preset = page->findChild<QPushButton*>("trialYearButton");
        QVERIFY(preset);
        // Positions mean something only once the layout has run, so the page is shown and exposed
        // before geometry is compared.
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        const bool above = preset->geometry().bottom() < bar.from->parentWidget()->geometry().top();
        QCOMPARE(above, !presets_caption.isEmpty());

        QTest::mouseClick(preset, Qt::LeftButton);
        QCOMPARE(shows, 1);
        // shown_from was read inside the callback, so this proves the fields were filled before
        // the callback ran, not after it.
        QCOMPARE(shown_from, QString("2025-01-01"));
        QCOMPARE(bar.to->text(), QString("2025-12-31"));

        bar.from->setText("2026-01-05");
        QTest::mouseClick(bar.show, Qt::LeftButton);
        // Exactly 2: setting the text by itself must not trigger a show, only the click does.
        QCOMPARE(shows, 2);
        QCOMPARE(shown_from, QString("2026-01-05"));
        QCOMPARE(bar.to->text(), QString("2025-12-31"));
    }

    void tiles_share_the_row() {
        QWidget* row = kpi_row(page.get(), {{"Sales today", "UGX 120,000", "#1b8a5a"},
                                            {"Expenses", "UGX 8,000", "#b00020"},
                                            {"Debtors", "UGX 9,600", "#0e3d4d"}});
        // At 900 pixels three equal tiles get just under 300 each after margins and spacing, which
        // leaves room above the 200 checked below. The one pixel of tolerance covers the remainder
        // when the width does not divide evenly.
        page->resize(900, 200);
        page->show();
        QApplication::processEvents();
        auto tiles = row->findChildren<QFrame*>("kpiTile");
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles[0]->findChild<QLabel*>("kpiTitle")->text(), QString("Sales today"));
        QCOMPARE(tiles[1]->findChild<QLabel*>("kpiValue")->text(), QString("UGX 8,000"));
        QVERIFY(qAbs(tiles[0]->width() - tiles[2]->width()) <= 1);
        QVERIFY(tiles[0]->width() > 200);
    }

    void list_with_columns() {
        // Each column is a key, a caption and a width, and the last argument is the number of rows
        // to leave room for: 5 rows at 26 pixels need at least 130. column_of() looks up the key,
        // so "total" gives 1 although the caption is "Total".
        QTreeWidget* t = mktree(page.get(), {{"ref", "Ref", 120}, {"total", "Total", 90}}, 5);
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->headerItem()->text(1), QString("Total"));
        QCOMPARE(t->columnWidth(0), 120);
        QCOMPARE(column_of(t, "total"), 1);
        QCOMPARE(column_of(t, "missing"), -1);
        QVERIFY(!t->rootIsDecorated());
        QVERIFY(t->minimumHeight() >= 5 * 26);
    }

    void header_and_clipboard() {
        QLabel* h = header(page.get(), "📦  Inventory");
        QCOMPARE(h->font().pointSize(), 18);
        QVERIFY(h->font().bold());
        QCOMPARE(h->contentsMargins(), QMargins(20, 16, 0, 10));
        copy_text("S20261215-001 UGX 10,500");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("S20261215-001 UGX 10,500"));
    }

    void safe_file_name_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain dates") << "sales_2026-05-01_2026-05-31.csv"
                                     << "sales_2026-05-01_2026-05-31.csv";
        // Each refused character becomes its own dash and neighbours are not merged: the three
        // slashes give three dashes while the dots stay, and in the next row the colon and the
        // backslash of "C:\tmp" give "C--tmp".
        QTest::newRow("slashes") << "sales_01/05/2026_../x.csv" << "sales_01-05-2026_..-x.csv";
        QTest::newRow("backslash and colon") << "report_C:\\tmp.txt" << "report_C--tmp.txt";
        QTest::newRow("refused marks") << "a<b>c\"d|e?f*g" << "a-b-c-d-e-f-g";
        QTest::newRow("control character") << "a\tb" << "a-b";
        QTest::newRow("letters beyond ASCII") << "ripoti_Ç.csv" << "ripoti_Ç.csv";
        // A name of nothing but dots would mean a folder, so it gets the same fallback as empty
        // text.
        QTest::newRow("only dots") << ".." << "export";
        QTest::newRow("empty") << "" << "export";
    }
    void safe_file_name() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        // The function takes and returns UTF-8 in a std::string, so the text is converted both
        // ways. It is qualified because the slot of the same name hides it.
        QCOMPARE(QString::fromStdString(duvarin::ui::safe_file_name(typed.toStdString())), name);
    }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
