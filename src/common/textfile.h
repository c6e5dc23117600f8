#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every data file of the program is 8-bit text in Windows-1252 (umlauts and the
// euro sign are one byte). A line ends at CR or at CR LF; a lone LF is ordinary
// text. A file that is valid UTF-8 and holds multibyte sequences is read as UTF-8,
// so files edited with a modern editor keep their umlauts.
namespace textfile {

/** Decodes bytes as described above (UTF-8 when valid and multibyte, else Windows-1252). */
QString Decode(const QByteArray& bytes);

/** Encodes text as Windows-1252; characters the code page lacks become "?". */
QByteArray EncodeWindows1252(const QString& text);

/** Splits text into lines at CR or CR LF. A trailing line end does not start a further line. */
QStringList SplitLines(const QString& text);

/** Reads a whole file as lines. Returns false with a German message when it cannot be read. */
bool ReadLines(const QString& path, QStringList* lines, QString* error = nullptr);

/** Reads a whole file as decoded text. */
bool ReadText(const QString& path, QString* text, QString* error = nullptr);

/**
 * Writes text as Windows-1252, whole and atomically: the file is replaced only when
 * everything was written, so a crash or a full disk never leaves half a file.
 */
bool WriteText(const QString& path, const QString& text, QString* error = nullptr);

/** Writes each line followed by CR LF (the settings files' own layout). */
bool WriteLines(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace textfile
