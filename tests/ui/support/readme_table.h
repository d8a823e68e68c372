#pragma once
// The README as the key tests read it: its lines, and the rows of a table under a heading.
#include <QString>
#include <QStringList>

namespace duvarin::ui::testing {

// Every line of the project's README.
QStringList readme_lines();

// The rows of the first table under the line `heading` (e.g. "## Keyboard"), each as its
// cells joined by " | ", without the heading row and the rule under it.
QStringList readme_table_rows(const QString& heading);

}  // namespace duvarin::ui::testing
