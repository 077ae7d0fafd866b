// The printed simulation report: two pages of tables, first as plain print items (what goes
// where, in which font), then painted onto a print document. The items come from the
// simulation state alone, so the report can be checked without a printer.
#pragma once

#include <QList>
#include <QString>
#include <limits>

class QPainter;
class QPrinter;
struct SimulationState;

namespace Report {

// One piece of text on a page. Positions are twips from the top left corner of the printable
// area; y is the top of the text's line.
struct PrintItem {
    int page = 1;  // 1 or 2, counted from the page the report starts on
    double x = 0;
    double y = 0;
    QString font;
    double size = 10;  // points
    bool italic = false;
    bool underline = false;
    QString text;
};

// The print model's font measures, in twips, for the report's font at a point size.
class Metrics {
public:
    virtual ~Metrics() = default;
    // The width of one tab column: the font's average character width.
    virtual double columnWidth(double points) const = 0;
    virtual double lineHeight(double points) const = 0;
    virtual double textWidth(const QString& text, double points, bool italic) const = 0;
    // The printable area, in twips: long texts wrap before its right edge, and a line that
    // would pass its bottom goes onto a new page. Unbounded unless a device sets it.
    virtual double pageWidth() const { return std::numeric_limits<double>::infinity(); }
    virtual double pageHeight() const { return std::numeric_limits<double>::infinity(); }
};

// The measures of the report's font as the given printer sets it.
class PrinterMetrics : public Metrics {
public:
    explicit PrinterMetrics(QPrinter& printer) : printer_(printer) {}
    double columnWidth(double points) const override;
    double lineHeight(double points) const override;
    double textWidth(const QString& text, double points, bool italic) const override;
    double pageWidth() const override;
    double pageHeight() const override;

private:
    QPrinter& printer_;
};

// What the report reads besides the simulation state, as it stands when printing.
struct Options {
    bool printDate = true;  // the Print Simulation window's date box is checked
    QString date;           // the current date and time of day as texts
    QString time;
    bool henryEntered = false;  // the Henry's law constant was typed in, not derived
};

extern const char* const FontName;  // "Arial"

QList<PrintItem> items(const SimulationState& s, const Options& options, const Metrics& metrics);

// The current date (short form) and time of day as the user's locale writes them.
QString dateText();
QString timeText();

// A print document being written: the painter on the printer and the print position.
class Document {
public:
    Document(QPainter& painter, QPrinter& printer);

    QPainter& painter() { return painter_; }
    QPrinter& printer() { return printer_; }
    // Device units of the printer for a length in twips.
    double device(double twips) const;
    // Starts a new page; the print position goes back to its top left corner.
    void newPage();

    double currentX = 0;  // the print position, in twips
    double currentY = 0;

private:
    QPainter& painter_;
    QPrinter& printer_;
};

// Paints the items from the document's current page on, starting a new page where the
// items' page number grows.
void paint(Document& doc, const QList<PrintItem>& items);

}  // namespace Report
