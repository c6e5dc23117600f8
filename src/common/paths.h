#pragma once

#include <QString>

// The three folders of the program:
// - the data folder holds every data file (databases, Setup.cck, BTN.gvb, Texte/, version files);
// - the config folder holds ub.sis, ub2.sis and gavelbook.ini;
// - the download folder receives the update server's version files.
namespace paths {

/** Decides the folders: explicit arguments win, then GAVELBOOK_HOME (data only), then the user's standard folders. */
void Initialise(const QString& dataDirArg = QString(), const QString& configDirArg = QString());

QString DataDir();
QString ConfigDir();
QString DownloadDir();

/** The data folder + "/" + name. */
QString DataFile(const QString& name);
/** The config folder + "/" + name. */
QString ConfigFile(const QString& name);

/** Where the build or installation keeps the delivered defaults (databases, templates). */
QString DefaultsDir();

/**
 * First start: when the data folder does not exist at all, creates it and fills it
 * from the delivered defaults. An existing folder is left exactly as it is, even when
 * it lacks a database (the main window then says so). Returns false with a German
 * message when the folder cannot be made.
 */
bool EnsureDataDir(QString* error = nullptr);

/** True when the path names an existing file (a folder of that name is none); any error gives false. */
bool FileExists(const QString& path);

} // namespace paths
