/*
 * Turns the simulation state into the lines of a comma-separated results report, then into the
 * bytes of the file. lines() builds the report from top to bottom; each row is a list of cells
 * that record() joins with commas after quoted() applies CSV quoting, and numbers go through
 * numberCell(). encode() ends each line with CR+LF and writes one Windows-1252 byte per character.
 * If any character has no code in that page, it writes the whole file as UTF-8 with a byte order
 * mark instead.
 */
#include "core/csvfile.h"

#include "core/declarscalcs.h"
#include "platform/numbers.h"

#include <QRegularExpression>

namespace CsvFile {

// Non-negative numbers get a leading space so they line up with negative ones, whose minus sign
// takes that place; every number gets a trailing space. Example: if Loc::plain gives "2.5" the
// cell is " 2.5 ", and for "-2.5" it is "-2.5 ".
QString numberCell(float value)
{
    const QString text = Loc::plain(value);
    return (value < 0 ? QString() : QStringLiteral(" ")) + text + QLatin1Char(' ');
}

QString quoted(const QString& cell) {
    // Static so the pattern is compiled once. Any cell with a comma, double quote, CR or LF must
    // be enclosed in quotes.
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    if (!cell.contains(special))
        return cell;
    QString inner = cell;
    // Inner quotes are doubled before the cell is enclosed: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString record(const QStringList& cells) {
    QStringList out;
    out.reserve(cells.size());
    for (const QString& cell : cells)
        out << quoted(cell);
    // An empty list gives an empty line, the same as the blank lines that empty() adds.
    return out.join(QLatin1Char(','));
}

// date and time arrive as ready text and are written unchanged. henryDerived decides whether the
// water solubility and vapour pressure rows carry values or dashes.
QStringList lines(const SimulationState& s, bool henryDerived, const QString& date,
                  const QString& time)
{
    const QString C = s.Cubed;
    const QString dash = QStringLiteral("-");
    auto n = [](float v) { return numberCell(v); };
    auto L = [](const char* text) { return QString::fromUtf8(text); };
    // Every line is a list of cells, and every cell goes through record()'s quoting.
    QStringList out;
    auto add = [&](const QStringList& cells) { out << record(cells); };
    auto empty = [&] { out << QString(); };
    // A label, then number cells.
    auto row = [&](const char* label, std::initializer_list<float> values) {
        QStringList cells{L(label)};
        for (float v : values)
            cells << n(v);
        add(cells);
    };
    // A value in two units: label, number, unit, number, unit.
    auto twice = [&](const char* label, float a, const QString& unitA, float b,
                     const QString& unitB) {
        add({L(label), n(a), unitA, n(b), unitB});
    };
    // A label, one number and its unit.
    auto unit = [&](const char* label, float v, const QString& u) { add({L(label), n(v), u}); };

    add({L("Ombrel Model")});
    add({s.VersionText});
    empty();
    add({L("Simulation ID:"), s.SimID});
    // The comments row and its blank line appear only when comments were entered.
    if (!s.SimComments.isEmpty()) {
        add({L("Addition Description/Comments:"), s.SimComments});
        empty();
    }
    add({L("Date:"), date, L("Time:"), time});
    empty();
    add({L("CHEMICAL NAME:"), s.ChemName});
    add({L("ENVIRONMENT NAME:"), s.FishName});
    empty();
    empty();

    // The extra empty cell makes this line end in a comma.
    add({L("CHEMICAL PROPERTIES"), QString()});
    empty();
    unit("Molar Mass", s.MW, L("g/mol"));
    // When henryDerived is set, solubility is written in g/m and mol/m with the cube sign,
    // followed by vapour pressure in Pa. Otherwise both rows hold a dash. The Henry's law row
    // follows in either case.
    if (henryDerived) {
        twice("Water Solubility", s.WS, L("g/m") + C, s.WSM, L("mol/m") + C);
        unit("Vapour Pressure", s.VP, L("Pa"));
    } else {
        add({L("Water Solubility"), dash});
        add({L("Vapour Pressure"), dash});
    }
    unit("Henry's Law Constant", s.H, L("Pa.m") + C + L("/mol"));
    empty();
    twice("Metabolism Half-life in Fish", s.TMH, L("h"), s.TMHD, L("days"));
    twice("Metabolism Rate Constant", s.KM, L("1/h"), s.KMD, L("1/day"));
    empty();
    add({L("Partition Coefficients (dimensionless except where noted)")});
    row("Log Kow", {s.LKOW});
    row("Octanol-Water (Kow)", {s.KOW});
    row("Lipid-Water", {s.KLW});
    unit("Organic Carbon-Water (Koc)", s.KOC, L("L/kg"));
    empty();

    add({L("ENVIRONMENTAL AND FISH PROPERTIES")});
    empty();
    add({L("Fish & Food")});
    empty();
    twice("Fish Volume", s.VF, L("cm") + C, s.VFM, L("m") + C);
    row("Fish Lipid Volume Fraction", {s.LF});
    unit("Fish Lipid Volume", s.VL, L("m") + C);
    row("Food Lipid Volume Fraction", {s.LA});
    row("Feeding Rate as % of body volume/day", {s.FR});
    row("Growth Rate as fraction of body volume/day", {s.GR});
    empty();
    // The headings sit in the second and fourth columns, over the two numbers (TAUW and TAUO) that
    // twice() writes in the row below.
    add({QString(), L("Water Phase"), QString(), L("Organic Phase")});
    twice("Gill Uptake Resistance", s.TAUW, L("h"), s.TAUO, L("h"));
    // The empty third cell keeps GAO in the fourth column, under the same heading as TAUO.
    add({L("Gut Absorption Efficiency Parameters"), n(s.GAW), QString(), n(s.GAO)});
    empty();
    row("Gut Absorption Efficiency", {s.ED});
    row("Digestion Factor (Q)", {s.DF});
    empty();
    empty();
    add({L("Suspended Particles")});
    empty();
    unit("Concentration of Susp. Particles in Water", s.CPM, L("g/m") + C);
    unit("Suspended Particle Density", s.DENP, L("kg/m") + C);
    row("Organic Carbon Content of Susp. Particles", {s.FOC});
    row("Suspended Particle Volume Fraction", {s.VFP});
    empty();
    empty();

    add({L("RESULTS")});
    empty();
    add({L("Bioconcentration & Residence Time")});
    empty();
    unit("Chemical Concentration in Water", s.CWTGM, L("g/m") + C);
    empty();
    add({L("Fugacity Ratios"), QString(), QString(), L("Concentration Factors")});
    add({L("   Fish/Water"), n(s.FFW), QString(), L("   BCF"), n(s.BCF)});
    add({L("   Fish/Food"), n(s.FFA), QString(), L("   BAF"), n(s.BAF)});
    add({L("   Food/Water"), n(s.FAW), QString(), L("   BMF"), n(s.BMF)});
    empty();
    twice("Overall Residence Time", s.TRES, L("h"), s.TRESD, L("days"));
    twice("Overall Half-time", s.THALF, L("h"), s.THALFD, L("days"));
    twice("Overall Rate Constant", s.KT, L("1/h"), s.KTD, L("1/day"));
    empty();
    empty();

    add({L("Concentration & Fugacity")});
    // Two heading rows whose four columns match the four numbers that row() writes in each line
    // below.
    add({QString(), L("Concentration"), L("Concentration"), L("Fugacity"), L("Z Values")});
    add({QString(), L("mol/m") + C, L("g/m") + C, L("Pa"), L("mol/m") + C + L(".Pa")});
    row("Bulk Water", {s.CWT, s.CWTGM, s.FW, s.ZBW});
    row("   Water (Dissolved)", {s.CW, s.CWGM, s.FW, s.ZW});
    row("   Suspended Particles", {s.CP, s.CPGM, s.FW, s.ZP});
    row("Food (Whole)", {s.CA, s.CAGM, s.FA, s.ZA});
    row("Food (Lipids)", {s.CAL, s.CALGM, s.FA, s.ZL});
    row("Fish (Whole Body)", {s.CF, s.CFGM, s.FF, s.ZF});
    row("Fish (Lipids)", {s.CFL, s.CFLGM, s.FF, s.ZL});
    // The gut row has only a fugacity; its other columns hold dashes.
    add({L("Gut"), dash, dash, n(s.FG), dash});
    empty();
    add({L("Concentration of Chemical in Suspended Particles:")});
    add({QString(), n(s.CPMK), L("mg/kg of particles")});
    add({QString(), n(s.CPWGM), L("g/m") + C + L(" of water")});
    empty();
    empty();

    // Shared by the Uptake and Loss tables, which have the same five columns.
    const QStringList fluxHead{QString(), L("Rate Constant"), L("D Value"), L("Flux"), L("Flux")};
    const QStringList fluxUnits{QString(), L("1/h"), L("mol/Pa.h"), L("mol/h"),
                                s.Micro + L("g/day")};
    // A flux row: rate constant, D value, flux in mol/h, flux in ug/day.
    auto flux = [&](const char* label, float k, float d, float mol, float ug) {
        row(label, {k, d, mol, ug});
    };
    add({L("Uptake")});
    add(fluxHead);
    add(fluxUnits);
    flux("Through Gills (k1)", s.K1, s.DV, s.NV1, s.NV1U);
    flux("From Food (gross)", s.KAG, s.DAG, s.NAG, s.NAGU);
    // Total rows carry dashes in the rate constant and D value columns and give only the two
    // fluxes.
    add({L("Total Uptake (gross)"), dash, dash, n(s.NUTG), n(s.NUTGU)});
    flux("Effective from Food (net)", s.KA, s.DA, s.NA, s.NAU);
    add({L("Effective Total Uptake (net)"), dash, dash, n(s.NUT), n(s.NUTU)});
    empty();
    // Both transfer directions print the same D value, s.DGB, each with its own fluxes.
    add({L("Gut to Body Transfer"), dash, n(s.DGB), n(s.NGB), n(s.NGBU)});
    add({L("Body to Gut Transfer"), dash, n(s.DGB), n(s.NBG), n(s.NBGU)});
    empty();
    empty();

    add({L("Loss")});
    add(fluxHead);
    add(fluxUnits);
    flux("Through Gills (k2)", s.K2, s.DV, s.NV2, s.NV2U);
    flux("By Metabolism", s.KM, s.DM, s.NM, s.NMU);
    flux("By Growth Dilution", s.KG, s.DG, s.NG, s.NGU);
    flux("By Egestion (gross)", s.KEG, s.DEG, s.NEG, s.NEGU);
    flux("Total Loss (gross)", s.KTG, s.DTG, s.NLTG, s.NLTGU);
    flux("Effective by Egestion (net)", s.KE, s.DE, s.NE, s.NEU);
    flux("Effective Total Loss (net)", s.KT, s.DT, s.NLT, s.NLTU);
    return out;
}

namespace {

// Windows-1252 for the characters that it places in 0x80 to 0x9F; Latin-1 agrees with it
// everywhere else above 0x9F. -1 for a character that the code page lacks.
int cp1252(char32_t c)
{
    // Below 0x80, and from 0xA0 to 0xFF, the byte equals the code point.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    static const char32_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // A linear search of the 32 codes, where the position of a match gives the byte: a match at
    // index 3 yields 0x83. Zero entries mark unused positions and are skipped.
    for (int i = 0; i < 32; ++i) {
        if (high[i] != 0 && high[i] == c)
            return 0x80 + i;
    }
    return -1;
}

}  // namespace

QByteArray encode(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        for (char32_t c : line.toUcs4()) {
            const int b = cp1252(c);
            // At the first character the code page lacks, the bytes built so far are dropped and
            // the whole file is written as UTF-8 instead, so one file never mixes the two
            // encodings.
            if (b < 0)
                return encodeUtf8(lines);
            bytes += char(b);
        }
        // Every line, the last one included, ends with CR+LF.
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray encodeUtf8(const QStringList& lines)
{
    // Starts with the UTF-8 byte order mark, which marks the file as UTF-8 for readers that look
    // for it; the Windows-1252 output has no such mark.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace CsvFile
