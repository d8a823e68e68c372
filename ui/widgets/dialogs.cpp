/*
 * Implements the dialog service with Qt's modal boxes and decides which service callers get. Each
 * request goes through dialogs(), which looks up the installed service at every call and falls
 * back to one built-in Qt object when there is none. Cancelling a prompt gives an empty optional
 * and cancelling a file picker an empty string, so callers must check before using the answer.
 */
#include "ui/widgets/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "ui/widgets/app_title.h"
#include "ui/widgets/manager_approval_dialog.h"

namespace duvarin::ui {

namespace {

// A window without a title shows the program's.
QString titled(const QString& title) {
    // A title of spaces alone counts as empty; any other title is passed on untrimmed.
    return title.trimmed().isEmpty() ? QString(APP_TITLE) : title;
}

std::optional<QString> prompt_for(QWidget* parent, const QString& title, const QString& prompt,
                                  QLineEdit::EchoMode echo, const QString& initial) {
    bool ok = false;
    QString s = QInputDialog::getText(parent, titled(title), prompt, echo, initial, &ok);
    // The flag, not the text, tells a cancel: OK on an empty field gives an empty string, which is
    // still an answer.
    if (!ok) return std::nullopt;
    return s;
}

class QtDialogs final : public DialogService {
  public:
    void info(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, APP_TITLE, text);
    }
    void warning(QWidget* parent, const QString& text) override {
        QMessageBox::warning(parent, APP_TITLE, text);
    }
    void error(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, APP_TITLE, text);
    }
    bool ask_yes_no(QWidget* parent, const QString& text) override {
        // Anything but Yes is false, so closing the box counts as No; ask_yes_no_cancel keeps the
        // two apart.
        return QMessageBox::question(parent, APP_TITLE, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
    std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& prompt,
                                    const QString& initial) override {
        return prompt_for(parent, title, prompt, QLineEdit::Normal, initial);
    }
    std::optional<QString> ask_secret(QWidget* parent, const QString& title,
                                      const QString& prompt) override {
        return prompt_for(parent, title, prompt, QLineEdit::Password, QString());
    }
    std::optional<double> ask_number(QWidget* parent, const QString& prompt,
                                     double initial) override {
        bool ok = false;
        // Limits the entry to plus or minus 1e15 with two decimals. Zero is a valid answer, so
        // callers test the optional itself and not the number.
        double v = QInputDialog::getDouble(parent, APP_TITLE, prompt, initial, -1e15, 1e15, 2, &ok);
        if (!ok) return std::nullopt;
        return v;
    }
    QString save_file(QWidget* parent, const QString& suggested_name,
                      const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, APP_TITLE, suggested_name, filter);
    }
    QString open_file(QWidget* parent, const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, APP_TITLE, QString(), filter);
    }
    std::optional<ManagerLogin> manager_approval(QWidget* parent, const QString& reason) override {
        return run_manager_approval(parent, reason);
    }

    Answer ask_yes_no_cancel(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Question, APP_TITLE, text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        // Without this No would be the escape button, and closing would answer No.
        box.setEscapeButton(QMessageBox::Cancel);
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        if (clicked == box.button(QMessageBox::Yes)) return Answer::Yes;
        if (clicked == box.button(QMessageBox::No)) return Answer::No;
        return Answer::Cancelled;
    }
    Answer ask_choice(QWidget* parent, const QString& text, const QString& yes,
                      const QString& no) override {
        QMessageBox box(QMessageBox::Question, APP_TITLE, text, QMessageBox::NoButton, parent);
        // Buttons with texts of their own have no standard code to compare with the result of
        // exec(), so their pointers are kept and matched against the clicked button.
        QAbstractButton* yes_button = box.addButton(yes, QMessageBox::YesRole);
        QAbstractButton* no_button = box.addButton(no, QMessageBox::NoRole);
        box.setEscapeButton(box.addButton(QMessageBox::Cancel));
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        if (clicked == yes_button) return Answer::Yes;
        if (clicked == no_button) return Answer::No;
        return Answer::Cancelled;
    }
};

// Holds the replacement service; a null pointer means the Qt boxes are in use. As a local static
// it is made on first use, whatever the order in which other statics are built.
std::unique_ptr<DialogService>& installed() {
    static std::unique_ptr<DialogService> service;
    return service;
}

}  // namespace

DialogService& dialogs() {
    static QtDialogs real;
    auto& s = installed();
    // The reference is good only while that service lives, so fetch it anew for each use rather
    // than keeping it across set_dialogs.
    return s ? *s : real;
}

std::optional<Approval> approval_when(QWidget* parent, bool needed, const QString& reason) {
    // An engaged optional with an empty approval means "go ahead"; nullopt means the manager's
    // window was cancelled and the change must not be made.
    if (!needed) return Approval{};
    auto manager = dialogs().manager_approval(parent, reason);
    if (!manager) return std::nullopt;
    return manager->approval;
}

std::unique_ptr<DialogService> set_dialogs(std::unique_ptr<DialogService> service) {
    // The old service passes to the caller, who can hand it back later to restore it; passing null
    // brings back the Qt boxes.
    return std::exchange(installed(), std::move(service));
}

}  // namespace duvarin::ui
