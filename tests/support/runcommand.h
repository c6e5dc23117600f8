#pragma once

#include "paths.h"

#include <QProcess>
#include <QStringList>
#include <unistd.h>

// Runs the gavelbook program (GAVELBOOK_BINARY of the test target) on the data and
// config folders the test prepared, and collects what it printed.
struct CommandResult {
    int code = -1;
    QString out;
    QString err;
};

inline CommandResult RunGavelbook(const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    // Without a controlling terminal, as in CI: a question on the terminal is then answered No.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(QStringLiteral(GAVELBOOK_BINARY),
            QStringList{"--data-dir", paths::DataDir(), "--config-dir", paths::ConfigDir()} + args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
