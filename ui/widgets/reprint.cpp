/*
 * Fetches the stored text of a past sale or return through guarded_value and hands it to the print
 * window. Both functions stop at the first of two empty results, a failed read or a record that
 * does not exist.
 */
#include "ui/widgets/reprint.h"

#include <QString>

#include "core/sales/receipt.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/print_window.h"

namespace duvarin::ui {

void reprint_sale(QWidget* parent, std::optional<std::int64_t> sale_id) {
    if (!sale_id) {
        dialogs().warning(parent, "Select a sale in the list first.");
        return;
    }
    // Two optionals are nested here: the outer is empty when the read failed, the inner when no
    // such sale exists, hence the double dereference below.
    auto text = guarded_value(parent, [&] { return reprint_receipt(*sale_id); });
    if (!text) return;  // its failure was shown
    if (!*text) {
        dialogs().error(parent, "Could not find that sale.");
        return;
    }
    open_print_window(parent, QString::fromStdString(**text));
}

void reprint_credit_note(QWidget* parent, const std::string& return_ref) {
    auto text = guarded_value(parent, [&] { return credit_note_text(return_ref, true); });
    if (!text) return;  // its failure was shown
    if (!*text) {
        dialogs().error(parent, "Could not find that return.");
        return;
    }
    open_print_window(parent, QString::fromStdString(**text));
}

}  // namespace duvarin::ui
