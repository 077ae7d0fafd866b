// The saved simulation file: a comma-separated text that a spreadsheet opens, one line per
// item of the simulation, in the order of the printed report.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct SimulationState;

namespace CsvFile {

// A number cell: a blank (or the minus sign), the plain text of the number in the user's
// locale, a blank.
QString numberCell(float value);

// The lines of the file, without line ends. `henryDerived`: the Henry's law constant was
// derived from water solubility and vapour pressure (the second Henry's-law option), so those
// two are written with their values. The date and time texts are written as given. The user's
// texts (identifier, comments, names) are written as held: a comma in them starts a new cell.
QStringList lines(const SimulationState& s, bool henryDerived, const QString& date,
                  const QString& time);

// The bytes of the file: every line in the Windows-1252 code page, each ended by CR LF, no
// byte-order mark. When a character has no place in that code page, the whole file is
// written by encodeUtf8 instead, so that no character is lost.
QByteArray encode(const QStringList& lines);
// Every line in UTF-8, each ended by CR LF, after a byte-order mark (which spreadsheets
// take as the sign of UTF-8).
QByteArray encodeUtf8(const QStringList& lines);

}  // namespace CsvFile
