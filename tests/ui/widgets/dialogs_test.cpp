// The real text prompts, answered while they are open: the title each shows, whether
// what is typed shows as dots, and the answer given back.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ui/widgets/app_title.h"
#include "ui/widgets/dialogs.h"

using namespace duvarin::ui;

namespace {

struct Seen {
    QString title;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    bool opened = false;
};

// Types `answer` into the prompt once it is open, notes what it showed and presses OK.
void answer_when_open(Seen& seen, const QString& answer) {
    QTimer::singleShot(0, [&seen, answer] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = {box->windowTitle(), box->textEchoMode(), true};
        box->setTextValue(answer);
        box->accept();
    });
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void prompts_show_a_title_and_mask_secrets_data() {
        QTest::addColumn<bool>("secret");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown_title");
        QTest::addColumn<int>("echo");
        // clang-format off
        QTest::newRow("secret with its own title")    << true  << "Set PIN" << "Set PIN"       << int(QLineEdit::Password);
        QTest::newRow("secret without a title")       << true  << ""        << QString(APP_TITLE) << int(QLineEdit::Password);
        QTest::newRow("text with its own title")      << false << "Void sale" << "Void sale"   << int(QLineEdit::Normal);
        QTest::newRow("text with a blank title")      << false << "  "      << QString(APP_TITLE) << int(QLineEdit::Normal);
        // clang-format on
    }
    void prompts_show_a_title_and_mask_secrets() {
        QFETCH(bool, secret);
        QFETCH(QString, title);
        QFETCH(QString, shown_title);
        QFETCH(int, echo);
        Seen seen;
        answer_when_open(seen, " 4321 ");
        const std::optional<QString> got =
            secret ? dialogs().ask_secret(nullptr, title, "4-6 digit PIN:")
                   : dialogs().ask_text(nullptr, title, "Reason:", "");
        QVERIFY(seen.opened);
        QCOMPARE(seen.title, shown_title);
        QCOMPARE(int(seen.echo), echo);
        QCOMPARE(got, std::optional<QString>(" 4321 "));  // given back as typed
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
