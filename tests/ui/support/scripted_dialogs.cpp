/*
 * Stands in for the program's dialogs: each call is noted in `shown`, then answered from the front
 * of a queue the test filled. An empty queue acts as a refusal or a cancel. Text, secret and
 * number questions share `texts`, and saving and opening share `files`, so replies must be queued
 * in the order the dialogs come. ScriptedScope installs the service for its own lifetime and then
 * puts the previous one back.
 */
#include "tests/ui/support/scripted_dialogs.h"

#include <cstdio>

#include "core/accounts/users.h"

namespace duvarin::ui::testing {

QStringList ScriptedDialogs::of(Box box) const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.box == box) out << s.text;
    return out;
}

QStringList ScriptedDialogs::all() const {
    QStringList out;
    for (const Shown& s : shown) out << s.text;
    return out;
}

void ScriptedDialogs::note(Box box, const QString& text, const QString& title) {
    shown.push_back({box, text, title});
    if (echo) std::fprintf(stderr, "[dialog] %s\n", qPrintable(text));
}

void ScriptedDialogs::info(QWidget*, const QString& text) {
    note(Box::Info, text);
    // The message is already in `shown` here and the caller is still waiting, so the callback sees
    // the state behind an open box.
    if (while_telling) while_telling(text);
}
void ScriptedDialogs::warning(QWidget*, const QString& text) {
    note(Box::Warning, text);
    if (while_telling) while_telling(text);
}
void ScriptedDialogs::error(QWidget*, const QString& text) {
    note(Box::Error, text);
    if (while_telling) while_telling(text);
}

bool ScriptedDialogs::ask_yes_no(QWidget*, const QString& text) {
    note(Box::Question, text);
    if (answers.empty()) return false;
    bool a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::ask_text(QWidget*, const QString& title,
                                                 const QString& prompt, const QString&) {
    note(Box::Text, prompt, title);
    return next_text();
}

std::optional<QString> ScriptedDialogs::ask_secret(QWidget*, const QString& title,
                                                   const QString& prompt) {
    note(Box::Secret, prompt, title);
    return next_text();
}

std::optional<QString> ScriptedDialogs::next_text() {
    if (texts.empty()) return std::nullopt;
    auto t = texts.front();
    texts.pop_front();
    return t;
}

std::optional<double> ScriptedDialogs::ask_number(QWidget*, const QString& prompt, double) {
    note(Box::Number, prompt);
    if (texts.empty() || !texts.front()) {
        // A queued empty reply means cancel and must be removed as well, or it would also cancel
        // the next question.
        if (!texts.empty()) texts.pop_front();
        return std::nullopt;
    }
    double v = texts.front()->toDouble();
    texts.pop_front();
    return v;
}

QString ScriptedDialogs::save_file(QWidget*, const QString& suggested_name, const QString&) {
    note(Box::Save, suggested_name);
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedDialogs::open_file(QWidget*, const QString& filter) {
    note(Box::Open, filter);
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

std::optional<ManagerLogin> ScriptedDialogs::manager_approval(QWidget*, const QString& reason) {
    note(Box::Approval, reason);
    // Runs before the queue is read, so logins the callback adds still count.
    if (while_approving) while_approving();
    // Each refused login is used up and noted before the next is tried. With a wrong one and then
    // a right one queued, `shown` gains an Approval and an ApprovalMessage, and the second login
    // is returned.
    while (!logins.empty()) {
        Login l = logins.front();
        logins.pop_front();
        const Approval typed{l.username.trimmed().toStdString(), l.password.toStdString()};
        if (auto m = verify_manager(typed.username, typed.secret)) return ManagerLogin{*m, typed};
        note(Box::ApprovalMessage, "Not a valid manager/admin login.");
    }
    return std::nullopt;
}

DialogService::Answer ScriptedDialogs::ask_yes_no_cancel(QWidget*, const QString& text) {
    note(Box::Question, text);
    // Draws on `choices`, not on the `answers` that ask_yes_no uses.
    if (choices.empty()) return Answer::Cancelled;
    Answer a = choices.front();
    choices.pop_front();
    return a;
}

DialogService::Answer ScriptedDialogs::ask_choice(QWidget* parent, const QString& text,
                                                  const QString& yes, const QString& no) {
    // The captions go into a list of their own, since the note made by the next call holds only
    // the text.
    buttons.push_back({yes, no});
    return ask_yes_no_cancel(parent, text);
}

ScriptedScope::ScriptedScope() {
    auto d = std::make_unique<ScriptedDialogs>();
    // Ownership passes to set_dialogs on the next line, so the plain pointer is taken first.
    dialogs_ = d.get();
    previous_ = set_dialogs(std::move(d));
}

ScriptedScope::~ScriptedScope() {
    // Nested scopes must end in reverse order of creation, or an outer scope's service would be
    // put back at the wrong time.
    set_dialogs(std::move(previous_));
}

}  // namespace duvarin::ui::testing
