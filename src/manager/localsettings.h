#pragma once

#include <QString>

// The two one-line settings files of the main window in the config folder:
// ub.sis ("1": mark a record as contacted after a mail, "2": do not) and
// ub2.sis ("0": table only, "1": table with details).
namespace localsettings {

QString AutoContactedPath();
QString LayoutPath();

/** Creates the file with the single line when it does not exist. */
bool EnsureFile(const QString& path, const QString& line, QString* error = nullptr);
/** The first line of the file; empty when it has none or cannot be read. */
QString ReadFirstLine(const QString& path);
/** Replaces the whole file by the line followed by CR LF. */
bool WriteLine(const QString& path, const QString& line, QString* error = nullptr);

} // namespace localsettings
