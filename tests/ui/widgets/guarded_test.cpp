// Failures at the screen boundary: which box each kind of failure gets, with which text.
#include <QTest>
#include <QWidget>
#include <new>

#include "core/store/errors.h"
#include "tests/ui/support/scripted_dialogs.h"
#include "ui/widgets/guarded.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {
// Throws a chosen kind of failure inside guarded or guarded_value and checks what comes out: one
// box of the right kind with the right text, and a false or empty result. Failure numbers the
// kinds so that they fit the int columns of the data tables, and fail turns a number back into a
// throw. Each case creates a ScriptedScope before the guarded call, since that is what records the
// boxes.
enum Failure { Rule, Network, InDoubt, Database, OutOfMemory, NotAnException };

// Every path throws, and the noreturn mark says so, which lets a lambda that promises an int
// consist of this call alone. NotAnException lands in the default branch: a thrown int is no
// std::exception, so it carries no text to show.
[[noreturn]] void fail(int kind) {
    switch (kind) {
        case Rule:
            throw UserError("PIN must be 4-6 digits.");
        case Network:
            throw NetworkError("Could not establish connection");
        case InDoubt:
            throw OutcomeUnknown("It is not known whether this went through.");
        case Database:
            throw DbError("database is locked", 5);
        case OutOfMemory:
            throw std::bad_alloc();
        default:
            throw 42;
    }
}
}  // namespace

class GuardedTest : public QObject {
    Q_OBJECT

  private slots:
    void shows_each_failure_once_in_its_box_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("broken rule: its sentence")     << int(Rule)     << int(Box::Warning) << "PIN must be 4-6 digits.";
        // The text thrown with a network failure is dropped for one fixed sentence.
        QTest::newRow("Main till silent: one sentence") << int(Network)  << int(Box::Warning) << QString(MAIN_TILL_UNREACHABLE);
        // Here the failure's own sentence is kept, and fixed advice follows after a blank line.
        QTest::newRow("answer lost: its own sentence, then check the day's sales")
                                                       << int(InDoubt)  << int(Box::Warning)
                                                       << QString("It is not known whether this went through.\n\n") + OUTCOME_UNKNOWN_ADVICE;
        QTest::newRow("database failure: its text")    << int(Database) << int(Box::Error)   << "database is locked";
        // The C++ standard leaves the wording of what() to the library, so this row holds only
        // where bad_alloc describes itself by its own name.
        QTest::newRow("other exception: its text")     << int(OutOfMemory) << int(Box::Error) << "std::bad_alloc";
        QTest::newRow("not an exception")              << int(NotAnException) << int(Box::Error)
                                                        << "Something went wrong; nothing more is known about it.";
        // clang-format on
    }
    void shows_each_failure_once_in_its_box() {
        QFETCH(int, failure);
        QFETCH(int, box);
        QFETCH(QString, text);
        ScriptedScope shown;
        QWidget parent;
        QVERIFY(!guarded(&parent, [&] { fail(failure); }));
        QCOMPARE(shown->shown.size(), std::size_t{1});
        QCOMPARE(int(shown->shown[0].box), box);
        QCOMPARE(shown->shown[0].text, text);

        // Without this the box from the first call would still be counted, and the size below
        // would be 2.
        shown->clear();
        // The return type has to be written out: fail returns void, so a deduced type would leave
        // guarded_value no int to wrap.
        std::optional<int> value = guarded_value(&parent, [&]() -> int { fail(failure); });
        QVERIFY(!value);
        QCOMPARE(shown->shown.size(), std::size_t{1});
        QCOMPARE(int(shown->shown[0].box), box);
        QCOMPARE(shown->shown[0].text, text);
    }

    // Asked for an error box, only a broken rule changes box; every other failure shows
    // as it always does.
    void refusal_as_error_moves_only_the_rule_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("broken rule: error box")   << int(Rule)     << int(Box::Error)   << "PIN must be 4-6 digits.";
        QTest::newRow("Main till silent: warning") << int(Network) << int(Box::Warning) << QString(MAIN_TILL_UNREACHABLE);
        QTest::newRow("answer lost: warning")      << int(InDoubt) << int(Box::Warning)
                                                   << QString("It is not known whether this went through.\n\n") + OUTCOME_UNKNOWN_ADVICE;
        QTest::newRow("database failure: error")   << int(Database) << int(Box::Error)  << "database is locked";
        // clang-format on
    }
    void refusal_as_error_moves_only_the_rule() {
        QFETCH(int, failure);
        QFETCH(int, box);
        QFETCH(QString, text);
        ScriptedScope shown;
        QWidget parent;
        // Refusal::Error is passed for each row, yet only Rule differs from the table above: a
        // warning there, an error here.
        QVERIFY(!guarded(&parent, Refusal::Error, [&] { fail(failure); }));
        QCOMPARE(shown->shown.size(), std::size_t{1});
        QCOMPARE(int(shown->shown[0].box), box);
        QCOMPARE(shown->shown[0].text, text);
    }

    void success_shows_nothing_and_gives_the_value() {
        ScriptedScope shown;
        int runs = 0;
        // A null parent is enough when nothing has to be shown.
        QVERIFY(guarded(nullptr, [&] { ++runs; }));
        QCOMPARE(guarded_value(nullptr, [&] { return std::string("S20260315-001"); }),
                 std::optional<std::string>("S20260315-001"));
        // An empty optional from the action is a value too, not a failure.
        std::optional<std::optional<int>> none =
            guarded_value(nullptr, [] { return std::optional<int>(); });
        // The outer optional tells whether the action finished, and the inner one is what it
        // returned. Folding them together would make an action that found nothing look like one
        // that failed.
        QVERIFY(none.has_value());
        QVERIFY(!none->has_value());
        // The action must run exactly once; a second run would make this 2.
        QCOMPARE(runs, 1);
        QVERIFY(shown->all().isEmpty());
    }

    void the_network_sentence_never_shows_the_transport_text() {
        ScriptedScope shown;
        guarded(nullptr, [] { throw NetworkError("Connection refused (127.0.0.1:8770)"); });
        // The texts of all boxes are joined before the search, so the transport detail would be
        // found in whichever box it appeared.
        QVERIFY(!shown->all().join("\n").contains("127.0.0.1"));
    }
};

QTEST_MAIN(GuardedTest)
#include "guarded_test.moc"
