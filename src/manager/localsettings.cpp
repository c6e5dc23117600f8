/*
 * Resolves the two one-line settings files in the config folder and reads or writes their single
 * line through the text-file helpers.
 */
#include "localsettings.h"

#include "paths.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>

namespace localsettings {

QString AutoContactedPath() { return paths::ConfigFile(QStringLiteral("ub.sis")); }
QString LayoutPath() { return paths::ConfigFile(QStringLiteral("ub2.sis")); }

bool EnsureFile(const QString& path, const QString& line, QString* error)
{
    // An existing file is left untouched, whatever it holds.
    if (paths::FileExists(path))
        return true;
    return WriteLine(path, line, error);
}

QString ReadFirstLine(const QString& path)
{
    QStringList lines;
    if (!textfile::ReadLines(path, &lines) || lines.isEmpty())
        return QString();
    return lines.first();
}

bool WriteLine(const QString& path, const QString& line, QString* error)
{
    // Creates the parent folder first, so a write into a fresh config folder can succeed. A failed
    // mkpath shows up only as the write failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return textfile::WriteLines(path, {line}, error);
}

} // namespace localsettings
