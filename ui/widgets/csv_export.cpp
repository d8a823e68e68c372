/*
 * Turns a header and rows into CSV text, asks where to save it and writes it in one go, so the
 * whole text is built in memory first. The same line builder serves header and rows, and the
 * dialog service shows both the file picker and the outcome.
 */
#include "ui/widgets/csv_export.h"

#include <QFile>
#include <QFileInfo>

#include "core/maintenance/csv.h"
#include "ui/widgets/dialogs.h"

namespace duvarin::ui {

namespace {
std::string record_line(const QStringList& fields) {
    csv::Record rec;
    rec.reserve(fields.size());
    for (const QString& f : fields) rec.push_back(f.toStdString());
    return csv::format_record(rec) + "\r\n";
}
}  // namespace

QByteArray csv_bytes(const QStringList& headers, const std::vector<QStringList>& rows) {
    std::string out = record_line(headers);
    for (const QStringList& r : rows) out += record_line(r);
    return QByteArray::fromStdString(out);
}

QString choose_csv_file(QWidget* parent, const QString& default_name) {
    QString path = dialogs().save_file(parent, default_name, "CSV (*.csv)");
    // "sales" becomes "sales.csv", while "sales.txt" keeps its own extension; a cancelled choice
    // stays empty.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += ".csv";
    return path;
}

bool save_csv(QWidget* parent, const QString& path, const QStringList& headers,
              const std::vector<QStringList>& rows) {
    QFile f(path);
    // The file buffers what is written, so a full disk may only show at the flush, which therefore
    // comes before the "Saved:" message.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(csv_bytes(headers, rows)) < 0 || !f.flush()) {
        dialogs().error(parent, QString("Could not save %1:\n%2").arg(path, f.errorString()));
        return false;
    }
    f.close();
    dialogs().info(parent, "Saved:\n" + path);
    return true;
}

QString export_csv(QWidget* parent, const QStringList& headers,
                   const std::vector<QStringList>& rows, const QString& default_name) {
    QString path = choose_csv_file(parent, default_name);
    if (path.isEmpty() || !save_csv(parent, path, headers, rows)) return {};
    return path;
}

}  // namespace duvarin::ui
