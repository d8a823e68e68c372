#include "ui/widgets/date_field.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/calendar_popup.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/push_button.h"

namespace duvarin::ui {

DateField date_field(QWidget* parent, int width) {
    auto* holder = new QWidget(parent);
    holder->setObjectName("dateField");
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* entry = new QLineEdit(holder);
    entry->setObjectName("dateEntry");
    entry->setPlaceholderText("YYYY-MM-DD");
    QFontMetrics fm(entry->font());
    entry->setFixedWidth(fm.horizontalAdvance('0') * width + 12);
    // Never a dialog's automatic default: Enter in the entry is the dialog's main action.
    QPushButton* button = push_button(holder, "📅", "calendarButton");
    // Never narrower than its glyph needs: the calendar sign is wider in some fonts.
    button->setFixedWidth(std::max(fm.horizontalAdvance('0') * 3 + 16, button->sizeHint().width()));
    button->setToolTip("Pick a date");
    QObject::connect(button, &QPushButton::clicked, entry,
                     [entry] { new CalendarPopup(entry->window(), entry); });
    row->addWidget(entry);
    row->addWidget(button);
    row->addStretch();
    place(holder, parent);
    return {holder, entry};
}

}  // namespace duvarin::ui
