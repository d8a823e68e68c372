/*
 * Reads the README at the path DUVARIN_README afresh on each call, ending the program if it cannot
 * be opened, and cuts one table out of it as cleaned rows.
 */
#include "tests/ui/support/readme_table.h"

#include <QFile>

namespace duvarin::ui::testing {

QStringList readme_lines() {
    QFile file(DUVARIN_README);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", DUVARIN_README);
    return QString::fromUtf8(file.readAll()).split('\n');
}

QStringList readme_table_rows(const QString& heading) {
    const QStringList lines = readme_lines();
    QStringList rows;
    const auto start = lines.indexOf(heading);
    if (start < 0) return rows;
    bool in_table = false;
    // Stopping at the next "## " line keeps a section without a table from returning a later
    // section's rows.
    for (auto i = start + 1; i < lines.size() && !lines[i].startsWith("## "); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith('|')) {
            if (in_table) break;
            continue;
        }
        in_table = true;
        // Drops the outer bars first: "| F2 | Pay |" gives the cells "F2" and "Pay".
        QStringList cells = line.mid(1, line.size() - 2).split('|');
        for (QString& c : cells) c = c.trimmed();
        if (cells.value(0) == "Key" || cells.value(0).startsWith("---")) continue;
        rows << cells.join(" | ");
    }
    return rows;
}

}  // namespace duvarin::ui::testing
