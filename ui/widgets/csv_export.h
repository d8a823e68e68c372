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

// The two halves of export_csv, for rows read after the file was chosen (long exports
// that run under a progress window): the chosen path (".csv" added when the name has no
// extension), empty when cancelled; then the writing, with its "Saved:" message or its
// failure shown. save_csv gives whether the file was written.
QString choose_csv_file(QWidget* parent, const QString& default_name);
bool save_csv(QWidget* parent, const QString& path, const QStringList& headers,
              const std::vector<QStringList>& rows);

// The file's content as export_csv writes it.
QByteArray csv_bytes(const QStringList& headers, const std::vector<QStringList>& rows);

}  // namespace duvarin::ui
