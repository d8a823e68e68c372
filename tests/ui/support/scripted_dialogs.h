#pragma once
// A dialog service for screen tests: records every box shown and answers from scripts,
// so no test ever waits on a modal dialog.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/widgets/dialogs.h"

namespace duvarin::ui::testing {

// Approval: the reason the manager approval was asked for; ApprovalMessage: what its
// message line showed after a refused login.
// Secret: a text prompt whose answer shows as dots.
enum class Box {
    Info, Warning, Error, Question, Text, Secret, Number, Save, Open, Approval, ApprovalMessage
};

// One login typed into the manager approval.
struct Login {
    QString username;
    QString password;
};

struct Shown {
    Box box;
    QString text;
    QString title = {};  // text and secret prompts only: the title the caller gave
};

class ScriptedDialogs final : public DialogService {
  public:
    std::vector<Shown> shown;
    std::deque<bool> answers;                  // yes/no questions; none left: no
    std::deque<QString> files;                 // save and open pickers; none left: cancel
    std::deque<std::optional<QString>> texts;  // text and secret prompts; none left: cancel
    // Manager approval: each login is checked as the dialog checks it; a refused one is
    // noted with the dialog's message and the next is tried; none left: cancelled.
    std::deque<Login> logins;
    // Runs once each time a manager approval opens, while it is open.
    std::function<void()> while_approving;
    // Runs with each information, warning or error while it shows.
    std::function<void(const QString&)> while_telling;
    bool echo = false;                         // also print each box to stderr

    QStringList of(Box box) const;
    // Every text shown, in order.
    QStringList all() const;
    void clear() { shown.clear(); }

    void info(QWidget*, const QString& text) override;
    void warning(QWidget*, const QString& text) override;
    void error(QWidget*, const QString& text) override;
    bool ask_yes_no(QWidget*, const QString& text) override;
    std::optional<QString> ask_text(QWidget*, const QString& title, const QString& prompt,
                                    const QString&) override;
    std::optional<QString> ask_secret(QWidget*, const QString& title,
                                      const QString& prompt) override;
    std::optional<double> ask_number(QWidget*, const QString& prompt, double initial) override;
    QString save_file(QWidget*, const QString& suggested_name, const QString&) override;
    QString open_file(QWidget*, const QString& filter) override;
    std::optional<ManagerLogin> manager_approval(QWidget*, const QString& reason) override;

    // Questions that may be left unanswered (shown as Box::Question); none left: the box
    // was closed.
    std::deque<Answer> choices;
    // The two named buttons of each question asked with them, in order.
    std::vector<QStringList> buttons;
    Answer ask_yes_no_cancel(QWidget*, const QString& text) override;
    // Answered from `choices` too; its two buttons go to `buttons`.
    Answer ask_choice(QWidget*, const QString& text, const QString& yes,
                      const QString& no) override;

  private:
    void note(Box box, const QString& text, const QString& title = {});
    std::optional<QString> next_text();
};

// Installs a ScriptedDialogs for its lifetime and puts the previous service back after.
class ScriptedScope {
  public:
    ScriptedScope();
    ~ScriptedScope();
    ScriptedDialogs& operator*() { return *dialogs_; }
    ScriptedDialogs* operator->() { return dialogs_; }

  private:
    ScriptedDialogs* dialogs_;
    std::unique_ptr<DialogService> previous_;
};

}  // namespace duvarin::ui::testing
