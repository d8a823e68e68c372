/*
 * Catches a UserError first to give it an error box, and hands any other failure, still in the
 * same pointer, to show_failure() to rethrow.
 */
#include "ui/widgets/guarded_error.h"

#include <QString>

#include "core/store/errors.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"

namespace duvarin::ui {

void show_refusal_as_error(QWidget* parent, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const UserError& e) {
        dialogs().error(parent, QString::fromStdString(e.what()));
    } catch (...) {
        show_failure(parent, failure);
    }
}

}  // namespace duvarin::ui
