#pragma once
// Saving a list as a CSV file the user picks.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace duvarin::ui {

// Asks for a file (suggested `default_name`, ".csv" added when the name has no
// extension) and writes the header row and the rows: UTF-8 without a byte-order mark,
// comma-separated, quoted where needed, CR LF line ends. Then shows "Saved:" and the
// path. Cancelling does nothing. Gives the path written, or empty text.
QString export_csv(QWidget* parent, const QStringList& headers,
                   const std::vector<QStringList>& rows, const QString& default_name);

// The file's content as export_csv writes it.
QByteArray csv_bytes(const QStringList& headers, const std::vector<QStringList>& rows);

}  // namespace duvarin::ui
