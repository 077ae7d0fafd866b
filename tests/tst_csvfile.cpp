// The saved simulation file: its lines for a computed fixture, its number cells and bytes,
// and Save To File through the main window (dialog, counter, focus, failures).
#include <sys/resource.h>
#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QXmlStreamReader>
#include <csignal>
#include <functional>
#include <optional>

#include "core/csvfile.h"
#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "platform/filedialog.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/ui.h"
#include "tests/support/csvreader.h"
#include "tests/support/testsupport.h"

namespace {

// A small fish eating contaminated food in water with particles.
void setFixture(SimulationState& s)
{
    // Each value here shows up in the expected lines. WS 31.7 over MW 128.17 gives the 0.2473278
    // mol/m³ of the Water Solubility line. VF 100 is written as 100 cm³ and 0.0001 m³, and times
    // LF 0.05 it gives the fish lipid volume 5E-06 m³. TMH 48 appears as 48 h and 2 days.
    s.VersionText = QStringLiteral("Version 2.00");
    // The identifier, the comments and the fish name hold commas or double quotes, so the header
    // lines of the whole file also exercise quoting.
    s.SimID = QStringLiteral("Run 7, pond A");
    s.SimComments = QStringLiteral("first try, \"north\" bay");
    s.ChemName = QStringLiteral("Naphthalene");
    s.FishName = QStringLiteral("Trout, Lake A");
    s.MW = 128.17f;
    s.WS = 31.7f;
    s.VP = 10.4f;
    s.LKOW = 3.37f;
    s.TMH = 48;
    s.CWTGM = 0.001f;
    s.FAW = 1.5f;
    s.VF = 100;
    s.LF = 0.05f;
    s.LA = 0.02f;
    s.TAUW = 0.00002f;
    s.TAUO = 2;
    s.GAW = 0.0000005f;
    s.GAO = 2;
    s.DF = 3;
    s.GR = 0.001f;
    s.FR = 2;
    s.CPM = 10;
    s.FOC = 0.1f;
    s.DENP = 1500;
}

// The whole file for the fixture with the Henry's law constant derived, in English (United
// States), written on 4 March 2026 at 15:04:05.
const char* const expectedLines[] = {
    /*   1 */ "Ombrel Model",
    /*   2 */ "Version 2.00",
    /*   3 */ "",
    /*   4 */ "Simulation ID:,\"Run 7, pond A\"",
    /*   5 */ "Addition Description/Comments:,\"first try, \"\"north\"\" bay\"",
    /*   6 */ "",
    /*   7 */ "Date:,3/4/26,Time:,3:04:05 PM",
    /*   8 */ "",
    /*   9 */ "CHEMICAL NAME:,Naphthalene",
    /*  10 */ "ENVIRONMENT NAME:,\"Trout, Lake A\"",
    /*  11 */ "",
    /*  12 */ "",
    /*  13 */ "CHEMICAL PROPERTIES,",
    /*  14 */ "",
    /*  15 */ "Molar Mass, 128.17 ,g/mol",
    /*  16 */ "Water Solubility, 31.7 ,g/m³, 0.2473278 ,mol/m³",
    /*  17 */ "Vapour Pressure, 10.4 ,Pa",
    /*  18 */ "Henry's Law Constant, 42.04946 ,Pa.m³/mol",
    /*  19 */ "",
    /*  20 */ "Metabolism Half-life in Fish, 48 ,h, 2 ,days",
    /*  21 */ "Metabolism Rate Constant, 0.0144375 ,1/h, 0.3465 ,1/day",
    /*  22 */ "",
    /*  23 */ "Partition Coefficients (dimensionless except where noted)",
    /*  24 */ "Log Kow, 3.37 ",
    /*  25 */ "Octanol-Water (Kow), 2344.228 ",
    /*  26 */ "Lipid-Water, 2344.228 ",
    /*  27 */ "Organic Carbon-Water (Koc), 961.1336 ,L/kg",
    /*  28 */ "",
    /*  29 */ "ENVIRONMENTAL AND FISH PROPERTIES",
    /*  30 */ "",
    /*  31 */ "Fish & Food",
    /*  32 */ "",
    /*  33 */ "Fish Volume, 100 ,cm³, 0.0001 ,m³",
    /*  34 */ "Fish Lipid Volume Fraction, 0.05 ",
    /*  35 */ "Fish Lipid Volume, 5E-06 ,m³",
    /*  36 */ "Food Lipid Volume Fraction, 0.02 ",
    /*  37 */ "Feeding Rate as % of body volume/day, 2 ",
    /*  38 */ "Growth Rate as fraction of body volume/day, 0.001 ",
    /*  39 */ "",
    /*  40 */ ",Water Phase,,Organic Phase",
    /*  41 */ "Gill Uptake Resistance, 2E-05 ,h, 2 ,h",
    /*  42 */ "Gut Absorption Efficiency Parameters, 5E-07 ,, 2 ",
    /*  43 */ "",
    /*  44 */ "Gut Absorption Efficiency, 0.4997071 ",
    /*  45 */ "Digestion Factor (Q), 3 ",
    /*  46 */ "",
    /*  47 */ "",
    /*  48 */ "Suspended Particles",
    /*  49 */ "",
    /*  50 */ "Concentration of Susp. Particles in Water, 10 ,g/m³",
    /*  51 */ "Suspended Particle Density, 1500 ,kg/m³",
    /*  52 */ "Organic Carbon Content of Susp. Particles, 0.1 ",
    /*  53 */ "Suspended Particle Volume Fraction, 6.666667E-06 ",
    /*  54 */ "",
    /*  55 */ "",
    /*  56 */ "RESULTS",
    /*  57 */ "",
    /*  58 */ "Bioconcentration & Residence Time",
    /*  59 */ "",
    /*  60 */ "Chemical Concentration in Water, 0.001 ,g/m³",
    /*  61 */ "",
    /*  62 */ "Fugacity Ratios,,,Concentration Factors",
    /*  63 */ "   Fish/Water, 0.9716054 ,,   BCF, 117.2114 ",
    /*  64 */ "   Fish/Food, 0.6477369 ,,   BAF, 113.7739 ",
    /*  65 */ "   Food/Water, 1.5 ,,   BMF, 0.6477369 ",
    /*  66 */ "",
    /*  67 */ "Overall Residence Time, 1.987747 ,h, 0.08282281 ,days",
    /*  68 */ "Overall Half-time, 1.377509 ,h, 0.0573962 ,days",
    /*  69 */ "Overall Rate Constant, 0.503082 ,1/h, 12.07397 ,1/day",
    /*  70 */ "",
    /*  71 */ "",
    /*  72 */ "Concentration & Fugacity",
    /*  73 */ ",Concentration,Concentration,Fugacity,Z Values",
    /*  74 */ ",mol/m³,g/m³,Pa,mol/m³.Pa",
    /*  75 */ "Bulk Water, 7.802138E-06 , 0.001 , 0.0003277607 , 0.02380437 ",
    /*  76 */ "   Water (Dissolved), 7.794647E-06 , 0.0009990399 , 0.0003277607 , 0.02378152 ",
    /*  77 */ "   Suspended Particles, 0.001123755 , 0.1440316 , 0.0003277607 , 3.428582 ",
    /*  78 */ "Food (Whole), 0.0005481729 , 0.07025933 , 0.0004916411 , 1.114986 ",
    /*  79 */ "Food (Lipids), 0.02740865 , 3.512966 , 0.0004916411 , 55.74931 ",
    /*  80 */ "Fish (Whole Body), 0.0008876796 , 0.1137739 , 0.0003184541 , 2.787465 ",
    /*  81 */ "Fish (Lipids), 0.01775359 , 2.275478 , 0.0003184541 , 55.74931 ",
    /*  82 */ "Gut,-,-, 0.0008970273 ,-",
    /*  83 */ "",
    /*  84 */ "Concentration of Chemical in Suspended Particles:",
    /*  85 */ ", 0.09602108 ,mg/kg of particles",
    /*  86 */ ", 9.602107E-07 ,g/m³ of water",
    /*  87 */ "",
    /*  88 */ "",
    /*  89 */ "Uptake",
    /*  90 */ ",Rate Constant,D Value,Flux,Flux",
    /*  91 */ ",1/h,mol/Pa.h,mol/h,µg/day",
    /*  92 */ "Through Gills (k1), 57.26332 , 0.0001361809 , 4.463474E-08 , 137.3 ",
    /*  93 */ "From Food (gross), 0.0008333334 , 9.291551E-08 , 4.568108E-11 , 0.1405187 ",
    /*  94 */ "Total Uptake (gross),-,-, 4.468042E-08 , 137.4405 ",
    /*  95 */ "Effective from Food (net), 0.0004164226 , 4.643054E-08 , 2.282716E-11 , 0.07021817 ",
    /*  96 */ "Effective Total Uptake (net),-,-, 4.465756E-08 , 137.3702 ",
    /*  97 */ "",
    /*  98 */ "Gut to Body Transfer,-, 3.093557E-08 , 2.775005E-11 , 0.08536138 ",
    /*  99 */ "Body to Gut Transfer,-, 3.093557E-08 , 9.851559E-12 , 0.03030418 ",
    /* 100 */ "",
    /* 101 */ "",
    /* 102 */ "Loss",
    /* 103 */ ",Rate Constant,D Value,Flux,Flux",
    /* 104 */ ",1/h,mol/Pa.h,mol/h,µg/day",
    /* 105 */ "Through Gills (k2), 0.4885473 , 0.0001361809 , 4.336735E-08 , 133.4014 ",
    /* 106 */ "By Metabolism, 0.0144375 , 4.024403E-06 , 1.281588E-09 , 3.942266 ",
    /* 107 */ "By Growth Dilution, 4.166667E-05 , 1.161444E-08 , 3.698665E-12 , 0.01137739 ",
    /* 108 */ "By Egestion (gross), 0.0001111111 , 3.097184E-08 , 2.778258E-11 , 0.08546145 ",
    /* 109 */ "Total Loss (gross), 0.5031376 , 0.0001402479 , 4.468042E-08 , 137.4405 ",
    /* 110 */
    "Effective by Egestion (net), 5.552301E-05 , 1.547685E-08 , 4.928665E-12 , 0.01516097 ",
    /* 111 */ "Effective Total Loss (net), 0.503082 , 0.0001402324 , 4.465756E-08 , 137.3702 ",
};

// Turns the UTF-8 literals of expectedLines into one QString per file line, in order. The literals
// hold ³ and µ, so they must be read as UTF-8 rather than Latin-1.
QStringList expected()
{
    QStringList l;
    for (const char* line : expectedLines)
        l << QString::fromUtf8(line);
    return l;
}

// The fixture computed as Compute does; `henryText` is the typed constant, null to derive it.
void computeFixture(const char* henryText,
                    const std::function<void(SimulationState&)>& change = nullptr) {
    // Every call starts again from the fixture, so nothing set by an earlier call carries over.
    // The optional change runs after it and before the calculation, so the derived values always
    // match the changed inputs.
    setFixture(sim());
    if (change)
        change(sim());
    // A null henryText gives entered false and an empty text, and the expected file then shows
    // 42.04946 Pa.m³/mol, which is 10.4 / 0.2473278, vapour pressure over molar solubility.
    DeclarsCalcs::HenryInput henry;
    henry.entered = henryText != nullptr;
    henry.text = QString::fromUtf8(henryText);
    // The tests that write lines rely on the values CalcModel leaves in sim(), so a refused
    // calculation is a failure here.
    QVERIFY(DeclarsCalcs::CalcModel(sim(), henry).ok);
}

// The main window after a completed Compute, with Save To File enabled.
frmMain* computedMain()
{
    // Enables the results frame and Save To File as a finished Compute leaves them, and puts the
    // focus on the button so tests can check where focus goes after a save, a cancel or a failure.
    frmMain* m = TestSupport::shownMain();
    m->Frame3->setEnabled(true);
    m->cmdFile->setEnabled(true);
    m->cmdFile->setFocus();
    return m;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened, such as one that was never written, reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of a saved file: UTF-8 behind its byte-order mark, else the code page (whose
// characters in the names here are those of Latin-1).
QString decoded(const QByteArray& bytes) {
    // A file starting with the three-byte mark has it dropped and the rest read as UTF-8. Any
    // other file maps each byte to one character, so byte 179 becomes ³.
    return bytes.startsWith("\xef\xbb\xbf") ? QString::fromUtf8(bytes.mid(3))
                                            : QString::fromLatin1(bytes);
}

// Saves the computed simulation through the main window to `path`.
void saveTo(const QString& path) {
    TestSupport::makePropertyStandIns(true);
    frmMain* m = computedMain();
    // The handler takes the place of the save dialog and answers every request with path, so no
    // window opens and the click saves straight to that file.
    FileDialog::setHandler([&](const FileDialog::SaveRequest&) { return path; });
    // Callers read the file and SaveCount right after this returns, so the save must be complete
    // once the click has been delivered.
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
}

// A number cell as the file holds it unquoted: a blank or the minus sign, the number, a blank.
const QRegularExpression numberShape(QStringLiteral("^[ -]\\S+ $"));

// The value of a number cell of the expected lines, which are English (United States); none
// for a text cell.
std::optional<double> expectedNumber(const QString& cell) {
    // Text cells such as "Molar Mass", "-" or "   BCF" fail the shape: they lack the single
    // trailing blank or start with more than one blank. Only padded numbers such as " 5E-06 " go
    // on to be parsed.
    if (!numberShape.match(cell).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale reads the point and exponent forms of the English (United States) expected
    // lines, for example "4.166667E-05", whatever default locale a test has set.
    const double v = QLocale::c().toDouble(cell.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

// Each private slot is one test. A slot with a matching _data slot runs once per row added there,
// and each row's columns are fetched with QFETCH.
class TestCsvFile : public QObject {
    Q_OBJECT

private slots:
    // Runs before and after every test function, so each test starts from what freshProgram sets
    // up. The save tests count on SaveCount starting at 1, which a cancelled save keeps.
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }

    void wholeFile();
    void variantLines_data();
    void variantLines();
    void numberCell_data();
    void numberCell();
    void quoted_data();
    void quoted();
    void strictReader_data();
    void strictReader();
    void savedCellsReadBack_data();
    void savedCellsReadBack();
    void spreadsheetImport();
    void encoding_data();
    void encoding();
    void encodingOutsideCodePage_data();
    void encodingOutsideCodePage();
    void dateAndTime_data();
    void dateAndTime();

    void saveThroughMainWindow_data();
    void saveThroughMainWindow();
    void savedNamesKeepEveryCharacter_data();
    void savedNamesKeepEveryCharacter();
    void counterStopsAtItsLargest();
    void cancelledSaveWritesNothing();
    void saveDialogKeptAndReset_data();
    void saveDialogKeptAndReset();
    void failedSave_data();
    void failedSave();
};

void TestCsvFile::wholeFile()
{
    // The constant is derived, as in the expected file.
    computeFixture(nullptr);
    // Date and time are passed as fixed strings, so the stamp line depends on neither the clock
    // nor the locale.
    const QStringList lines =
        CsvFile::lines(sim(), true, QStringLiteral("3/4/26"), QStringLiteral("3:04:05 PM"));
    const QStringList want = expected();
    // Sizes are compared first so that a missing or extra line is reported as such. Only then are
    // the lines compared one by one, with a 1-based number in the message.
    QCOMPARE(lines.size(), want.size());
    for (int i = 0; i < want.size(); ++i)
        QVERIFY2(lines[i] == want[i], qPrintable(QStringLiteral("line %1: \"%2\", expected \"%3\"")
                                                     .arg(i + 1)
                                                     .arg(lines[i], want[i])));
}

void TestCsvFile::variantLines_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("derived");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("line");  // from 1
    QTest::addColumn<QString>("text");
    // Each row gives the locale, whether the constant is derived, whether there are comments, the
    // expected number of lines and one 1-based line with its full text.
    auto row = [](const char* name, const char* locale, bool derived, bool comments, int count,
                  int line, const char* text) {
        QTest::newRow(name) << locale << derived << comments << count << line
                            << QString::fromUtf8(text);
    };
    // Without comments their line and the empty one after it are left out.
    row("no comments: date is line 5", "en_US", true, false, 109, 5, "Date:,D,Time:,T");
    row("no comments: identifier before it", "en_US", true, false, 109, 4,
        "Simulation ID:,\"Run 7, pond A\"");
    row("no comments: last line", "en_US", true, false, 109, 109,
        "Effective Total Loss (net), 0.503082 , 0.0001402324 , 4.465756E-08 , 137.3702 ");
    // An entered constant: solubility and vapour pressure are dashes, the constant is the typed.
    row("entered: water solubility", "en_US", false, true, 111, 16, "Water Solubility,-");
    row("entered: vapour pressure", "en_US", false, true, 111, 17, "Vapour Pressure,-");
    row("entered: constant", "en_US", false, true, 111, 18,
        "Henry's Law Constant, 42.5 ,Pa.m³/mol");
    // In de_DE the typed 42,5 is written back as a comma number, so the cell is quoted whole like
    // any other fraction.
    row("entered de_DE: constant", "de_DE", false, true, 111, 18,
        "Henry's Law Constant,\" 42,5 \",Pa.m³/mol");
    // A comma locale's numbers with a fraction are quoted whole, blanks included; its whole
    // numbers and exponents without a fraction are not.
    row("de_DE: molar mass", "de_DE", true, true, 111, 15, "Molar Mass,\" 128,17 \",g/mol");
    row("de_DE: water solubility", "de_DE", true, true, 111, 16,
        "Water Solubility,\" 31,7 \",g/m³,\" 0,2473278 \",mol/m³");
    // 48 and 2 carry no decimal separator, so even in de_DE they need no quotes.
    row("de_DE: whole numbers", "de_DE", true, true, 111, 20,
        "Metabolism Half-life in Fish, 48 ,h, 2 ,days");
    // 5E-06 has no fraction in its mantissa and so no comma, which leaves it unquoted.
    row("de_DE: exponent", "de_DE", true, true, 111, 35, "Fish Lipid Volume, 5E-06 ,m³");
    row("de_DE: bulk water", "de_DE", true, true, 111, 75,
        "Bulk Water,\" 7,802138E-06 \",\" 0,001 \",\" 0,0003277607 \",\" 0,02380437 \"");
    // The stamp line shows the given D and T verbatim: the caller formats the date and time, and
    // lines only places them.
    row("de_DE: date and time as given", "de_DE", true, true, 111, 7, "Date:,D,Time:,T");
    row("de_DE: gill uptake", "de_DE", true, true, 111, 92,
        "Through Gills (k1),\" 57,26332 \",\" 0,0001361809 \",\" 4,463474E-08 \",\" 137,3 \"");
}

void TestCsvFile::variantLines()
{
    QFETCH(QString, locale);
    QFETCH(bool, derived);
    QFETCH(bool, comments);
    QFETCH(int, count);
    QFETCH(int, line);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    // An entered constant is typed in the locale's own form, "42,5" for de_DE and "42.5"
    // otherwise. Either way the Henry's Law Constant line carries 42.5 written in that locale.
    computeFixture(derived ? nullptr : locale == QLatin1String("de_DE") ? "42,5" : "42.5");
    // Clearing the comments after the calculation drops the comments line and the blank after it.
    // This turns 111 lines into 109 and moves the date line up to the fifth position.
    if (!comments)
        sim().SimComments.clear();
    const QStringList lines =
        CsvFile::lines(sim(), derived, QStringLiteral("D"), QStringLiteral("T"));
    QCOMPARE(lines.size(), count);
    // The row's line number counts from 1, hence the minus one.
    QCOMPARE(lines[line - 1], text);
}

void TestCsvFile::numberCell_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("cell");
    auto row = [](const char* name, const char* locale, float value, const char* cell) {
        QTest::newRow(name) << locale << value << cell;
    };
    // Every cell has the same layout: a sign position, up to seven significant digits and a
    // trailing blank. For example, 1234.5678 rounds to 1234.568, while 12345678 would need eight
    // digits and so becomes 1.234568 with the signed two-digit exponent E+07.
    row("whole number", "en_US", 48.0f, " 48 ");
    row("fraction", "en_US", 0.05f, " 0.05 ");
    row("seven significant digits", "en_US", 1234.5678f, " 1234.568 ");
    row("seven-digit whole number", "en_US", 1234567.0f, " 1234567 ");
    row("eight digits take the exponent", "en_US", 12345678.0f, " 1.234568E+07 ");
    row("small magnitude", "en_US", 5e-6f, " 5E-06 ");
    row("large magnitude", "en_US", 1.5e11f, " 1.5E+11 ");
    row("negative: the sign replaces the blank", "en_US", -1.25f, "-1.25 ");
    row("negative small magnitude", "en_US", -3e-7f, "-3E-07 ");
    row("zero", "en_US", 0.0f, " 0 ");
    // Negative zero is written as plain zero after a blank, with no minus sign.
    row("negative zero", "en_US", -0.0f, " 0 ");
    row("de_DE fraction", "de_DE", 0.05f, " 0,05 ");
    row("de_DE negative", "de_DE", -1.25f, "-1,25 ");
    row("de_DE large magnitude", "de_DE", 1.5e11f, " 1,5E+11 ");
    // Large whole numbers get no grouping separator, so 1234567 stays one token the reader can
    // parse.
    row("de_DE no thousands separator", "de_DE", 1234567.0f, " 1234567 ");
}

void TestCsvFile::numberCell()
{
    QFETCH(QString, locale);
    QFETCH(float, value);
    QFETCH(QString, cell);
    QLocale::setDefault(QLocale(locale));
    // numberCell formats with the default locale, which is why each row sets it first.
    QCOMPARE(CsvFile::numberCell(value), cell);
}

void TestCsvFile::quoted_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("written");
    auto row = [](const char* name, const char* cell, const char* written) {
        QTest::newRow(name) << QString::fromUtf8(cell) << QString::fromUtf8(written);
    };
    // A cell is wrapped in double quotes only when it holds a comma, a double quote, CR or LF. A
    // point, semicolon, apostrophe or leading blank leaves it as it is.
    row("plain text as it is", "Naphthalene", "Naphthalene");
    row("empty as it is", "", "");
    row("blanks and other punctuation as they are", "  a; b. (c) 'd' ", "  a; b. (c) 'd' ");
    row("number with a point as it is", " 128.17 ", " 128.17 ");
    row("number with a comma quoted whole", " 128,17 ", "\" 128,17 \"");
    row("negative number with a comma", "-1,25 ", "\"-1,25 \"");
    row("name with commas", "1,2,4-Trichlorobenzene", "\"1,2,4-Trichlorobenzene\"");
    row("comma and apostrophe", "p,p'-DDT", "\"p,p'-DDT\"");
    // Inner quotes are doubled inside the wrapping pair, so say "north" becomes "say ""north""".
    row("double quotes doubled", "say \"north\"", "\"say \"\"north\"\"\"");
    // A lone quote becomes four: the wrapping pair plus the doubled one.
    row("a double quote alone", "\"", "\"\"\"\"");
    row("CR LF", "a\r\nb", "\"a\r\nb\"");
    row("LF alone", "a\nb", "\"a\nb\"");
    row("CR alone", "a\rb", "\"a\rb\"");
    // The Greek letters alone do not force quotes; the comma in this cell does.
    row("outside the code page", "β, γ", "\"β, γ\"");
}

void TestCsvFile::quoted() {
    QFETCH(QString, cell);
    QFETCH(QString, written);
    QCOMPARE(CsvFile::quoted(cell), written);
    // A record quotes each of its cells on its own.
    QCOMPARE(CsvFile::record({cell, QStringLiteral("x"), cell}),
             written + QStringLiteral(",x,") + written);
}

void TestCsvFile::strictReader_data() {
    // The reader that the saved file is read back with refuses what a lenient one guesses at.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records");  // when it is well formed
    QTest::addColumn<bool>("refused");
    auto row = [](const char* name, const char* text, const QList<QStringList>& records,
                  bool refused) {
        QTest::newRow(name) << QString::fromUtf8(text) << records << refused;
    };
    // This row covers a quoted comma, an empty cell, a doubled quote, an empty line read as one
    // empty cell, CR LF inside quotes, and a trailing comma that gives a final empty cell.
    row("every form", "a,\"b,c\",,\"d\"\"e\"\r\n\r\n\"f\r\ng\",\r\n",
        {{"a", "b,c", "", "d\"e"}, {""}, {"f\r\ng", ""}}, false);
    // Only a missing CR LF after the very last line is tolerated.
    row("last line without its end", "a\r\nb", {{"a"}, {"b"}}, false);
    row("quote inside an unquoted cell", "a,b\"c\r\n", {}, true);
    row("character after a closing quote", "\"a\" ,b\r\n", {}, true);
    row("quote left open", "\"a,b\r\n", {}, true);
    // A bare LF outside quotes is refused, so a saved file must use CR LF line ends throughout.
    row("LF alone ends no line", "a\nb\r\n", {}, true);
}

void TestCsvFile::strictReader() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    QFETCH(bool, refused);
    const TestSupport::CsvRead read = TestSupport::readCsv(text);
    // Any non-empty error text counts as a refusal. The records are compared only for text that is
    // well formed.
    QCOMPARE(!read.error.isEmpty(), refused);
    if (!refused)
        QCOMPARE(read.records, records);
}

void TestCsvFile::savedCellsReadBack_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("chemical");
    QTest::addColumn<QString>("fish");
    auto row = [](const char* name, const char* id, const char* comments, const char* chemical,
                  const char* fish) {
        QTest::newRow(name) << QString::fromUtf8(id) << QString::fromUtf8(comments)
                            << QString::fromUtf8(chemical) << QString::fromUtf8(fish);
    };
    row("plain names", "Run 7", "first try", "Naphthalene", "Trout");
    row("names with commas", "Run 7, pond A", "first try, north bay", "1,2,4-Trichlorobenzene",
        "Small fish, clear water");
    row("double quotes", "\"A\" run", "say \"north\", twice", "p,p'-DDT \"technical\"", "\"");
    // Mixed CR LF, LF and CR inside the comments must come back unchanged once the cell is quoted.
    row("line breaks in the texts", "Run\r\n7", "first line\r\nsecond, line\nthird\rfourth",
        "Naphthalene", "Trout, Lake A");
    // Empty comments also drop their line, and the Greek and Cyrillic letters push the whole file
    // into UTF-8.
    row("outside the code page, no comments", "α-HCH, run 2", "", "β-HCH", "Щука, lake");
}

// The saved file, read back by a strict reader in the locale of the run, holds exactly the
// cells of the expected lines: the user's texts whole, each number one cell that reads to
// the written value.
void TestCsvFile::savedCellsReadBack() {
    QFETCH(QString, id);
    QFETCH(QString, comments);
    QFETCH(QString, chemical);
    QFETCH(QString, fish);
    // The run's own locale is used, so the decimal separator and short date in the file are those
    // of the machine, not the en_US of the expected lines.
    QVERIFY(TestSupport::useSystemLocale());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cells.csv"));
    computeFixture(nullptr, [&](SimulationState& s) {
        s.SimID = id;
        s.SimComments = comments;
        s.ChemName = chemical;
        s.FishName = fish;
    });
    // The date is read both before and after the save, so the check still passes if midnight falls
    // during the click.
    const QDate before = QDate::currentDate();
    saveTo(path);
    const QDate after = QDate::currentDate();
    // SaveCount starts at 1, and one successful save moves it to 2.
    QCOMPARE(sim().SaveCount, std::int16_t(2));
    const QByteArray bytes = readAll(path);
    // decoded chooses UTF-8 or code-page bytes by the byte-order mark, so both encodings are read
    // back alike.
    const TestSupport::CsvRead saved = TestSupport::readCsv(decoded(bytes));
    QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));

    // The expected lines are parsed with the same reader, which gives 111 records. Records 3, 4, 8
    // and 9 (from 0) are the identifier, comments, chemical and fish lines; they are replaced by
    // the row's own texts, unquoted as the reader returns them.
    QList<QStringList> want = TestSupport::readCsv(expected().join(QStringLiteral("\r\n"))).records;
    QCOMPARE(want.size(), 111);
    want[3] = {QStringLiteral("Simulation ID:"), id};
    want[4] = {QStringLiteral("Addition Description/Comments:"), comments};
    want[8] = {QStringLiteral("CHEMICAL NAME:"), chemical};
    want[9] = {QStringLiteral("ENVIRONMENT NAME:"), fish};
    // Empty comments remove both the comments record and the blank one after it, which is why the
    // stamp moves from record 6 to record 4.
    if (comments.isEmpty())
        want.remove(4, 2);
    // The date and time are the clock's; the date in the locale's short form.
    const int stamp = comments.isEmpty() ? 4 : 6;
    // The stamp record must have four cells: "Date:", the date, "Time:" and the time.
    QCOMPARE(saved.records.value(stamp).size(), 4);
    const QString date = saved.records[stamp][1];
    QVERIFY2(date == Loc::shortDate(before) || date == Loc::shortDate(after), qPrintable(date));
    want[stamp][1] = date;
    // The time cannot be predicted, so it is taken from the file itself; only its position is
    // checked.
    want[stamp][3] = saved.records[stamp][3];

    QCOMPARE(saved.records.size(), want.size());
    for (int r = 0; r < want.size(); ++r) {
        const QStringList& got = saved.records[r];
        const QString where =
            QStringLiteral("line %1: %2").arg(r + 1).arg(got.join(QLatin1Char('|')));
        QVERIFY2(got.size() == want[r].size(), qPrintable(where));
        for (int c = 0; c < got.size(); ++c) {
            // A cell that is a number in the expected lines must also be a padded number in the
            // file. Read through Loc::readNumber, it must give the expected value at float
            // precision, as " 128,17 " does for 128.17 under a comma locale. Every other cell must
            // match exactly.
            if (const std::optional<double> v = expectedNumber(want[r][c])) {
                QVERIFY2(numberShape.match(got[c]).hasMatch(), qPrintable(where));
                const std::optional<double> read = Loc::readNumber(got[c]);
                QVERIFY2(read && float(*read) == float(*v), qPrintable(where));
            } else {
                QVERIFY2(got[c] == want[r][c], qPrintable(where));
            }
        }
    }
    // A file whose cells need no quotes has none.
    const bool plain = QByteArray(QTest::currentDataTag()) == "plain names";
    if (plain && QLocale().decimalPoint() != QLatin1String(","))
        QVERIFY(!bytes.contains('"'));
}

// One saved file through a real spreadsheet's CSV import under the locale of the run:
// numbers arrive as numbers with their values, names with commas as one text cell each.
void TestCsvFile::spreadsheetImport() {
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    // A missing converter fails the test rather than skipping it.
    if (ssconvert.isEmpty())
        QFAIL("ssconvert is missing (scripts/setup installs gnumeric)");
    QVERIFY(TestSupport::useSystemLocale());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("sheet.csv"));
    const QString xml = dir.filePath(QStringLiteral("sheet.xml"));
    const QString chemical = QStringLiteral("1,2,4-Trichlorobenzene");
    const QString fish = QStringLiteral("Small fish, clear water");
    computeFixture(nullptr, [&](SimulationState& s) {
        s.ChemName = chemical;
        s.FishName = fish;
        // A negative log Kow gives a number cell that starts with the minus sign. The growth
        // dilution rate constant, 4.166667E-05 (0.001 / 24 in the fixture), stays below 1e-4 and
        // so is written with an exponent.
        s.LKOW = -0.75f;
    });
    QVERIFY(sim().KG < 1e-4f && sim().LKOW < 0);
    saveTo(csv);
    // The run's own decimal separator is in the file, so its import is what is tested.
    const QStringList lines = decoded(readAll(csv)).split(QStringLiteral("\r\n"));
    // The fifteenth line holds the molar mass 128.17, which has a fraction, so it must contain the
    // locale's decimal separator for the import of that separator to be tested.
    QVERIFY(lines.value(14).startsWith(QStringLiteral("Molar Mass,")));
    QVERIFY(lines[14].contains(QLocale().decimalPoint()));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME points at the temporary folder, so the converter runs without the user's home
    // directory.
    env.insert(QStringLiteral("HOME"), dir.path());
    p.setProcessEnvironment(env);
    // The stf_csvtab importer reads the CSV, and the result is written as Gnumeric XML, which
    // records each cell's row, column and value type.
    p.start(ssconvert, {QStringLiteral("--import-type=Gnumeric_stf:stf_csvtab"),
                        QStringLiteral("--export-type=Gnumeric_XmlIO:sax:0"), csv, xml});
    // The converter gets up to two minutes; a timeout fails the test.
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

    // Every cell of the sheet: (row, column) from 0, its value type and its text.
    struct Cell {
        int type = 0;
        QString text;
    };
    QMap<QPair<int, int>, Cell> cells;
    QFile f(xml);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    while (!x.atEnd()) {
        x.readNext();
        // Only Cell elements are kept. readElementText moves to the end of the element, so each
        // cell is read once, keyed by its row and column.
        if (x.isStartElement() && x.name() == QLatin1String("Cell")) {
            const QXmlStreamAttributes a = x.attributes();
            const QPair<int, int> at(a.value(QLatin1String("Row")).toInt(),
                                     a.value(QLatin1String("Col")).toInt());
            const int type = a.value(QLatin1String("ValueType")).toInt();
            cells[at] = {type, x.readElementText()};
        }
    }
    QVERIFY2(!x.hasError(), qPrintable(x.errorString()));

    // Gnumeric's value types.
    const int number = 40;
    const int text = 60;
    struct Want {
        const char* what;
        int row, col;
        float value;
    };
    // Rows and columns count from 0. Row 14 is the Molar Mass line, row 20 the metabolism rate
    // constant, row 23 Log Kow and row 106 growth dilution; column 1 is each line's first value
    // cell.
    for (const Want& w :
         {Want{"molar mass", 14, 1, sim().MW}, Want{"metabolism rate constant", 20, 1, sim().KM},
          Want{"growth dilution rate constant", 106, 1, sim().KG},
          Want{"negative log Kow", 23, 1, sim().LKOW}}) {
        const Cell c = cells.value({w.row, w.col});
        const QString where = QStringLiteral("%1: type %2, \"%3\"")
                                  .arg(QString::fromUtf8(w.what))
                                  .arg(c.type)
                                  .arg(c.text);
        QVERIFY2(c.type == number, qPrintable(where));
        bool ok = false;
        const double v = c.text.toDouble(&ok);
        // The imported value must lie within one part in a million of the float held in sim(),
        // about the seven significant digits the file carries.
        QVERIFY2(ok && qAbs(v - w.value) <= 1e-6 * qAbs(w.value), qPrintable(where));
    }
    // Rows 8 and 9 are the chemical and fish lines. Each name must be one text cell, and the
    // absence of a cell in column 2 shows that its commas did not split it.
    for (const auto& [row, name] : {std::pair{8, chemical}, std::pair{9, fish}}) {
        const Cell c = cells.value({row, 1});
        QCOMPARE(c.type, text);
        QCOMPARE(c.text, name);
        QVERIFY(!cells.contains({row, 2}));
    }
}

void TestCsvFile::encoding_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("bytes");
    auto row = [](const char* name, const char* line, const QByteArray& bytes) {
        QTest::newRow(name) << QString::fromUtf8(line) << bytes;
    };
    // Expected bytes follow Windows-1252: ASCII stays as it is, ³, µ and è take their single
    // Latin-1 bytes, and € and the en dash take single code-page bytes although Latin-1 has
    // neither.
    row("plain text", "Molar Mass, 128.17 ,g/mol", "Molar Mass, 128.17 ,g/mol\r\n");
    row("empty line", "", "\r\n");
    row("cubed is byte 179", "g/m³", "g/m\xb3\r\n");
    row("micro is byte 181", "µg/day", "\xb5g/day\r\n");
    row("Latin-1 letter", "Naphthalène", "Naphthal\xe8ne\r\n");
    row("euro sign of the code page", "5 €", "5 \x80\r\n");
    // The literal is split after the escape because a hex escape would otherwise swallow the
    // following b, which is itself a hex digit.
    row("en dash of the code page", "a–b",
        "a\x96"
        "b\r\n");
}

void TestCsvFile::encoding()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CsvFile::encode({line}), bytes);
    // Every line ends with CR LF, the last one included; nothing comes before the first.
    QCOMPARE(CsvFile::encode({line, line}), bytes + bytes);
}

void TestCsvFile::encodingOutsideCodePage_data()
{
    // One character that Windows-1252 lacks, anywhere in the file, turns the whole file into
    // UTF-8 behind one byte-order mark: the code page's own characters change bytes too.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    // ³ is one byte in the code page but C2 B3 in UTF-8, so this shared line shows the code page's
    // own characters changing with the switch.
    const QString cubed = QString::fromUtf8("Fish Volume, 100 ,cm³");
    const QByteArray cubedUtf8 = "Fish Volume, 100 ,cm\xc2\xb3\r\n";
    QTest::newRow("Greek letter in a name")
        << QStringList{QString::fromUtf8("CHEMICAL NAME:,β-form"), cubed}
        << QByteArray(
               "\xef\xbb\xbf"
               "CHEMICAL NAME:,\xce\xb2-form\r\n" +
               cubedUtf8);
    QTest::newRow("in the last line only")
        << QStringList{cubed, QString::fromUtf8("Simulation ID:,α-HCH")}
        << QByteArray("\xef\xbb\xbf" + cubedUtf8 + "Simulation ID:,\xce\xb1-HCH\r\n");
    // A character beyond 16 bits takes four UTF-8 bytes, and the empty second line still gets its
    // own CR LF.
    QTest::newRow("character beyond 16 bits") << QStringList{QString::fromUtf8("fish 🐟"), QString()}
                                              << QByteArray(
                                                     "\xef\xbb\xbf"
                                                     "fish \xf0\x9f\x90\x9f\r\n\r\n");
    QTest::newRow("Cyrillic and the euro sign")
        << QStringList{QString::fromUtf8("Щука, 5 €")}
        << QByteArray(
               "\xef\xbb\xbf"
               "\xd0\xa9\xd1\x83\xd0\xba\xd0\xb0, 5 \xe2\x82\xac\r\n");
}

void TestCsvFile::encodingOutsideCodePage()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    const QByteArray out = CsvFile::encode(lines);
    QCOMPARE(out, bytes);
    // Nothing is lost: the file reads back to the very lines.
    QStringList back = QString::fromUtf8(out.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(back.takeLast(), QString());
    QCOMPARE(back, lines);
}

void TestCsvFile::dateAndTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("en_US") << "en_US"
                           << "3/4/26"
                           << "3:04:05 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "04.03.26"
                           << "15:04:05";
}

void TestCsvFile::dateAndTime()
{
    QFETCH(QString, locale);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QLocale::setDefault(QLocale(locale));
    // The short date has a two-digit year: 4 March 2026 is 3/4/26 in en_US and 04.03.26 in de_DE.
    // The time is 12-hour with AM or PM in en_US and 24-hour in de_DE.
    QCOMPARE(Loc::shortDate(QDate(2026, 3, 4)), date);
    QCOMPARE(Loc::timeOfDay(QTime(15, 4, 5)), time);
}

void TestCsvFile::saveThroughMainWindow_data()
{
    QTest::addColumn<bool>("derived");
    QTest::addColumn<QString>("line16");
    QTest::newRow("derived constant")
        << true << QString::fromUtf8("Water Solubility, 31.7 ,g/m³, 0.2473278 ,mol/m³");
    QTest::newRow("entered constant") << false << QStringLiteral("Water Solubility,-");
}

void TestCsvFile::savedNamesKeepEveryCharacter_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("start");
    // ä and µ exist in the code page, so the file stays single-byte with no mark. β does not, so
    // the whole file switches to UTF-8.
    QTest::newRow("code page: bytes as before")
        << QString::fromUtf8("Bäche µ") << QByteArray("Ombrel Model\r\n");
    QTest::newRow("outside it: UTF-8 with a byte-order mark")
        << QString::fromUtf8("β-form") << QByteArray("\xef\xbb\xbfOmbrel Model\r\n");
}

void TestCsvFile::savedNamesKeepEveryCharacter()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("names.csv"));
    computeFixture(nullptr);
    TestSupport::makePropertyStandIns(true);
    frmMain* m = computedMain();
    // The identifier is changed after Compute, so the file must show the name held in sim() at the
    // moment of saving.
    sim().SimID = id;
    FileDialog::setHandler([&](const FileDialog::SaveRequest&) { return path; });
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    QCOMPARE(sim().SaveCount, std::int16_t(2));

    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith(start));
    // Decodes as the expected start indicates: UTF-8 after the mark, otherwise one character per
    // byte.
    const QString text =
        start.startsWith("\xef") ? QString::fromUtf8(bytes.mid(3)) : QString::fromLatin1(bytes);
    QCOMPARE(text.split(QStringLiteral("\r\n")).value(3), QStringLiteral("Simulation ID:,") + id);
    // mol/m³ must survive whichever encoding was chosen: as byte 179 in the code page, or C2 B3 in
    // UTF-8.
    QVERIFY(text.contains(QString::fromUtf8("mol/m³")));
}

void TestCsvFile::saveThroughMainWindow()
{
    QFETCH(bool, derived);
    QFETCH(QString, line16);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pond.csv"));
    computeFixture(derived ? nullptr : "42.5");
    TestSupport::makePropertyStandIns(derived);
    frmMain* m = computedMain();

    // Every request is recorded, so the tests can check how often the dialog was asked for as well
    // as its title, folder, proposed name, filter and suffix.
    QList<FileDialog::SaveRequest> asked;
    FileDialog::setHandler([&](const FileDialog::SaveRequest& r) {
        asked << r;
        return path;
    });
    const QDate before = QDate::currentDate();
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    const QDate after = QDate::currentDate();

    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, QStringLiteral("Save Simulation Data"));
    QCOMPARE(asked[0].folder, Program::folder());
    // The proposed name is Sim followed by SaveCount, which is 1 before the first save.
    QCOMPARE(asked[0].defaultName, QStringLiteral("Sim1.csv"));
    QCOMPARE(asked[0].filter, QStringLiteral("CSV (*.csv)"));
    QCOMPARE(asked[0].defaultSuffix, QStringLiteral("csv"));
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(sim().SaveCount, std::int16_t(2));
    // After a successful save the focus moves to the About button and the busy cursor is gone.
    QCOMPARE(QApplication::focusWidget(), m->cmdAbout);
    QVERIFY(!Ui::isHourglass());

    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith(
        "Ombrel Model\r\nVersion 2.00\r\n\r\nSimulation ID:,\"Run 7, pond A\"\r\n"));
    QVERIFY(bytes.endsWith(" 137.3702 \r\n"));
    // Latin-1 decoding is enough here, because the fixture's texts and units all lie in the code
    // page, so no byte-order mark is written.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), 111);
    QCOMPARE(lines[15], line16);
    // The date and time of the clock, each in the locale's own form.
    const QRegularExpression stamp(
        QStringLiteral("^Date:,(.*),Time:,(\\d{1,2}:\\d\\d:\\d\\d [AP]M)$"));
    const QRegularExpressionMatch match = stamp.match(lines[6]);
    QVERIFY2(match.hasMatch(), qPrintable(lines[6]));
    QVERIFY(match.captured(1) == Loc::shortDate(before) ||
            match.captured(1) == Loc::shortDate(after));
    // With the stamp taken from the file, the whole file must equal, byte for byte, what encode
    // gives over lines for the same simulation and the same constant choice.
    QCOMPARE(bytes,
             CsvFile::encode(CsvFile::lines(sim(), derived, match.captured(1), match.captured(2))));

    // The next save proposes the next number; the same name again replaces the whole file.
    QFile::resize(path, 10000);
    // The first save moved the focus to About, so it is put back on the button before the second
    // click.
    m->cmdFile->setFocus();
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[1].defaultName, QStringLiteral("Sim2.csv"));
    QCOMPARE(sim().SaveCount, std::int16_t(3));
    QCOMPARE(readAll(path).size(), bytes.size());
    // Only pond.csv is in the folder, so the saves leave no other file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pond.csv")});
}

void TestCsvFile::counterStopsAtItsLargest()
{
    QTemporaryDir dir;
    computeFixture(nullptr);
    frmMain* m = computedMain();
    // 32767 is the largest std::int16_t. The proposed name still uses it, but the counter does not
    // advance past it.
    sim().SaveCount = 32767;
    QString proposed;
    FileDialog::setHandler([&](const FileDialog::SaveRequest& r) {
        proposed = r.defaultName;
        // The handler saves under the proposed name inside the temporary folder, so the file's
        // existence shows that the save went through although the counter stayed put.
        return dir.filePath(r.defaultName);
    });
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    QCOMPARE(proposed, QStringLiteral("Sim32767.csv"));
    QVERIFY(QFile::exists(dir.filePath(proposed)));
    QCOMPARE(sim().SaveCount, std::int16_t(32767));
    QCOMPARE(QApplication::focusWidget(), m->cmdAbout);
}

void TestCsvFile::cancelledSaveWritesNothing()
{
    computeFixture(nullptr);
    frmMain* m = computedMain();
    const QStringList before = QDir(Program::folder()).entryList(QDir::Files);
    int asked = 0;
    FileDialog::setHandler([&](const FileDialog::SaveRequest&) {
        ++asked;
        // An empty answer is how the handler reports Cancel.
        return QString();
    });
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    QCOMPARE(asked, 1);
    // The program folder is listed before and after, so any file left by the cancelled save would
    // show up.
    QCOMPARE(QDir(Program::folder()).entryList(QDir::Files), before);
    QCOMPARE(sim().SaveCount, std::int16_t(1));
    // After a cancel the focus stays on the button and the counter stays at 1.
    QCOMPARE(QApplication::focusWidget(), m->cmdFile);
    QVERIFY(TestSupport::messages().isEmpty());
    QVERIFY(!Ui::isHourglass());
}

void TestCsvFile::saveDialogKeptAndReset_data()
{
    QTest::addColumn<QString>("firstUse");  // what the user did in the dialog the first time
    QTest::newRow("a name typed, then Cancel") << "typed";
    QTest::newRow("another folder opened and a name picked there, then Cancel") << "folder";
    QTest::newRow("saved in another folder under a name without a suffix") << "saved";
}

// The real save dialog: one object for every Save, set up each time by the request alone,
// whatever the user left in it the time before.
void TestCsvFile::saveDialogKeptAndReset()
{
    QFETCH(QString, firstUse);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile other(dir.filePath(QStringLiteral("other.csv")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    computeFixture(nullptr);
    TestSupport::makePropertyStandIns(true);
    frmMain* m = computedMain();
    // A null handler leaves the real QFileDialog in use, which onNextModal reaches once it opens.
    FileDialog::setHandler(nullptr);
    // fileNameEdit and listView are object names of QFileDialog's own widgets, and findChild
    // returns null when none is found; the test requires the name box to exist.
    const auto nameBox = [](QFileDialog* d) {
        return d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    };

    // A QPointer becomes null if the dialog is deleted, so the second opening can show that the
    // same object came back.
    QPointer<QFileDialog> dialog;
    TestSupport::onNextModal([&](QWidget* w) {
        dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        QVERIFY(nameBox(dialog));
        // The focus left in the list, as a click in it leaves it.
        if (auto* list = dialog->findChild<QListView*>(QStringLiteral("listView")))
            list->setFocus();
        if (firstUse == QLatin1String("typed")) {
            nameBox(dialog)->setText(QStringLiteral("typed.txt"));
            dialog->reject();
        } else if (firstUse == QLatin1String("folder")) {
            dialog->setDirectory(dir.path());
            dialog->selectFile(other.fileName());
            dialog->reject();
        } else {
            nameBox(dialog)->setText(dir.filePath(QStringLiteral("elsewhere")));
            // A name without a suffix in another folder is saved with the dialog's own Save
            // button. The default suffix csv makes it elsewhere.csv, which is checked below.
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        }
    });
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
    // Only the saved case writes a file and advances the counter to 2; the cancelled ones leave it
    // at 1.
    const bool saved = firstUse == QLatin1String("saved");
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("elsewhere.csv"))), saved);
    const std::int16_t count = saved ? 2 : 1;
    QCOMPARE(sim().SaveCount, count);

    // The second opening must propose the name for the current count, Sim1.csv or Sim2.csv,
    // whatever was typed or picked the first time.
    const QString proposed = QStringLiteral("Sim%1.csv").arg(count);
    bool seen = false;
    TestSupport::onNextModal([&](QWidget* w) {
        seen = true;
        // The guard rejects the dialog on every exit from the lambda, including a return caused by
        // a failed check, so the modal loop ends in every case.
        const auto close = qScopeGuard([w] { static_cast<QDialog*>(w)->reject(); });
        QVERIFY(dialog);
        QCOMPARE(w, static_cast<QWidget*>(dialog.data()));
        // Modal, and no window's child: no window that closes can take it along.
        QVERIFY(!w->parentWidget());
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Simulation Data"));
        const QString folder = QDir(Program::folder()).canonicalPath();
        QCOMPARE(dialog->directory().canonicalPath(), folder);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("CSV (*.csv)")});
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("CSV (*.csv)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
        QCOMPARE(nameBox(dialog)->text(), proposed);
        // Typing goes to the name box once the dialog is active.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nameBox(dialog)));
        const QStringList files = dialog->selectedFiles();
        QCOMPARE(files.size(), 1);
        QCOMPARE(QFileInfo(files[0]).fileName(), proposed);
        QCOMPARE(QDir(QFileInfo(files[0]).path()).canonicalPath(), folder);
        // No file picked during the first use may still be selected in the list.
        if (auto* list = dialog->findChild<QListView*>(QStringLiteral("listView")))
            QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
    });
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
    QVERIFY(seen);
    // The second opening is rejected, so the counter does not move.
    QCOMPARE(sim().SaveCount, count);
}

void TestCsvFile::failedSave_data()
{
    QTest::addColumn<QString>("target");  // inside the test's folder
    QTest::addColumn<bool>("diskFull");
    // A missing folder, or a folder sitting at the target path, makes opening the file fail. The
    // third case fails while writing over a file that already holds content.
    QTest::newRow("folder missing") << "missing/run.csv" << false;
    QTest::newRow("target is a folder") << "old.csv" << false;
    QTest::newRow("disk full over an earlier file") << "old.csv" << true;
}

void TestCsvFile::failedSave()
{
    QFETCH(QString, target);
    QFETCH(bool, diskFull);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(target);
    const QByteArray earlier = "an earlier save\r\n";
    // In the disk-full case the target first holds an earlier save. In the folder case a directory
    // named old.csv takes the file's place.
    if (diskFull) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    } else if (target == QLatin1String("old.csv")) {
        QVERIFY(QDir(dir.path()).mkdir(target));
    }
    // The folder's entries are taken before the save and compared after it, showing that nothing
    // was added or removed.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    computeFixture(nullptr);
    frmMain* m = computedMain();
    FileDialog::setHandler([&](const FileDialog::SaveRequest&) { return path; });

    // A file size limit stands in for a full disk: writes beyond it fail (the test runs as
    // root, for whom permissions refuse nothing).
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    if (diskFull) {
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
        // it makes the write fail with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // The 111-line file is larger than 1000 bytes, so writing it must hit the limit.
        small.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    // The old limit is restored straight after the click, so later writes in this process are not
    // cut short.
    if (diskFull)
        setrlimit(RLIMIT_FSIZE, &old);

    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest r = TestSupport::messages().first();
    QCOMPARE(r.style, 48);
    QCOMPARE(r.title, QStringLiteral("Cannot Save File"));
    // The message starts with a fixed sentence, the path in native separators and a blank line,
    // each ending with CR LF. Some text after that head is required as the reason.
    const QString head = QStringLiteral("The simulation could not be saved to the file\r\n") +
                         QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n");
    QVERIFY2(r.text.startsWith(head), qPrintable(r.text));
    QVERIFY2(r.text.size() > head.size(), "the reason is given");
    QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));

    // A failed save leaves the counter at 1 and the focus on the button, just as a cancel does.
    QCOMPARE(sim().SaveCount, std::int16_t(1));
    QCOMPARE(QApplication::focusWidget(), m->cmdFile);
    QVERIFY(!Ui::isHourglass());
    // Nothing half-written is left, and an earlier file keeps what it held.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    // The earlier file's bytes must be unchanged, so the failed save may not have emptied or
    // partly overwritten it.
    if (diskFull)
        QCOMPARE(readAll(path), earlier);
}

// QTEST_MAIN creates the application object and runs every private slot of TestCsvFile as a test,
// calling init before each one and cleanup after it.
QTEST_MAIN(TestCsvFile)
#include "tst_csvfile.moc"
