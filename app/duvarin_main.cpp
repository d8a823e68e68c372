// duvarin: the desktop program. One window; closing it ends the program.
#include <QApplication>
#include <exception>

#include "ui/shell/app.h"
#include "ui/shell/toolkit_scale.h"
#include "ui/shell/till_hooks.h"
#include "ui/widgets/window_fit.h"
#include "ui/widgets/dialogs.h"

int main(int argc, char** argv) {
    duvarin::ui::apply_display_scale();  // the toolkit reads its scale factor at creation
    QApplication qapp(argc, argv);
    duvarin::ui::restore_toolkit_scale();  // read once; a restarted run reads its own
    QApplication::setApplicationName("Duvarin Business Manager");
    try {
        duvarin::ui::App app;
        duvarin::ui::show_fitted(app);
        int code = qapp.exec();
        duvarin::ui::stop_background_work();  // background threads never keep it alive
        return code;
    } catch (const std::exception& e) {
        // No database, no program: say why instead of vanishing.
        duvarin::ui::dialogs().error(nullptr, QString("The program cannot open its database.\n\n%1")
                                                  .arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
}
