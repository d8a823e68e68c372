#pragma once
// Every message box, question, prompt and file picker of the program goes through the
// one dialog service, so tests can script the answers and read what was shown instead of
// blocking on a modal box. Each box carries the title APP_TITLE, a text prompt the title
// its caller gives (APP_TITLE when that is empty).
#include <memory>
#include <optional>

#include "core/accounts/approval.h"

class QString;
class QWidget;

namespace duvarin::ui {

// The manager who approved on the spot, and the approval an operation checks where the
// data is.
struct ManagerLogin {
    SessionUser approver;
    Approval approval;
};

class DialogService {
  public:
    virtual ~DialogService() = default;
    virtual void info(QWidget* parent, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Yes gives true.
    virtual bool ask_yes_no(QWidget* parent, const QString& text) = 0;
    // Nothing when the user cancels.
    virtual std::optional<QString> ask_text(QWidget* parent, const QString& title,
                                            const QString& prompt, const QString& initial) = 0;
    // The same for a secret (a PIN, a password): what is typed shows as dots.
    virtual std::optional<QString> ask_secret(QWidget* parent, const QString& title,
                                              const QString& prompt) = 0;
    virtual std::optional<double> ask_number(QWidget* parent, const QString& prompt,
                                             double initial) = 0;
    // `filter` as "CSV (*.csv)"; empty text when the user cancels.
    virtual QString save_file(QWidget* parent, const QString& suggested_name,
                              const QString& filter) = 0;
    virtual QString open_file(QWidget* parent, const QString& filter) = 0;
    // A manager's or admin's login for `reason` (the "Manager approval" dialog); nothing
    // when cancelled. The approval goes with the operation, which checks it again.
    virtual std::optional<ManagerLogin> manager_approval(QWidget* parent,
                                                         const QString& reason) = 0;

    // A yes/no question that can also be left unanswered: closing the box (or Escape, or
    // its Cancel button) is Cancelled, never taken as No.
    enum class Answer { Yes, No, Cancelled };
    virtual Answer ask_yes_no_cancel(QWidget* parent, const QString& text) = 0;
    // The same question with its two answers named on their buttons (`yes` gives Yes, `no`
    // gives No) beside Cancel; closing the box is Cancelled.
    virtual Answer ask_choice(QWidget* parent, const QString& text, const QString& yes,
                              const QString& no) = 0;
};

// The service in use: the real boxes unless a test installed its own.
DialogService& dialogs();
// Installs a service and gives back the one it replaces (nothing: the real boxes).
std::unique_ptr<DialogService> set_dialogs(std::unique_ptr<DialogService> service);

// A change that may need a manager: when `needed`, asks the approval window for `reason`
// and gives the approval typed there, or nothing when it was cancelled; when not needed,
// an empty approval at once.
std::optional<Approval> approval_when(QWidget* parent, bool needed, const QString& reason);

}  // namespace duvarin::ui
