#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QTemporaryDir;

// Helpers for tests that need a data folder: a copy of the delivered defaults with
// rows of their own, the folders set for the program.
namespace fixtures {

/** Fresh data and config folders under dir ("data", "config"), filled from the delivered defaults. */
void MakeDataFolder(const QTemporaryDir& dir);

/** An auction row with sensible defaults; fields given by column name override them. */
QVariantMap Auction(const QVariantMap& overrides = {});

/** Inserts rows into ebay.mdb of the data folder (through its own connection). */
void InsertAuctions(const QList<QVariantMap>& rows);

/** Runs one SQL statement on ebay.mdb of the data folder and returns the first column of each row. */
QStringList Query(const QString& sql);

/** The folder of the delivered defaults of this build. */
QString DefaultsDir();

} // namespace fixtures
