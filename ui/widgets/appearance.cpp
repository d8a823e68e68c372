/*
 * Gives the whole application one light look in two layers: the Fusion style with a fixed palette,
 * then a style sheet filled with the shared colour constants. Widgets pick a variant through
 * dynamic properties that the sheet's selectors match: duvarinStyle, which mark() sets, and
 * duvarinRole on labels.
 */
#include "ui/widgets/appearance.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/tree.h"

namespace duvarin::ui {

void force_light_appearance(QApplication& app) {
    // create() gives null when the style is not available; the current style then stays and only
    // the palette applies. setStyle() takes ownership of the new style.
    if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
    QPalette p;
    const QColor bg(BG), ink(INK), teal(TEAL), white(Qt::white);
    // Both groups get the same colours, so a selection stays teal and nothing changes tone when
    // its window loses the focus to another.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, bg);
        p.setColor(group, QPalette::WindowText, ink);
        p.setColor(group, QPalette::Base, white);
        p.setColor(group, QPalette::AlternateBase, QColor("#f7f9f9"));
        p.setColor(group, QPalette::Text, ink);
        p.setColor(group, QPalette::Button, QColor("#fbfbfa"));
        p.setColor(group, QPalette::ButtonText, ink);
        p.setColor(group, QPalette::Highlight, teal);
        p.setColor(group, QPalette::HighlightedText, white);
        p.setColor(group, QPalette::ToolTipBase, white);
        p.setColor(group, QPalette::ToolTipText, ink);
        p.setColor(group, QPalette::PlaceholderText, QColor(HINT));
        p.setColor(group, QPalette::Link, teal);
    }
    // Disabled widgets keep the window colour, with grey text and a greyer field. Roles not set
    // for this group, such as Highlight, keep what the default palette gave p at the start.
    p.setColor(QPalette::Disabled, QPalette::Window, bg);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor("#f0f0ee"));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor("#9a9a9a"));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor("#9a9a9a"));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor("#9a9a9a"));
    app.setPalette(p);
}

void build_styles(QApplication& app) {
    // In the sheet below, %1 to %7 stand for the arguments of arg() in their order, so a new
    // colour goes at the end of that list. Borders and paddings must change together: a plain
    // button has 1 + 6 px above and 1 + 14 px beside its text, a focused one 2 + 5 and 2 + 13, so
    // both come to 7 and 15. Primary buttons need their own focus rule, because the general one
    // comes later with equal weight and would shrink their padding to 5 and 13 px.
    app.setFont(ui_font(10));
    // Fonts are left to the application font and setFont(), except the named styles:
    // a style-sheet font would override every widget's own. Combo and spin boxes keep the
    // Fusion look on the light palette: a styled frame would lose their arrows.
    // Whatever has the keyboard's focus shows a teal ring (a thicker frame takes its width
    // from the padding, so nothing moves).
    app.setStyleSheet(QString(R"(
QMainWindow, QDialog { background: %1; }
QLabel { color: %2; background: transparent; }
QLabel[duvarinRole="Hint"] { color: %5; }
QLabel[duvarinRole="Muted"] { color: %6; }
QLabel[duvarinRole="Error"] { color: %7; }
QLineEdit { background: white; color: %2; padding: 4px 6px; border: 1px solid #c4c7c5;
    border-radius: 3px; selection-background-color: %3; selection-color: white;
    lineedit-password-character: 8226; }
QLineEdit:focus { border-color: %3; }
QTextEdit, QPlainTextEdit, QListWidget, QListView {
    background: white; color: %2; selection-background-color: %3; selection-color: white; }
QComboBox QAbstractItemView { background: white; color: %2; selection-background-color: %3;
    selection-color: white; }
QPushButton { color: %2; background: #fbfbfa; border: 1px solid #c4c7c5; border-radius: 4px;
    padding: 6px 14px; }
QPushButton:hover { border-color: %3; background: #eef5f6; }
QPushButton:pressed { background: #dcebee; }
QPushButton:disabled { color: #9a9a9a; }
QPushButton[duvarinStyle="Primary"] { font-weight: bold; padding: 7px 18px; }
QPushButton:focus { border: 2px solid %3; padding: 5px 13px; }
QPushButton[duvarinStyle="Primary"]:focus { padding: 6px 17px; }
QCheckBox:focus, QRadioButton:focus { background: #dcebee; border-radius: 3px; }
QTreeView:focus, QListView:focus, QListWidget:focus, QTextEdit:focus, QPlainTextEdit:focus {
    border: 2px solid %3; }
QTabBar:focus { background: #dcebee; }
QTabWidget[duvarinStyle="Sub"] > QTabBar::tab:selected:focus { border: 2px solid %3; padding: 4px 12px; }
QMenu { background: white; color: %2; }
QMenu::item:selected { background: %3; color: white; }
QTreeView { background: white; color: %2; alternate-background-color: #f7f9f9;
    selection-background-color: %3; selection-color: white; }
QTreeView::item { padding-left: 4px; }
QHeaderView::section { color: %2; font-weight: bold; background: #eceeed; padding: 4px 6px;
    border: none; border-right: 1px solid %4; border-bottom: 1px solid %4; }
QTreeView[duvarinStyle="POS"] { font-size: 14pt; }
QTreeView[duvarinStyle="POS"] QTreeView::item { padding-left: 4px; }
QHeaderView::section { font-size: 12pt; }
QTabWidget[duvarinStyle="Sub"]::pane { border: none; background: %1; }
QTabWidget[duvarinStyle="Sub"] > QTabBar::tab { font-weight: bold; padding: 6px 14px;
    background: #dfe7e9; color: #33555f; border: none; margin-right: 2px; }
QTabWidget[duvarinStyle="Sub"] > QTabBar::tab:selected { background: white; color: %3; }
QScrollArea#scrollable, QWidget#scrollInner { background: %1; }
QToolTip { background: white; color: %2; border: 1px solid %4; }
)")
                          .arg(BG, INK, TEAL, SEPARATOR, HINT, MUTED, RED));
}

void mark(QWidget* widget, const char* style) {
    // Call this before the widget is first shown: Qt does not restyle a widget by itself when a
    // dynamic property changes after its style sheet was applied.
    widget->setProperty("duvarinStyle", style);
    // The sheet only enlarges the POS font, so the taller rows are set here. For anything but an
    // item view the cast gives null and just the property is set. Going through QString compares
    // the text of the style, not the pointers.
    if (auto* list = qobject_cast<QAbstractItemView*>(widget); list && QString(style) == STYLE_POS)
        set_row_height(list, POS_ROW_HEIGHT);
}

}  // namespace duvarin::ui
