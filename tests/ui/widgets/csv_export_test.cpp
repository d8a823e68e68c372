// Saving a list as CSV: the bytes written, the file name, and cancelling.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/support/ui_world.h"
#include "ui/widgets/csv_export.h"

using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// Exports a small table through export_csv with scripted dialogs, then compares the bytes on disk,
// the returned path and the boxes recorded. init gives each case its own temporary folder and
// script. The script's files list answers the save picker, and leaving it empty acts as
// cancelling. An empty returned path means that nothing was saved.
class CsvExportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedScope> dialogs;
    std::unique_ptr<QTemporaryDir> tmp;
    const QStringList headers{"Product", "Note", "Qty"};
    const std::vector<QStringList> rows{{"Sugar 1kg", "plain", "2"},
                                        {"Rice, 2kg", "say \"hi\"", "1.5"},
                                        {"Café crème", "two\nlines", ""}};

    // The marker keeps a file that cannot be opened apart from one that is empty.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

  private slots:
    void init() {
        dialogs = std::make_unique<ScriptedScope>();
        tmp = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        dialogs.reset();
        tmp.reset();
    }

    void writes_quoted_utf8_rows_with_crlf() {
        QString path = tmp->filePath("stock.csv");
        (*dialogs)->files = {path};
        QCOMPARE(export_csv(nullptr, headers, rows, "stock_2026-12-15.csv"), path);
        // Only fields with a comma, quote or line break are quoted, and an inner quote is doubled.
        // The break inside a field stays a bare newline while rows end in CRLF. The accented
        // letters are two UTF-8 bytes each, and no byte order mark comes first.
        QByteArray expected =
            "Product,Note,Qty\r\n"
            "Sugar 1kg,plain,2\r\n"
            "\"Rice, 2kg\",\"say \"\"hi\"\"\",1.5\r\n"
            "Caf\xC3\xA9 cr\xC3\xA8me,\"two\nlines\",\r\n";
        QCOMPARE(read(path), expected);
        QCOMPARE((*dialogs)->of(Box::Save), QStringList{"stock_2026-12-15.csv"});
        QCOMPARE((*dialogs)->of(Box::Info), QStringList{"Saved:\n" + path});
    }

    void a_name_without_extension_gets_csv() {
        (*dialogs)->files = {tmp->filePath("report")};
        QCOMPARE(export_csv(nullptr, headers, {}, "report.csv"), tmp->filePath("report.csv"));
        // With no rows the heading line is still written.
        QCOMPARE(read(tmp->filePath("report.csv")), QByteArray("Product,Note,Qty\r\n"));
    }

    void cancelling_writes_and_shows_nothing() {
        QCOMPARE(export_csv(nullptr, headers, rows, "stock.csv"), QString());
        QCOMPARE((*dialogs)->all(), QStringList{"stock.csv"});  // the picker only
        QVERIFY(QDir(tmp->path()).entryList(QDir::Files).isEmpty());
    }

    void an_unwritable_place_is_an_error_not_a_saved() {
        (*dialogs)->files = {tmp->filePath("no/such/folder/x.csv")};
        // The parent folders do not exist and are not created, so the save fails. The empty path
        // is the same as after cancelling; the error box tells the two apart.
        QCOMPARE(export_csv(nullptr, headers, rows, "x.csv"), QString());
        QCOMPARE((*dialogs)->of(Box::Error).size(), 1);
        QVERIFY((*dialogs)->of(Box::Info).isEmpty());
    }
};

QTEST_MAIN(CsvExportTest)
#include "csv_export_test.moc"
