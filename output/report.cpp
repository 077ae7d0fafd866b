/*
 * Turns the simulation state into the printed report and paints it. items drives a Writer that
 * lays each line out in twips, measured through a Metrics, and appends PrintItems that each carry
 * a page, a position, a font and a text. Headings are held so that a page break on the line after
 * them carries them to the new page. paint walks the list in order, starting a printer page
 * whenever an item's page number rises, and draws each text at its twip position converted to
 * device pixels. Document keeps the painter, the printer and a current position that frmPrint also
 * uses for the diagram.
 */
#include "output/report.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTime>
#include <initializer_list>

#include "core/declarscalcs.h"
#include "core/module2.h"
#include "platform/numbers.h"
#include "platform/textdraw.h"
#include "platform/textfit.h"

namespace Report {

// The same family is used when measuring in PrinterMetrics and when painting each item, so the
// measured widths match what is drawn.
const char* const FontName = "Arial";

namespace {

// Twips per inch: twips × resolution / 1440 gives device pixels. For example, 750 twips at 600 dpi
// is 312.5 pixels.
constexpr double Twips = 1440.0;
constexpr double LeftX = 500;  // start of every non-empty line
constexpr double TopY = 750;   // first line of each page

QFont reportFont(double points, bool italic, bool underline)
{
    QFont f(QString::fromLatin1(FontName));
    // If the named family is missing, the sans-serif hint lets the font system choose a similar
    // face, for measuring and painting alike.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// One item of a line: a text, upright or italic, or a move to a tab column. A text that
// wraps goes on over the following lines when it would pass the right margin.
struct Piece {
    QString text;
    bool italic = false;
    // Tab columns count from 1, and column n starts at (n − 1) column widths; 0 means the piece is
    // text, not a tab.
    int tab = 0;
    bool wraps = false;
};

Piece T(const QString& text)
{
    return {text, false, 0};
}
Piece I(const QString& text)
{
    return {text, true, 0};
}
Piece Tab(int column)
{
    return {QString(), false, column};
}
// The user's own long texts: the identifier, the comments and the names.
Piece Wrapped(const QString& text)
{
    // The user's texts print in italics, as inputs do, and are the only pieces that wrap.
    return {text, true, 0, true};
}

// The print model: a line starts at x = 500, each item where the last one ended, a tab
// goes to its column (on the next line when the position is already past it), and the
// line ends one line height lower at x = 0.
class Writer {
public:
    Writer(const Metrics& m, QList<PrintItem>& out) : m_(m), out_(out) {}

    // The size holds for every following line, and for the line heights of empty(), until it is
    // changed again.
    void size(double points) { size_ = points; }

    void line(std::initializer_list<Piece> pieces, bool underline = false)
    {
        x_ = LeftX;
        // Checked before the first piece, so a line that starts too low moves to the next page as
        // a whole.
        keepOnPage();
        for (const Piece& p : pieces) {
            if (p.tab > 0) {
                // For example, with a column width of 100 twips, Tab(50) goes to 4900. When a
                // label has already passed 4900, the value goes one line lower in column 50
                // instead of overlapping the label.
                const double to = (p.tab - 1) * m_.columnWidth(size_);
                if (x_ > to)
                    y_ += m_.lineHeight(size_);
                x_ = to;
                continue;
            }
            // An empty text adds no item, so an empty identifier prints only its label, and a
            // table row's empty label leaves column 0 blank.
            if (p.text.isEmpty())
                continue;
            if (!p.wraps) {
                put(p.text, p.italic, underline);
                continue;
            }
            // Broken at words before the right margin (as wide as the left one), the rest
            // on following lines from the line's start, in the same font.
            const double right = m_.pageWidth() - LeftX;
            const auto width = [this, &p](const QString& t) {
                return m_.textWidth(t, size_, p.italic);
            };
            // The first part gets the room from the current position to the right margin, and
            // later parts the full width between the margins.
            const QStringList parts =
                TextFit::wrapAtWords(p.text, right - x_, right - LeftX, width);
            for (int i = 0; i < parts.size(); ++i) {
                if (i > 0) {
                    y_ += m_.lineHeight(size_);
                    x_ = LeftX;
                    keepOnPage();
                }
                put(parts[i], p.italic, underline);
            }
        }
        endLine();
        // The hold ends after the first line that is not a heading, so every heading stays held
        // until its section's first line has been placed. Consecutive headings, and any empty
        // lines after them, stay held together.
        if (!holding_)
            heldFrom_ = -1;
    }

    void underlined(const QString& text) { heading({T(text)}, true); }

    // A heading goes onto the next page with the lines up to its section's first line,
    // rather than stand alone at the foot of a page.
    void heading(std::initializer_list<Piece> pieces, bool underline = false) {
        // Only the first heading of a run records where the hold starts; a later heading joins
        // that hold.
        if (heldFrom_ < 0) {
            x_ = LeftX;
            keepOnPage();
            heldFrom_ = out_.size();
            heldY_ = y_;
        }
        holding_ = true;
        line(pieces, underline);
        holding_ = false;
    }

    void empty(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            endLine();
    }

    void newPage()
    {
        ++page_;
        x_ = LeftX;
        y_ = TopY;
        heldFrom_ = -1;
    }

private:
    void put(const QString& text, bool italic, bool underline)
    {
        PrintItem item;
        item.page = page_;
        item.x = x_;
        item.y = y_;
        item.font = QString::fromLatin1(FontName);
        item.size = size_;
        item.italic = italic;
        item.underline = underline;
        item.text = text;
        out_.append(item);
        // The pen moves on by the measured width, so the next piece starts where this one ends.
        x_ += m_.textWidth(text, size_, italic);
    }

    // A line that would pass the bottom of the printable area starts the next page, and
    // takes a heading held above it along.
    void keepOnPage()
    {
        // The y_ > TopY test keeps a line that is too tall even for a fresh page from breaking
        // again and again. Without a held heading, y_ goes back to TopY. With one held at heldY_ =
        // 9000 and y_ = 9600, every item from heldFrom_ moves up by 8250 onto the new page and y_
        // becomes 1350, so the heading keeps its distance from the line.
        if (y_ > TopY && y_ + m_.lineHeight(size_) > m_.pageHeight()) {
            ++page_;
            double top = y_;
            // A heading already at the top of its page is not moved, since moving it would gain no
            // room.
            if (heldFrom_ >= 0 && heldY_ > TopY) {
                top = heldY_;
                for (qsizetype i = heldFrom_; i < out_.size(); ++i) {
                    out_[i].page = page_;
                    out_[i].y += TopY - top;
                }
            }
            y_ += TopY - top;
        }
    }

    void endLine()
    {
        // The next line starts at x = 0 until line() or heading() sets LeftX, so empty lines carry
        // no horizontal position.
        x_ = 0;
        y_ += m_.lineHeight(size_);
    }

    const Metrics& m_;
    QList<PrintItem>& out_;
    // The index into out_ of the first held item; −1 means nothing is held.
    qsizetype heldFrom_ = -1;  // the first item of the headings above the line, if any
    double heldY_ = 0;
    bool holding_ = false;
    // Pages count from 1, as paint's own counter does.
    int page_ = 1;
    double size_ = 14;
    double x_ = LeftX;
    double y_ = TopY;
};

QString F(const float& value)
{
    return Module2::FormatValue(value);
}

}  // namespace

double PrinterMetrics::columnWidth(double points) const
{
    // The columns were counted on the printing system's average character width, the
    // weighted mean of the lower-case letters and the blank. Qt's averageCharWidth is a mean
    // over every glyph of the font, a third wider for the same face, and would push the
    // right-hand columns off the page.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz ";
    // The weights add up to 1000, so the sum divided by 1000 below is their weighted mean of the
    // advances in device pixels; each weight pairs by index with a character of letters, and the
    // loop stops at its terminating zero.
    static const int weights[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                  56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    const QFontMetricsF fm(reportFont(points, false, false), &printer_);
    double sum = 0;
    for (int i = 0; letters[i]; ++i)
        sum += weights[i] * fm.horizontalAdvance(QLatin1Char(letters[i]));
    // Converted from the printer's pixels to twips, the unit of the Writer's positions.
    return sum / 1000.0 * Twips / printer_.resolution();
}

double PrinterMetrics::pageWidth() const
{
    // The printable area, not the paper, in twips. For example, 4800 pixels at 600 dpi is 11520
    // twips; the right margin in Writer sits 500 twips inside it.
    return printer_.pageRect(QPrinter::DevicePixel).width() * Twips / printer_.resolution();
}

double PrinterMetrics::pageHeight() const
{
    return printer_.pageRect(QPrinter::DevicePixel).height() * Twips / printer_.resolution();
}

double PrinterMetrics::lineHeight(double points) const
{
    // Always measured on the upright face, so italic pieces do not change the spacing between
    // lines.
    const QFontMetricsF fm(reportFont(points, false, false), &printer_);
    return fm.lineSpacing() * Twips / printer_.resolution();
}

double PrinterMetrics::textWidth(const QString& text, double points, bool italic) const
{
    return TextDraw::textWidth(reportFont(points, italic, false), &printer_, text) * Twips /
           printer_.resolution();
}

// Lines are written in print order. Page 1 may run onto further pages through the Writer's page
// breaks, and the explicit newPage before the results always starts them on a fresh page, whatever
// room is left.
QList<PrintItem> items(const SimulationState& s, const Options& o, const Metrics& metrics)
{
    QList<PrintItem> out;
    Writer w(metrics, out);
    // The cubed sign comes from the state's Cubed text, which every volume unit in the report
    // uses.
    const QString m3 = QStringLiteral(" m") + s.Cubed;
    const QString gm3 = QStringLiteral(" g/m") + s.Cubed;

    // Page 1: identification, chemical parameters, environmental and fish properties.
    w.size(14);
    w.line({T(QStringLiteral("Ombrel Model"))});
    w.size(10);
    w.line({T(s.VersionText)});
    w.line({I(QStringLiteral("Input values are in italics."))});
    w.empty();
    w.line({T(QStringLiteral("Simulation ID:  ")), Wrapped(s.SimID)});
    // The identifier line always prints, even when empty; the comments line appears only when
    // there are comments.
    if (!s.SimComments.isEmpty())
        w.line({T(QStringLiteral("Addition Description/Comments:  ")), Wrapped(s.SimComments)});
    if (o.printDate) {
        w.line({T(QStringLiteral("Date:  ") + o.date), Tab(45),
                T(QStringLiteral("Time:  ") + o.time)});
    }
    w.empty(2);
    w.size(12);
    w.line({T(QStringLiteral("CHEMICAL NAME:")), Tab(40), Wrapped(s.ChemName)});
    w.line({T(QStringLiteral("FISH NAME:")), Tab(40), Wrapped(s.FishName)});
    w.empty(2);
    w.heading({T(QStringLiteral("CHEMICAL PARAMETERS"))});
    w.empty();
    w.size(10);
    w.line({T(QStringLiteral("Molar Mass")), Tab(50), I(F(s.MW)), I(QStringLiteral(" g/mol"))});
    const QString henryLabel = QStringLiteral("Henry's Law Constant      ");
    const QString henryUnit = QStringLiteral(" Pa.m") + s.Cubed + QStringLiteral("/mol");
    // When Henry's constant was entered, solubility and vapour pressure print a dash and H prints
    // in italics as an input. Otherwise solubility and vapour pressure are the italic inputs and H
    // prints upright as a derived value.
    if (o.henryEntered) {
        w.line({T(QStringLiteral("Water Solubility")), Tab(50), T(QStringLiteral("-"))});
        w.line({T(QStringLiteral("Vapour Pressure ")), Tab(50), T(QStringLiteral("-"))});
        w.line({T(henryLabel), Tab(50), I(F(s.H)), I(henryUnit)});
    } else {
        w.line({T(QStringLiteral("Water Solubility")), Tab(50), I(F(s.WS)), I(gm3), Tab(70),
                T(F(s.WSM)), T(QStringLiteral(" mol/m") + s.Cubed)});
        w.line(
            {T(QStringLiteral("Vapour Pressure ")), Tab(50), I(F(s.VP)), I(QStringLiteral(" Pa"))});
        w.line({T(henryLabel), Tab(50), T(F(s.H)), T(henryUnit)});
    }
    w.empty();
    w.line({T(QStringLiteral("Metabolism Half-life in Fish")), Tab(50), I(F(s.TMH)),
            I(QStringLiteral(" h")), Tab(70), T(F(s.TMHD)), T(QStringLiteral(" days"))});
    w.line({T(QStringLiteral("Metabolism Rate Constant")), Tab(50), T(F(s.KM)),
            T(QStringLiteral("  1/h")), Tab(70), T(F(s.KMD)), T(QStringLiteral("  1/day"))});
    w.empty();
    w.heading({T(QStringLiteral("Partition Coefficients (dimensionless except where noted)"))});
    w.line({T(QStringLiteral("   Log Kow")), Tab(50), I(F(s.LKOW))});
    w.line({T(QStringLiteral("   Octanol-Water, Kow")), Tab(50), T(F(s.KOW))});
    w.line({T(QStringLiteral("   Lipid-Water")), Tab(50), T(F(s.KLW))});
    w.line({T(QStringLiteral("   Organic Carbon-Water, Koc")), Tab(50), T(F(s.KOC)),
            T(QStringLiteral(" L/kg"))});
    w.empty(2);
    w.size(12);
    w.heading({T(QStringLiteral("ENVIRONMENTAL AND FISH PROPERTIES"))});
    w.empty();
    w.size(10);
    w.underlined(QStringLiteral("Fish & Food"));
    w.empty();
    w.line({T(QStringLiteral("Fish Volume")), Tab(60), I(F(s.VF)),
            I(QStringLiteral(" cm") + s.Cubed), Tab(78), T(F(s.VFM)), T(m3)});
    w.line({T(QStringLiteral("Fish Lipid Volume Fraction")), Tab(60), I(F(s.LF))});
    w.line({T(QStringLiteral("Fish Lipid Volume")), Tab(60), T(F(s.VL)), T(m3)});
    w.line({T(QStringLiteral("Food Lipid Volume Fraction")), Tab(60), I(F(s.LA))});
    w.line({T(QStringLiteral("Feeding Rate as % of body volume/day")), Tab(60), I(F(s.FR))});
    w.line({T(QStringLiteral("Growth Rate as fraction of volume/day")), Tab(60), I(F(s.GR))});
    w.empty();
    w.heading(
        {Tab(50), T(QStringLiteral("Water Phase")), Tab(70), T(QStringLiteral("Organic Phase"))});
    w.line({T(QStringLiteral("Gill Uptake Resistance")), Tab(50), I(F(s.TAUW)),
            I(QStringLiteral(" h")), Tab(70), I(F(s.TAUO)), I(QStringLiteral(" h"))});
    w.line({T(QStringLiteral("Gut Absorption Efficiency Parameters")), Tab(50), I(F(s.GAW)),
            Tab(70), I(F(s.GAO))});
    w.empty();
    w.line({T(QStringLiteral("Gut Absorption Efficiency")), Tab(40), T(F(s.ED))});
    w.line({T(QStringLiteral("Digestion Factor, Q")), Tab(40), I(F(s.DF))});
    w.empty();
    w.underlined(QStringLiteral("Suspended Particles"));
    w.empty();
    w.line({T(QStringLiteral("Concentration of Susp. Particles in Water")), Tab(60), I(F(s.CPM)),
            I(gm3)});
    w.line({T(QStringLiteral("Suspended Particle Density")), Tab(60), I(F(s.DENP)),
            I(QStringLiteral(" kg/m") + s.Cubed)});
    w.line({T(QStringLiteral("Organic Carbon Content of Susp. Particles")), Tab(60), I(F(s.FOC))});
    w.line({T(QStringLiteral("Suspended Particle Volume Fraction")), Tab(60), T(F(s.VFP))});

    // Page 2: the results.
    w.newPage();
    w.size(12);
    w.heading({T(QStringLiteral("RESULTS"))});
    w.size(10);
    w.empty();
    w.underlined(QStringLiteral("Bioconcentration & Residence Time"));
    w.empty();
    w.line({T(QStringLiteral("Chemical Concentration in Water")), Tab(55), I(F(s.CWTGM)), I(gm3)});
    w.empty();
    w.heading({T(QStringLiteral("Fugacity Ratios")), Tab(60),
               T(QStringLiteral("Concentration Factors"))});
    w.line({T(QStringLiteral("   Fish/Water")), Tab(40), T(F(s.FFW)), Tab(60),
            T(QStringLiteral("   BCF")), Tab(80), T(F(s.BCF))});
    w.line({T(QStringLiteral("   Fish/Food")), Tab(40), T(F(s.FFA)), Tab(60),
            T(QStringLiteral("   BAF")), Tab(80), T(F(s.BAF))});
    w.line({T(QStringLiteral("   Food/Water")), Tab(40), I(F(s.FAW)), Tab(60),
            T(QStringLiteral("   BMF")), Tab(80), T(F(s.BMF))});
    w.empty();
    w.line({T(QStringLiteral("Overall Residence Time")), Tab(40), T(F(s.TRES)),
            T(QStringLiteral(" h")), Tab(60), T(F(s.TRESD)), T(QStringLiteral(" days"))});
    w.line({T(QStringLiteral("Overall Half-time")), Tab(40), T(F(s.THALF)), T(QStringLiteral(" h")),
            Tab(60), T(F(s.THALFD)), T(QStringLiteral(" days"))});
    w.line({T(QStringLiteral("Overall Rate Constant")), Tab(40), T(F(s.KT)),
            T(QStringLiteral("  1/h")), Tab(60), T(F(s.KTD)), T(QStringLiteral("  1/day"))});
    w.empty(2);

    w.underlined(QStringLiteral("Concentration & Fugacity"));
    w.empty();
    // Five columns at tabs 40, 63, 86 and 105 serve the concentration table and both flux tables,
    // so their values line up under one another.
    auto row = [&w](const QString& label, const QString& a, const QString& b, const QString& c,
                    const QString& d) {
        w.line({T(label), Tab(40), T(a), Tab(63), T(b), Tab(86), T(c), Tab(105), T(d)});
    };
    const QString conc = QStringLiteral("Concentration");
    row(QString(), conc, conc, QStringLiteral("Fugacity"), QStringLiteral("Z Values"));
    row(QString(), QStringLiteral("mol/m") + s.Cubed, QStringLiteral("g/m") + s.Cubed,
        QStringLiteral("Pa"), QStringLiteral("mol/m") + s.Cubed + QStringLiteral(".Pa"));
    row(QStringLiteral("Bulk Water"), F(s.CWT), F(s.CWTGM), F(s.FW), F(s.ZBW));
    row(QStringLiteral("   Water (Dissolved)"), F(s.CW), F(s.CWGM), F(s.FW), F(s.ZW));
    row(QStringLiteral("   Suspended Particles"), F(s.CP), F(s.CPGM), F(s.FW), F(s.ZP));
    row(QStringLiteral("Food (Whole)"), F(s.CA), F(s.CAGM), F(s.FA), F(s.ZA));
    row(QStringLiteral("Food (Lipids)"), F(s.CAL), F(s.CALGM), F(s.FA), F(s.ZL));
    row(QStringLiteral("Fish (Whole Body)"), F(s.CF), F(s.CFGM), F(s.FF), F(s.ZF));
    row(QStringLiteral("Fish (Lipids)"), F(s.CFL), F(s.CFLGM), F(s.FF), F(s.ZL));
    const QString dash = QStringLiteral("-");
    row(QStringLiteral("Gut"), dash, dash, F(s.FG), dash);
    w.empty();
    w.line({T(QStringLiteral("Concentration of Chemical in Suspended Particles:"))});
    w.line({Tab(40), T(F(s.CPMK)), T(QStringLiteral(" mg/kg  of particles"))});
    w.line({Tab(40), T(F(s.CPWGM)), T(gm3 + QStringLiteral("  of water"))});
    w.empty(2);

    // The mass flux unit is built from the state's Micro sign.
    const QString fluxUnit = s.Micro + QStringLiteral("g/day");
    // Both the uptake and the loss table print these same two header rows, D value unit included.
    auto headings = [&] {
        row(QString(), QStringLiteral("Rate Constant"), QStringLiteral("D Value"),
            QStringLiteral("Flux"), QStringLiteral("Flux"));
        row(QString(), QStringLiteral("1/h"), QStringLiteral("mol/Pa.h"), QStringLiteral("mol/h"),
            fluxUnit);
    };
    w.underlined(QStringLiteral("Uptake"));
    headings();
    row(QStringLiteral("Through Gills (k1)"), F(s.K1), F(s.DV), F(s.NV1), F(s.NV1U));
    row(QStringLiteral("From Food (gross)"), F(s.KAG), F(s.DAG), F(s.NAG), F(s.NAGU));
    row(QStringLiteral("Total Uptake (gross)"), dash, dash, F(s.NUTG), F(s.NUTGU));
    row(QStringLiteral("Effective from Food (net)"), F(s.KA), F(s.DA), F(s.NA), F(s.NAU));
    row(QStringLiteral("Effective Total Uptake (net)"), dash, dash, F(s.NUT), F(s.NUTU));
    w.empty();
    row(QStringLiteral("Gut to Body Transfer"), dash, F(s.DGB), F(s.NGB), F(s.NGBU));
    row(QStringLiteral("Body to Gut Transfer"), dash, F(s.DGB), F(s.NBG), F(s.NBGU));
    w.empty(2);

    w.underlined(QStringLiteral("Loss"));
    headings();
    row(QStringLiteral("Through Gills (k2)"), F(s.K2), F(s.DV), F(s.NV2), F(s.NV2U));
    row(QStringLiteral("By Metabolism"), F(s.KM), F(s.DM), F(s.NM), F(s.NMU));
    row(QStringLiteral("By Growth Dilution"), F(s.KG), F(s.DG), F(s.NG), F(s.NGU));
    row(QStringLiteral("By Egestion (gross)"), F(s.KEG), F(s.DEG), F(s.NEG), F(s.NEGU));
    row(QStringLiteral("Total Loss (gross)"), F(s.KTG), F(s.DTG), F(s.NLTG), F(s.NLTGU));
    row(QStringLiteral("Effective by Egestion (net)"), F(s.KE), F(s.DE), F(s.NE), F(s.NEU));
    row(QStringLiteral("Effective Total Loss (net)"), F(s.KT), F(s.DT), F(s.NLT), F(s.NLTU));
    return out;
}

QString dateText()
{
    return Loc::shortDate(QDate::currentDate());
}

QString timeText()
{
    return Loc::timeOfDay(QTime::currentTime());
}

Document::Document(QPainter& painter, QPrinter& printer) : painter_(painter), printer_(printer) {}

double Document::device(double twips) const
{
    return twips * printer_.resolution() / Twips;
}

// The current position goes back to the page's origin, not to the report's top line; callers that
// want the top margin set currentY themselves.
void Document::newPage()
{
    printer_.newPage();
    currentX = 0;
    currentY = 0;
}

// Items must come in page order, as Writer appends them; moved headings sit at the end of the
// list, so the order holds. An item for an earlier page would be drawn on the current one, and a
// jump of several pages leaves the pages between them blank.
void paint(Document& doc, const QList<PrintItem>& items)
{
    QPainter& p = doc.painter();
    // The pen and font set here are undone by restore, so the painter goes back to its earlier
    // state for the diagram that may follow.
    p.save();
    p.setPen(Qt::black);
    int page = 1;
    for (const PrintItem& item : items) {
        while (page < item.page) {
            doc.newPage();
            ++page;
        }
        QFont f = reportFont(item.size, item.italic, item.underline);
        f.setFamily(item.font);
        p.setFont(f);
        const QFontMetricsF fm(f, &doc.printer());
        // An item's y marks the top of its line, while drawText takes the baseline, so the ascent
        // is added. For example, an item at y = 750 on a 600 dpi printer has its top at pixel
        // 312.5.
        TextDraw::drawText(p, QPointF(doc.device(item.x), doc.device(item.y) + fm.ascent()),
                           item.text);
    }
    p.restore();
}

}  // namespace Report
