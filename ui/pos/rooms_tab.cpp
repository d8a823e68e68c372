/*
 * Lists the rooms with type, nightly rate and status, and runs three dialog-driven jobs on them:
 * adding a room, checking a guest in, and opening a room's folio. load fetches the view and
 * show_view builds the list and buttons from it. Each job works from the selected row or from
 * typed text, calls the store through guarded_value or take_up_tab, then asks the context for a
 * refresh so that the list shows the new state.
 */
#include "ui/pos/rooms_tab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/widgets/column_fit.h"
#include "ui/widgets/app_title.h"
#include "ui/widgets/form_parts.h"
#include "ui/pos/serving.h"
#include "ui/pos/serving_rules.h"
#include "ui/pos/tab_parts.h"
#include "core/store/money.h"
#include "core/store/text.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

// The load happens in this constructor, not the base's, because virtual calls made while a base is
// being constructed would not reach this class's overrides.
RoomsTab::RoomsTab(const PageContext& ctx, QWidget* parent) : ViewWidget(ctx, "roomsTab", parent) {
    reload();
}

RoomsView RoomsTab::load() {
    return load_rooms_view();
}

void RoomsTab::show_view(const RoomsView& view) {
    currency_ = view.currency;
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();
    tab_intro(column, v, "Rooms — check guests in and out; charges post to the room folio.",
              "roomsIntro", "➕  Add room", "addRoomButton", [this] { add_room_asked(); });

    // The rate formatter captures this copy by value, so it depends neither on the view, which is
    // only a reference here, nor on the tab.
    const std::string currency = view.currency;
    model_ = new TableModel<Row>(
        {field("number", "Room", 100), field("room_type", "Type", 160),
         field("nightly_rate", "Rate / night", 160,
               [currency](const Value& x) { return qs(money_in(currency, x.real(0.0))); }),
         field("status", "Status", 160)},
        column);
    list_ = table_view(column, model_, 12);
    list_->setObjectName("roomsList");
    // The rate stays whole; the others give way.
    new FitColumns(list_, {{100, true}, {160, true}, {160, false}, {160, true}});
    model_->set_rows(view.rooms);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    connect(push_button(column, row, "🔑  Check in", "checkInButton"), &QPushButton::clicked, this,
            [this] { check_in_selected(); });
    connect(push_button(column, row, "🧾  Folio / add charges & check out", "folioButton"),
            &QPushButton::clicked, this, [this] { open_folio(); });
    row->addStretch(1);
    v->addStretch(1);
}

void RoomsTab::add_room_asked() {
    auto number = dialogs().ask_text(this, APP_TITLE, "Room number:", "");
    if (!number) return;
    const std::string n = trimmed(number->toStdString());
    // A blank number ends the job silently, as a dismissed dialog does; " 12 " is kept as "12".
    // The room type is trimmed too, but may be empty.
    if (n.empty()) return;
    auto type = dialogs().ask_text(this, APP_TITLE, "Room type (e.g. Double):", "");
    if (!type) return;
    auto rate_text =
        dialogs().ask_text(this, APP_TITLE, qs("Nightly rate (" + currency_ + "):"), "");
    if (!rate_text) return;
    RateReading rate = read_nightly_rate(rate_text->toStdString());
    if (rate.refusal) {
        dialogs().warning(this, qs(*rate.refusal));
        return;
    }
    const std::string room_type = trimmed(type->toStdString());
    // Without a value from guarded_value nothing is refreshed, so the list stays as it was.
    if (!guarded_value(this, [&] { return add_room(n, room_type, rate.rate); })) return;
    ctx_.refresh();
}

void RoomsTab::check_in_selected() {
    const Row* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select a room first.");
        return;
    }
    const std::int64_t room_id = picked->integer("id");
    // The status is read again because the listed row may be older than the store. The result has
    // two levels: the outer one is empty when the guarded call gave no value, the inner one when
    // no room came back.
    auto room = guarded_value(this, [&] { return get_room(room_id); });
    if (!room) return;
    if (*room && (*room)->text("status") == "Occupied") {
        dialogs().warning(this, "That room is occupied — use Folio / check out.");
        return;
    }
    auto guest = dialogs().ask_text(this, APP_TITLE, "Guest name:", "");
    if (!guest) return;
    const std::string name = trimmed(guest->toStdString());
    if (name.empty()) return;
    auto nights_text = dialogs().ask_text(this, APP_TITLE, "Number of nights:", "");
    if (!nights_text) return;
    const long long nights = nights_from_text(nights_text->toStdString());
    // Prefers the number just read and falls back to the listed one when no room came back.
    const std::string number = *room ? (*room)->text("number") : picked->text("number");
    if (guarded_value(this, [&] { return check_in(room_id, name, double(nights)); }))
        dialogs().info(this, qs(checked_in_message(name, number, nights)));
    // Runs whether or not the check-in succeeded, unlike in add_room_asked, so a status that
    // changed meanwhile shows up.
    ctx_.refresh();
}

void RoomsTab::open_folio() {
    const Row* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select a room first.");
        return;
    }
    const std::int64_t room_id = picked->integer("id");
    // The lambda looks the folio up when take_up_tab calls it, capturing only the room id. It
    // finds the folio's id among the open "Room" tabs, then moves that record out of the local
    // list; an empty result means the room has none.
    TakeUp t = take_up_tab(this, ctx_.session, [room_id]() -> std::optional<TabRecord> {
        std::vector<TabRecord> folios = list_tabs("Room");
        std::optional<std::int64_t> folio = folio_of_room(folios, room_id);
        if (!folio) return std::nullopt;
        for (TabRecord& f : folios)
            if (f.id == *folio) return std::move(f);
        return std::nullopt;
    });
    if (t.result == TakeUp::Gone) dialogs().info(this, "No open folio — check the guest in first.");
    // A changed till calls for a refresh even when no folio was served.
    if (t.result == TakeUp::Served || t.till_changed) ctx_.refresh();
}

}  // namespace duvarin::ui
