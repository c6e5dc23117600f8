#pragma once

#include "paths.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QtTest>

// The notification mails under tests/fixtures/mails: one file per mail shape, and
// beside it NAME.expected with the columns its stored row must hold ("Column=value").
namespace mailfixtures {

inline QString Folder() { return QStringLiteral(GAVELBOOK_TEST_FIXTURES) + QStringLiteral("/mails"); }

inline QStringList Names()
{
    QStringList names;
    for (const QString& file : QDir(Folder()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

inline QString MailPath(const QString& name) { return Folder() + u'/' + name + QStringLiteral(".txt"); }

inline QByteArray MailBytes(const QString& name)
{
    QFile f(MailPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QMap<QString, QString> Expected(const QString& name)
{
    QMap<QString, QString> columns;
    QFile f(Folder() + u'/' + name + QStringLiteral(".expected"));
    if (!f.open(QIODevice::ReadOnly))
        return columns;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        columns.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return columns;
}

/** Puts the own values of the fixtures (user "sammler_ole") into the data folder's Setup.cck. */
inline void InstallSetup()
{
    const QString target = paths::DataFile(QStringLiteral("Setup.cck"));
    QFile::remove(target);
    QVERIFY(QFile::copy(QStringLiteral(GAVELBOOK_TEST_FIXTURES) + QStringLiteral("/Setup.cck"), target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace mailfixtures
