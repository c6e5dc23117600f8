/*
 * Resolves the data, config and download folders into file-scope strings and builds paths inside
 * them. Each getter calls Initialise with no arguments while its string is still empty, so paths
 * returned before an explicit Initialise call use the default folders. EnsureDataDir uses
 * DefaultsDir and CopyTree to fill a newly created data folder from the delivered defaults.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifndef GAVELBOOK_DEFAULTS_DIR
#define GAVELBOOK_DEFAULTS_DIR ""
#endif

namespace paths {
namespace {
QString g_dataDir;
QString g_configDir;
QString g_downloadDir;


// Copies every file below from into the same relative place below to, creating folders as it goes.
// A failed copy or mkpath makes the result false, but the rest of the tree is still copied.
// QFile::copy does not overwrite, so a file already present at the destination counts as a
// failure.
bool CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + u'/' + rel;
        if (it.fileInfo().isDir()) {
            ok = QDir().mkpath(dst) && ok;
        } else {
            QDir().mkpath(QFileInfo(dst).absolutePath());
            ok = QFile::copy(src, dst) && ok;
            // Owner write permission is added after copying because copied files keep their source
            // permissions and the data files have to be writable.
            QFile(dst).setPermissions(QFile(dst).permissions() | QFileDevice::WriteOwner);
        }
    }
    return ok;
}
} // namespace

// GAVELBOOK_HOME affects only the data folder; the download folder always sits below the home
// cache folder.
void Initialise(const QString& dataDirArg, const QString& configDirArg)
{
    if (!dataDirArg.isEmpty())
        g_dataDir = QDir(dataDirArg).absolutePath();
    else if (!qEnvironmentVariableIsEmpty("GAVELBOOK_HOME"))
        g_dataDir = QDir(qEnvironmentVariable("GAVELBOOK_HOME")).absolutePath();
    else
        g_dataDir = QDir::homePath() + QStringLiteral("/.local/share/Gavelbook");

    if (!configDirArg.isEmpty())
        g_configDir = QDir(configDirArg).absolutePath();
    else
        g_configDir = QDir::homePath() + QStringLiteral("/.config/Gavelbook");

    g_downloadDir = QDir::homePath() + QStringLiteral("/.cache/Gavelbook");
}

QString DataDir()
{
    // This fallback resets all three folders, but it can only run before any Initialise call,
    // because every call leaves all three strings non-empty.
    if (g_dataDir.isEmpty())
        Initialise();
    return g_dataDir;
}

QString ConfigDir()
{
    if (g_configDir.isEmpty())
        Initialise();
    return g_configDir;
}

QString DownloadDir()
{
    if (g_downloadDir.isEmpty())
        Initialise();
    return g_downloadDir;
}

QString DataFile(const QString& name) { return DataDir() + u'/' + name; }
QString ConfigFile(const QString& name) { return ConfigDir() + u'/' + name; }

// The search goes in this order: the GAVELBOOK_DEFAULTS variable, a defaults folder beside the
// executable, the installed share folder, then the build-time define, which is empty unless the
// build sets it.
QString DefaultsDir()
{
    const QString env = qEnvironmentVariable("GAVELBOOK_DEFAULTS");
    if (!env.isEmpty())
        return env;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/defaults");
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/gavelbook/defaults");
    if (QFileInfo::exists(installed))
        return QDir(installed).absolutePath();
    return QString::fromUtf8(GAVELBOOK_DEFAULTS_DIR);
}

bool EnsureDataDir(QString* error)
{
    const QString dir = DataDir();
    // Any existing data folder returns here, so defaults are copied only when the folder is first
    // created.
    if (QFileInfo::exists(dir))
        return true;
    const QString defaults = DefaultsDir();
    // An empty or missing defaults folder is not an error; the data folder is then simply created
    // empty.
    if (!QDir().mkpath(dir) || (!defaults.isEmpty() && QFileInfo::exists(defaults) && !CopyTree(defaults, dir))) {
        if (error)
            *error = QStringLiteral("Der Datenordner \"%1\" kann nicht angelegt werden.").arg(dir);
        return false;
    }
    return true;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A listing of the name finds files only, so a folder of that name does not count.
    QFileInfo info(path);
    return info.isFile() && !info.fileName().isEmpty();
}

} // namespace paths
