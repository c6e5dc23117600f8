#pragma once

#include <QStringList>

// The subcommands of gavelbook that run without a display.
namespace cli {

/** True when the arguments (after the global options) name a subcommand. */
bool IsSubcommand(const QString& word);

/** Runs one subcommand; returns the process exit code. */
int Run(const QString& command, const QStringList& args);

/** The text of --help. */
QString HelpText();

} // namespace cli
