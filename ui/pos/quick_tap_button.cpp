/*
 * Keeps a push button's label on one line by measuring it in the current font and shortening the
 * name half when it does not fit. The constructor sets the full label; after that a resize, a font
 * change or a style change runs fit(), which starts again from name_ and price_, so a button that
 * grows gets its whole name back.
 */
#include "ui/pos/quick_tap_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

namespace duvarin::ui {

namespace {
const QString kGap = "   ";
constexpr int kLeastNameChars = 3;  // "Sug…": still tells two buttons apart
}  // namespace

QuickTapButton::QuickTapButton(const QString& name, const QString& price, QWidget* parent)
    : QPushButton(parent), name_(name), price_(price) {
    setToolTip(name);
    setAutoDefault(false);
    setText(QString(whole_text()).replace("&", "&&"));
}

QString QuickTapButton::whole_text() const { return name_ + kGap + price_; }

// Asks the style how big a button around the whole text would be and takes the text's own width
// off again. Measuring the whole text, not the label now showing, keeps the result the same
// whether or not the name is shortened.
int QuickTapButton::padding() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QFontMetrics fm(font());
    opt.text = whole_text();
    const int text = fm.horizontalAdvance(opt.text);
    const QSize whole =
        style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(text, fm.height()), this);
    return whole.width() - text;
}

QSize QuickTapButton::minimumSizeHint() const {
    const QFontMetrics fm(font());
    const int least = fm.horizontalAdvance(name_.left(kLeastNameChars) + "…" + kGap + price_);
    return {least + padding(), QPushButton::minimumSizeHint().height()};
}

void QuickTapButton::fit() {
    const QFontMetrics fm(font());
    // A pixel to spare: the style rounds the padding its own way.
    const int room = width() - padding() - 1;
    QString shown = whole_text();
    if (fm.horizontalAdvance(shown) > room) {
        // With 100 pixels of room and 70 for the gap and price, the name gets 30. A price wider
        // than the room would make this negative, hence the floor of 0 below.
        const int for_name = room - fm.horizontalAdvance(kGap + price_);
        shown = fm.elidedText(name_, Qt::ElideRight, std::max(0, for_name)) + kGap + price_;
    }
    shown.replace("&", "&&");  // shown as written, as every push button is
    if (shown != text()) setText(shown);
}

void QuickTapButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    fit();
}

void QuickTapButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fit();
}

}  // namespace duvarin::ui
