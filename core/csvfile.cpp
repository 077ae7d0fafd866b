#include "core/csvfile.h"

#include "core/declarscalcs.h"
#include "platform/numbers.h"

namespace CsvFile {

QString numberCell(float value)
{
    const QString text = Loc::plain(value);
    return (value < 0 ? QString() : QStringLiteral(" ")) + text + QLatin1Char(' ');
}

QStringList lines(const SimulationState& s, bool henryDerived, const QString& date,
                  const QString& time)
{
    const QString C = s.Cubed;
    auto n = [](float v) { return numberCell(v); };
    auto L = [](const char* text) { return QString::fromUtf8(text); };
    // A row of cells joined by commas after its label literal.
    auto row = [&](const char* label, std::initializer_list<float> values) {
        QStringList cells;
        for (float v : values)
            cells << n(v);
        return L(label) + cells.join(QLatin1Char(','));
    };
    // A flux row: rate constant, D value, flux in mol/h, flux in ug/day.
    auto flux = [&](const char* label, float k, float d, float mol, float ug) {
        return row(label, {k, d, mol, ug});
    };

    QStringList out;
    out << L("Ombrel Model") << s.VersionText << QString();
    out << L("Simulation ID:,") + s.SimID;
    if (!s.SimComments.isEmpty())
        out << L("Addition Description/Comments:,") + s.SimComments << QString();
    out << L("Date:,") + date + L(",Time:,") + time << QString();
    out << L("CHEMICAL NAME:,") + s.ChemName;
    out << L("ENVIRONMENT NAME:,") + s.FishName << QString() << QString();

    out << L("CHEMICAL PROPERTIES,") << QString();
    out << L("Molar Mass,") + n(s.MW) + L(",g/mol");
    if (henryDerived) {
        out << L("Water Solubility,") + n(s.WS) + L(",g/m") + C + L(",") + n(s.WSM) + L(",mol/m") +
                   C;
        out << L("Vapour Pressure,") + n(s.VP) + L(",Pa");
    } else {
        out << L("Water Solubility,-") << L("Vapour Pressure,-");
    }
    out << L("Henry's Law Constant,") + n(s.H) + L(",Pa.m") + C + L("/mol") << QString();
    out << L("Metabolism Half-life in Fish,") + n(s.TMH) + L(",h,") + n(s.TMHD) + L(",days");
    out << L("Metabolism Rate Constant,") + n(s.KM) + L(",1/h,") + n(s.KMD) + L(",1/day");
    out << QString();
    out << L("Partition Coefficients (dimensionless except where noted)");
    out << L("Log Kow,") + n(s.LKOW);
    out << L("Octanol-Water (Kow),") + n(s.KOW);
    out << L("Lipid-Water,") + n(s.KLW);
    out << L("Organic Carbon-Water (Koc),") + n(s.KOC) + L(",L/kg") << QString();

    out << L("ENVIRONMENTAL AND FISH PROPERTIES") << QString();
    out << L("Fish & Food") << QString();
    out << L("Fish Volume,") + n(s.VF) + L(",cm") + C + L(",") + n(s.VFM) + L(",m") + C;
    out << L("Fish Lipid Volume Fraction,") + n(s.LF);
    out << L("Fish Lipid Volume,") + n(s.VL) + L(",m") + C;
    out << L("Food Lipid Volume Fraction,") + n(s.LA);
    out << L("Feeding Rate as % of body volume/day,") + n(s.FR);
    out << L("Growth Rate as fraction of body volume/day,") + n(s.GR) << QString();
    out << L(",Water Phase,,Organic Phase");
    out << L("Gill Uptake Resistance,") + n(s.TAUW) + L(",h,") + n(s.TAUO) + L(",h");
    out << L("Gut Absorption Efficiency Parameters,") + n(s.GAW) + L(",,") + n(s.GAO);
    out << QString();
    out << L("Gut Absorption Efficiency,") + n(s.ED);
    out << L("Digestion Factor (Q),") + n(s.DF) << QString() << QString();
    out << L("Suspended Particles") << QString();
    out << L("Concentration of Susp. Particles in Water,") + n(s.CPM) + L(",g/m") + C;
    out << L("Suspended Particle Density,") + n(s.DENP) + L(",kg/m") + C;
    out << L("Organic Carbon Content of Susp. Particles,") + n(s.FOC);
    out << L("Suspended Particle Volume Fraction,") + n(s.VFP) << QString() << QString();

    out << L("RESULTS") << QString();
    out << L("Bioconcentration & Residence Time") << QString();
    out << L("Chemical Concentration in Water,") + n(s.CWTGM) + L(",g/m") + C << QString();
    out << L("Fugacity Ratios,,,Concentration Factors");
    out << L("   Fish/Water,") + n(s.FFW) + L(",,   BCF,") + n(s.BCF);
    out << L("   Fish/Food,") + n(s.FFA) + L(",,   BAF,") + n(s.BAF);
    out << L("   Food/Water,") + n(s.FAW) + L(",,   BMF,") + n(s.BMF) << QString();
    out << L("Overall Residence Time,") + n(s.TRES) + L(",h,") + n(s.TRESD) + L(",days");
    out << L("Overall Half-time,") + n(s.THALF) + L(",h,") + n(s.THALFD) + L(",days");
    out << L("Overall Rate Constant,") + n(s.KT) + L(",1/h,") + n(s.KTD) + L(",1/day");
    out << QString() << QString();

    out << L("Concentration & Fugacity");
    out << L(",Concentration,Concentration,Fugacity,Z Values");
    out << L(",mol/m") + C + L(",g/m") + C + L(",Pa,mol/m") + C + L(".Pa");
    out << row("Bulk Water,", {s.CWT, s.CWTGM, s.FW, s.ZBW});
    out << row("   Water (Dissolved),", {s.CW, s.CWGM, s.FW, s.ZW});
    out << row("   Suspended Particles,", {s.CP, s.CPGM, s.FW, s.ZP});
    out << row("Food (Whole),", {s.CA, s.CAGM, s.FA, s.ZA});
    out << row("Food (Lipids),", {s.CAL, s.CALGM, s.FA, s.ZL});
    out << row("Fish (Whole Body),", {s.CF, s.CFGM, s.FF, s.ZF});
    out << row("Fish (Lipids),", {s.CFL, s.CFLGM, s.FF, s.ZL});
    out << L("Gut,-,-,") + n(s.FG) + L(",-") << QString();
    out << L("Concentration of Chemical in Suspended Particles:");
    out << L(",") + n(s.CPMK) + L(",mg/kg of particles");
    out << L(",") + n(s.CPWGM) + L(",g/m") + C + L(" of water") << QString() << QString();

    const QString fluxHead = L(",Rate Constant,D Value,Flux,Flux");
    const QString fluxUnits = L(",1/h,mol/Pa.h,mol/h,") + s.Micro + L("g/day");
    out << L("Uptake") << fluxHead << fluxUnits;
    out << flux("Through Gills (k1),", s.K1, s.DV, s.NV1, s.NV1U);
    out << flux("From Food (gross),", s.KAG, s.DAG, s.NAG, s.NAGU);
    out << L("Total Uptake (gross),-,-,") + n(s.NUTG) + L(",") + n(s.NUTGU);
    out << flux("Effective from Food (net),", s.KA, s.DA, s.NA, s.NAU);
    out << L("Effective Total Uptake (net),-,-,") + n(s.NUT) + L(",") + n(s.NUTU) << QString();
    out << L("Gut to Body Transfer,-,") + row("", {s.DGB, s.NGB, s.NGBU});
    out << L("Body to Gut Transfer,-,") + row("", {s.DGB, s.NBG, s.NBGU});
    out << QString() << QString();

    out << L("Loss") << fluxHead << fluxUnits;
    out << flux("Through Gills (k2),", s.K2, s.DV, s.NV2, s.NV2U);
    out << flux("By Metabolism,", s.KM, s.DM, s.NM, s.NMU);
    out << flux("By Growth Dilution,", s.KG, s.DG, s.NG, s.NGU);
    out << flux("By Egestion (gross),", s.KEG, s.DEG, s.NEG, s.NEGU);
    out << flux("Total Loss (gross),", s.KTG, s.DTG, s.NLTG, s.NLTGU);
    out << flux("Effective by Egestion (net),", s.KE, s.DE, s.NE, s.NEU);
    out << flux("Effective Total Loss (net),", s.KT, s.DT, s.NLT, s.NLTU);
    return out;
}

namespace {

// Windows-1252 for the characters that it places in 0x80 to 0x9F; Latin-1 agrees with it
// everywhere else above 0x9F. -1 for a character that the code page lacks.
int cp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    static const char32_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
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
            if (b < 0)
                return encodeUtf8(lines);
            bytes += char(b);
        }
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray encodeUtf8(const QStringList& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace CsvFile
