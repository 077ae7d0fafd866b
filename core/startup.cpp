/*
 * Supplies the program's fixed texts and fills the shared SimulationState once at start-up. It
 * sets the special characters, clears the snapshot flags, the help topic and the database mode,
 * and starts the save counter. It also builds the two SQLite database paths under the program
 * folder, stores the message style and writes every validation message into the message table.
 * Each message of several lines is joined with CR LF by lines().
 */
#include "core/startup.h"

#include <QDir>

#include "core/declarscalcs.h"

namespace Startup {

namespace {
// CR LF rather than a bare line feed, used as the separator of every multi-line text built here.
const QString CRLF = QStringLiteral("\r\n");

// Each part is decoded as UTF-8, and the parts are joined with no trailing separator. For example,
// {"a", "b"} gives "a\r\nb".
QString lines(std::initializer_list<const char*> parts)
{
    QStringList l;
    for (const char* p : parts)
        l << QString::fromUtf8(p);
    return l.join(CRLF);
}
}  // namespace

QString description()
{
    return lines({"Fugacity model: uptake and clearance",
                  "of a chemical by fish from water and food"});
}

QString maker() { return QStringLiteral("The Ombrel project"); }

QString notice()
{
    return QStringLiteral("Copyright ") + CopyChar + QStringLiteral(" 2026 the Ombrel project");
}

void initialize(SimulationState& s, const QString& programFolder)
{
    s.Cubed = CubedChar;
    s.Micro = MicroChar;
    s.CopySign = CopyChar;

    // Both snapshot flags start off, so SaveRestoreChem and SaveRestoreEnv do nothing until one of
    // them is requested.
    s.SnapshotTake = false;
    s.SnapshotRestore = false;
    s.HelpTopic.clear();
    s.DbMode.clear();
    // The save counter starts at one, not zero.
    s.SaveCount = 1;

    // SQLite files take the place of the older program's database files.
    const QString dataFile = programFolder + QStringLiteral("/DataFile/");
    // Each path is the program folder plus "/DataFile/" plus the file name, then converted to
    // native separators; on Windows every slash becomes a backslash.
    s.ChemDbPath = QDir::toNativeSeparators(dataFile + QStringLiteral("dbChem_Ombrel.sqlite"));
    s.EnvDbPath = QDir::toNativeSeparators(dataFile + QStringLiteral("dbEnv_Ombrel.sqlite"));

    // Stored as the decimal text "48", not as a number.
    s.MsgStyle = QString::number(48);

    MessageTable& m = s.Messages;
    m.TitleIncomplete = QStringLiteral("Incomplete Field");
    m.TitleZero = QStringLiteral("Zero Not Permitted");
    m.TitleNonNumeric = QStringLiteral("Non-Numeric Value");
    m.TitleBounds = QStringLiteral("Outside Reasonable Bounds");
    m.TitleNegative = QStringLiteral("Negative Value");
    m.TitleCannotSaveChem = QStringLiteral("Cannot Save Current Chemical");
    m.TitleCannotSaveEnv = QStringLiteral("Cannot Save Current Environment");
    // Both save titles share the same text; only the messages under them differ.
    m.TitleSaveChemToDB = QStringLiteral("Save to Database");
    m.TitleSaveEnvToDB = QStringLiteral("Save to Database");

    // The parts are kept exactly as written, including their leading spaces, so the line breaks
    // fall where the parts end.
    m.MsgIncomplete = lines({"The highlighted field has not", "been completed.  Please enter a value."});
    m.MsgZero = lines({"The highlighted field may not hold", "a zero value.  Please re-enter."});
    m.MsgNonNumeric = lines({"The highlighted field contains a non-numeric",
                             "character.  Please enter a numeric value."});
    m.MsgNegative = lines({"The highlighted field contains a negative value.",
                           "Please enter a positive value."});
    m.MsgExponent = lines({"The absolute value of the exponent",
                           "  of the entered value is too large.",
                           " Please enter a reasonable value."});
    m.MsgZeroToOne = lines({"The value entered is outside of reasonable bounds.",
                            "Please enter a value between zero and one."});
    // Five parts give five lines joined by four CR LF pairs.
    m.MsgLogKow = lines({"The value entered for the Log Kow is", "outside reasonable bounds. This ",
                         "value should fall between -3 and +12.",
                         "Note that this value is the logarithm",
                         "of \"Kow\". Please enter a valid number."});
    m.MsgHalfLife = lines({"If there is no degradation, this corresponds to an",
                           "infinitely long half-life. (Use a value of 1e+11,",
                           "for example). Zero implies an infinitely fast",
                           "degradtion and is not permitted."});
    m.MsgPercent = lines({"The value entered is outside the allowed range for percents.",
                          "Please input a number between 0 and 100."});
    // The two "exists" messages break their lines at different places; each text is shown exactly
    // as joined here.
    m.MsgChemExists = lines({"This chemical already exists", " in the Chemical Database."});
    m.MsgEnvExists = lines({"This environment already exists", "in the Environment Database."});
    m.MsgChemAddPermanently = lines({"If you wish to add this chemical permanently",
                                     "to the Chemical Database, you must click on",
                                     "the \"Save\" key under \"Database Operations\"."});
    m.MsgEnvAddPermanently = lines({"If you wish to add this environment permanently",
                                    " to the Environment Database, you must click on",
                                    "the \"Save\" key under \"Database Operation\"."});
}

}  // namespace Startup
