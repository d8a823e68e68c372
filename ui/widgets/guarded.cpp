/*
 * Rethrows a stored exception to get its type back, then picks the words from that type.
 * show_failure() also picks the kind of box and opens it, while failure_text() returns the text
 * for the caller to place.
 */
#include "ui/widgets/guarded.h"

#include <QString>

#include "core/store/errors.h"
#include "ui/widgets/dialogs.h"

namespace duvarin::ui {

void show_failure(QWidget* parent, std::exception_ptr failure, Refusal refusal) {
    try {
        // The pointer must hold an exception, since rethrowing a null one is undefined. Handlers
        // are tried in order and the first match wins, so the general ones stay last.
        std::rethrow_exception(failure);
    } catch (const UserError& e) {
        if (refusal == Refusal::Error)
            dialogs().error(parent, QString::fromStdString(e.what()));
        else
            dialogs().warning(parent, QString::fromStdString(e.what()));
    } catch (const OutcomeUnknown& e) {
        // Not "nothing was done": the cashier must know it may have gone through.
        dialogs().warning(parent,
                          QString::fromStdString(e.what()) + "\n\n" + OUTCOME_UNKNOWN_ADVICE);
    } catch (const NetworkError&) {
        dialogs().warning(parent, MAIN_TILL_UNREACHABLE);
    } catch (const std::exception& e) {
        dialogs().error(parent, QString::fromStdString(e.what()));
    } catch (...) {
        dialogs().error(parent, "Something went wrong; nothing more is known about it.");
    }
}

QString failure_text(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkError&) {
        return MAIN_TILL_UNREACHABLE;
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return "Something went wrong; nothing more is known about it.";
    }
}

}  // namespace duvarin::ui
