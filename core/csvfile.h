// The saved simulation file: a comma-separated text that a spreadsheet opens, one line per
// item of the simulation, in the order of the printed report. Cells are quoted as RFC 4180
// writes them, so that every spreadsheet and CSV library reads back the very cells: names
// with commas and, in a locale with a decimal comma, the numbers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct SimulationState;

namespace CsvFile {

// A number cell: a blank (or the minus sign), the plain text of the number in the user's
// locale, a blank.
QString numberCell(float value);

// A cell as the file holds it: as it is, or, when it holds a comma, a double quote, a CR or
// an LF, between double quotes with each double quote inside doubled.
QString quoted(const QString& cell);
// One line of the file: the cells, each quoted, joined by commas.
QString record(const QStringList& cells);

// The lines of the file, without their line ends (a quoted cell may hold one of its own).
// `henryDerived`: the Henry's law constant was derived from water solubility and vapour
// pressure (the second Henry's-law option), so those two are written with their values. The
// date and time texts and the user's texts (identifier, comments, names) are cells as given,
// quoted where they need it.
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
