/*
 * Runs the upkeep of the whole data file: saving a copy, restoring one, erasing, and recounting
 * the report totals. Each button leads to one method, which first asks refused_here() so that a
 * client till stops at once. Backup, restore and the recount then settle their questions on the
 * screen's thread, run the long work through a background helper inside a guard, and report only
 * on success. Erase passes its work to EraseDialog instead. A finished restore or erase ends the
 * session, when the context gives a way to do so.
 */
#include "ui/settings/backup_section.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/maintenance/backup.h"
#include "core/maintenance/erase.h"
#include "core/maintenance/restore.h"
#include "core/network/net_config.h"
#include "core/store/sale_totals.h"
#include "ui/settings/erase_dialog.h"
#include "ui/settings/settings_rules.h"
#include "core/store/clock.h"
#include "ui/widgets/background_work.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

BackupSection::BackupSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "backupSection", parent) {
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 6, 0, 12);
    auto* intro = new QLabel(
        "Your whole system is one file. Back it up to a flash disk or Drive regularly — that "
        "file is all you need to restore.",
        holder);
    intro->setFont(ui_font(9));
    set_role(intro, TextRole::Hint);
    intro->setWordWrap(true);
    v->addWidget(intro);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    backup_ = push_button(holder, row, "⬇  Download backup", "backupButton");
    restore_ = push_button(holder, row, "♻  Restore from backup", "restoreButton");
    erase_ = push_button(holder, row, "🧹  Erase data / start fresh", "eraseButton");
    row->addStretch(1);
    connect(backup_, &QPushButton::clicked, this, [this] { backup(); });
    connect(restore_, &QPushButton::clicked, this, [this] { restore(); });
    connect(erase_, &QPushButton::clicked, this, [this] { erase(); });

    auto* note = new QLabel(
        "“Erase” clears demo/test activity so you can go live. It keeps your settings and "
        "logins, and saves a safety backup first.",
        holder);
    note->setFont(ui_font(8));
    note->setStyleSheet(QString("color: %1;").arg(WARN_TEXT));
    note->setWordWrap(true);
    v->addWidget(note);

    auto* check_row = new QHBoxLayout;
    v->addLayout(check_row);
    check_ = push_button(holder, check_row, "🧮  Check report totals", "checkTotalsButton");
    auto* check_note = new QLabel(
        "Reports read totals kept with every sale; this counts them again from the sales.",
        holder);
    check_note->setFont(ui_font(8));
    set_role(check_note, TextRole::Hint);
    check_note->setWordWrap(true);
    check_row->addWidget(check_note, 1);
    connect(check_, &QPushButton::clicked, this, [this] { check_totals(); });
}

// The caller must return when this gives true; the warning has been shown by then. Each action
// passes its own sentence, so the user reads why that action is refused.
bool BackupSection::refused_here(const char* sentence) {
    if (!is_client()) return false;
    dialogs().warning(this, sentence);
    return true;
}

void BackupSection::backup() {
    if (refused_here(CLIENT_BACKUP_REFUSAL)) return;
    WhileBusy busy(backup_);
    // The time stamp goes down to the minute, so two backups within the same minute are offered
    // the same name.
    const std::string stamp = clock::format(clock::local_now(), "%Y%m%d_%H%M");
    const QString chosen =
        dialogs().save_file(this, qs(backup_file_name(stamp)), BACKUP_SAVE_FILTER);
    if (chosen.isEmpty()) return;
    // backup_path may give a name other than the one picked. The result is what gets checked,
    // written and shown from here on.
    const std::string dest = backup_path(chosen.toStdString());
    const QString path = qs(dest);
    // The dialog asked about replacing the name typed, not this one.
    if (path != chosen && QFileInfo::exists(path) &&
        !dialogs().ask_yes_no(this, QFileInfo(path).fileName() + " already exists. Replace it?"))
        return;
    // The work uses dest by reference, so it must be over before this method returns. The message
    // below counts on the same thing: it says the backup is saved.
    if (!guarded(this, [&] {
            run_in_background(this, "Saving the backup…", [&](Progress&) { backup_to(dest); });
        }))
        return;
    dialogs().info(this, "Backup saved:\n" + path);
}

void BackupSection::restore() {
    if (refused_here(CLIENT_RESTORE_REFUSAL)) return;
    WhileBusy busy(restore_);
    const QString path = dialogs().open_file(this, BACKUP_OPEN_FILTER);
    if (path.isEmpty()) return;
    // Asked after the file is chosen and before anything is touched: a no leaves the current data
    // as it was.
    if (!dialogs().ask_yes_no(this, "This REPLACES all current data with the backup. Continue?"))
        return;
    const std::string src = path.toStdString();
    // Two layers of result: an empty optional means the restore failed with an exception, while a
    // false inside it means restore_from turned the file down. Only the second gets the message
    // about an invalid backup.
    auto restored = guarded_value(this, [&] {
        return run_in_background_value(this, "Restoring the backup…",
                                       [&](Progress&) { return restore_from(src); });
    });
    if (!restored) return;
    if (!*restored) {
        dialogs().error(this, "That file is not a valid Duvarin backup. Nothing changed.");
        return;
    }
    dialogs().info(this, "Data restored. The app will return to sign-in.");
    // The data under the signed-in user has been replaced, so the session can't go on. The message
    // comes first, while this page is still up to show it.
    if (ctx_.end_session) ctx_.end_session();
}

// Works in two passes: a count that only finds differences, then a rebuild if the user agrees to
// it. Both go over the sales, so both run in the background.
void BackupSection::check_totals() {
    if (refused_here(CLIENT_TOTALS_CHECK_REFUSAL)) return;
    WhileBusy busy(check_);
    auto differences = guarded_value(this, [&] {
        return run_in_background_value(this, "Counting the report totals again from every sale…",
                                       [&](Progress&) { return sale_totals_differences(); });
    });
    // Empty here means the count itself failed; an empty list inside means that the totals agree.
    // Mixing the two up would report a failed check as a good one.
    if (!differences) return;
    if (differences->empty()) {
        dialogs().info(this, "The report totals agree with every sale.");
        return;
    }
    const QString found = differences->size() == 1
                              ? QString("1 report total differs")
                              : QString("%1 report totals differ").arg(differences->size());
    if (!dialogs().ask_yes_no(this, found + " from the sales recorded.\n\nBuild them again "
                                            "from the sales now?"))
        return;
    // A failure here skips the closing message, so the user is not told that the totals were
    // rebuilt.
    if (!guarded(this, [&] {
            run_in_background(this, "Building the report totals again…",
                              [&](Progress&) { rebuild_sale_totals(); });
        }))
        return;
    dialogs().info(this, "The report totals were built again from the sales.");
}

void BackupSection::erase() {
    if (refused_here(CLIENT_ERASE_REFUSAL)) return;
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    // Copied out of the context so that the callback can hold the function itself and not this
    // page.
    auto end_session = ctx_.end_session;
    // The window outlives a rebuild of this page; what runs after the erase holds nothing
    // of the page.
    QWidget* top = window();
    // The callback captures by value because open() below returns while the window is still up,
    // when this method's locals are gone.
    auto* dlg = new EraseDialog(top, user, [top, end_session](const std::string& safety) {
        dialogs().info(top, qs("Data erased. The system is fresh.\n\nSafety backup saved:\n" +
                               safety));
        if (end_session) end_session();
    });
    dlg->open();
}

}  // namespace duvarin::ui
