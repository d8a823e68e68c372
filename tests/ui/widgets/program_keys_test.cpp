// The program-wide keys: the README's "Keyboard" table is the code's table, each row's
// keys are the ones its text names, and none takes a key of the Sell tab.
#include <QKeySequence>
#include <QTest>

#include "tests/ui/support/readme_table.h"
#include "ui/pos/sell_keys.h"
#include "ui/widgets/program_keys.h"

using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

QString text_of(int key) {
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

}  // namespace

class ProgramKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void the_readme_lists_the_keys_of_the_code() {
        QStringList code;
        for (const ProgramKey& k : program_keys())
            code << QString::fromUtf8(k.key) + " | " + QString::fromUtf8(k.does);
        const QStringList readme = readme_table_rows("## Keyboard");
        QVERIFY2(!readme.isEmpty(), "no key table under \"## Keyboard\" in the README");
        QCOMPARE(readme, code);
    }

    // Right before the Sell tab's own keys, and saying that they follow.
    void the_keyboard_section_comes_before_the_sell_keys() {
        const QStringList lines = readme_lines();
        const auto at = lines.indexOf("## Keyboard");
        const auto sell = lines.indexOf("## Selling without the mouse");
        QVERIFY(at >= 0 && sell > at);
        for (auto i = at + 1; i < sell; ++i) QVERIFY2(!lines[i].startsWith("## "), qPrintable(lines[i]));
        QVERIFY(lines.mid(at, sell - at).join('\n').contains("next section"));
    }

    // A row's text names its first and last key ("Ctrl+1 … Ctrl+6" names all six).
    void each_row_names_its_keys() {
        for (const ProgramKey& k : program_keys()) {
            if (k.qt_keys.empty() || k.acts_in == KeyPlace::Button) continue;
            const QString key = QString::fromUtf8(k.key);
            QVERIFY2(key.startsWith(text_of(k.qt_keys.front())), k.key);
            QVERIFY2(key.contains(text_of(k.qt_keys.back())), k.key);
            QVERIFY2(k.qt_keys.size() <= 2 || key.contains(" … "), k.key);
        }
    }

    // No key is taken twice, nor one the Sell tab has or keeps for its printing.
    void no_key_is_taken_twice() {
        QList<int> taken = {Qt::Key_F7, int(Qt::ControlModifier | Qt::Key_P)};
        for (const SellKey& k : sell_keys())
            if (k.shortcut) taken << k.shortcut;
        for (const ProgramKey& k : program_keys()) {
            for (int key : k.qt_keys) {
                QVERIFY2(!taken.contains(key), qPrintable(text_of(key)));
                taken << key;
            }
        }
    }

    void keys_named_in_tooltips() {
        QCOMPARE(page_key_text(0), QString("Ctrl+1"));
        QCOMPARE(page_key_text(5), QString("Ctrl+6"));
        QCOMPARE(page_key_text(6), QString());
        QCOMPARE(tab_key_text(8), QString("Alt+9"));
        QCOMPARE(tab_key_text(9), QString("Alt+0"));
        QCOMPARE(tab_key_text(10), QString());
    }
};

QTEST_MAIN(ProgramKeysTest)
#include "program_keys_test.moc"
