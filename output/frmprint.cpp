/*
 * Collects what the printout shows and runs the print job. The constructor builds the window and
 * fills it from the shared simulation state. Print copies the identifier and comments back into
 * that state and opens one print job. In that job PrintSim lays the report out through
 * Report::items and paints it. PrintDiag prepares the diagram window for paper, paints it at the
 * document's current position, puts its controls back and unloads it. Both Print and Cancel end by
 * hiding the window and moving focus to the main window's file button; a failed job leaves the
 * window open.
 */
#include "output/frmprint.h"

#include "output/frmdiagram.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <algorithm>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/helptopics.h"
#include "output/report.h"
#include "platform/msgbox.h"
#include "platform/namelabel.h"
#include "platform/printing.h"
#include "platform/textfit.h"
#include "platform/ui.h"

namespace {

const QString DiagramForm = QStringLiteral("frmDiagram");

// Looks the child up by object name at any depth and of any widget type. A window without that
// child is passed over silently, so each call is harmless on a diagram window that lacks the
// control.
void showControl(QWidget* window, const char* name, bool visible)
{
    if (QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name)))
        w->setVisible(visible);
}

// Changes the text only when a child of that name exists and is a QLabel; any other widget of that
// name is left untouched.
void setCaption(QWidget* window, const char* name, const QString& text)
{
    if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(name)))
        label->setText(text);
}

// Does nothing when no main window is found.
void focusSaveToFile()
{
    if (frmMain* m = Forms::find<frmMain>())
        m->cmdFile->setFocus();
}

}  // namespace

frmPrint::frmPrint() : Form(FormName, 6990, 7140)
{
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Print Simulation"));
    Ui::place(Label1, 0, 0, 6975, 255);
    Label3 = Ui::centredName(this, "Label3", 1440, 600, 4095, 255);
    Label2 = Ui::centredName(this, "Label2", 1440, 1200, 4095, 255);

    // The frames' captions are bold; their controls keep the window's regular font.
    const QFont bold = Ui::sansFont(8.25, true);
    Frame3 = Ui::frame(this, "Frame3", "Simulation ID", 600, 1680, 5655, 855, bold);
    Text2 = Ui::freeTextBox(Frame3, "Text2", 360, 360, 5055);
    Frame1 = Ui::frame(this, "Frame1", "Additional Description/Comments (Optional)", 600, 2760,
                       5655, 975, bold);
    Text1 = Ui::freeTextBox(Frame1, "Text1", 360, 360, 5055);
    Frame4 = Ui::frame(this, "Frame4", "Date", 600, 3960, 5655, 1215, bold);
    chkDate = new QCheckBox(QStringLiteral("Print  Date and Time "), Frame4);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    Ui::place(chkDate, 360, 360, 4935, 255);
    chkDate->setChecked(true);
    Text3 = Ui::freeTextBox(Frame4, "Text3", 360, 720, 4935);
    Text3->setReadOnly(true);  // shown only: nothing reads it
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text1, chkDate, Text3})
        w->setFont(Ui::sansFont(8.25));
    Frame2 = Ui::frame(this, "Frame2", "Print", 600, 5400, 5655, 855, bold);
    // Each entry of places is the option's left edge and width inside Frame2, paired by index with
    // its caption.
    const char* const captions[] = {"Tables", "Diagram", "Tables and Diagram"};
    const int places[][2] = {{720, 855}, {2040, 1215}, {3360, 1815}};
    for (int i = 0; i < 3; ++i) {
        optPrint[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame2);
        optPrint[i]->setFont(Ui::sansFont(8.25));
        optPrint[i]->setObjectName(QStringLiteral("optPrint(%1)").arg(i));
        Ui::place(optPrint[i], places[i][0], 360, places[i][1], 255);
        // The platform's option mark may be wider than the one the places were drawn for.
        const int needed = optPrint[i]->sizeHint().width();
        // The width only ever grows to the size hint, so a caption never gets clipped by a narrow
        // mark and a wide place is kept.
        if (needed > optPrint[i]->width())
            optPrint[i]->resize(needed, optPrint[i]->height());
    }

    Command1 = Ui::boldButton(this, "Command1", "Print", 2520, 6480, 1095);
    Command2 = Ui::boldButton(this, "Command2", "Cancel", 3840, 6480, 1095);
    cmdPS_Help = Ui::boldButton(this, "cmdPS_Help", "Help", 5160, 6480, 1095);
    Command1->setDefault(true);
    setCancelButton(Command2);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdPS_Help, &QPushButton::clicked, this, [this] { cmdPS_Help_Click(); });

    // Load steps.
    Ui::hourglass();
    Ui::centre(this);
    // The names are written here and again in showEvent, because the window is hidden rather than
    // destroyed after a print, and the chemical or fish may change before it is shown again.
    Label3->setName(sim().ChemName);
    Label2->setName(sim().FishName);
    Text2->setText(sim().SimID);
    Text1->setText(sim().SimComments);
    Text3->setText(QStringLiteral("Date: ") + Report::dateText() + QStringLiteral("      Time: ") +
                   Report::timeText());
    // Tables is chosen only here; showEvent does not reset it, so a window that was hidden keeps
    // the user's last choice.
    optPrint[0]->setChecked(true);
    Ui::defaultPointer();
}

// Only the two names are refreshed; the identifier, comments, date box and option keep what they
// held when the window was hidden.
void frmPrint::showEvent(QShowEvent* event)
{
    Label3->setName(sim().ChemName);
    Label2->setName(sim().FishName);
    Form::showEvent(event);
}

// The date and time are read again at print time rather than taken from Text3, so they can differ
// from what the window showed. The metrics measure on the document's own printer, so the tab
// columns, wraps and page breaks that Report::items computes match the fonts that Report::paint
// then draws. Henry.entered chooses which chemical rows print as input values.
void frmPrint::PrintSim(Report::Document& doc)
{
    Report::Options options;
    options.printDate = chkDate->isChecked();
    options.date = Report::dateText();
    options.time = Report::timeText();
    options.henryEntered = sim().Henry.entered;
    const Report::PrinterMetrics metrics(doc.printer());
    Report::paint(doc, Report::items(sim(), options, metrics));
}

void frmPrint::PrintDiag(Report::Document& doc)
{
    QWidget* d = Forms::get(DiagramForm);
    // Without a diagram window nothing is drawn, and no control is changed or restored.
    if (!d)
        return;
    Ui::hourglass();  // the diagram's own load sets the pointer back
    // The buttons are hidden and the date and identifier labels shown only for the painting; the
    // steps after it undo each change in turn, so the window would look the same if it were shown
    // again.
    showControl(d, "cmdDiag_OK", false);
    showControl(d, "cmdDiag_Help", false);
    if (chkDate->isChecked()) {
        showControl(d, "lblDate", true);
        setCaption(d, "lblDate",
                   QStringLiteral("Date:  ") + Report::dateText() + QStringLiteral("   Time:  ") +
                       Report::timeText());
    } else {
        showControl(d, "lblDate", false);
    }
    // The identifier and the comments each keep a whole line of their own; a text too long
    // for it ends in an ellipsis (the report prints both in full).
    if (auto* simId = d->findChild<QLabel*>(QStringLiteral("lblSimID"))) {
        const QFontMetricsF fm(simId->font());
        // A letter's width to spare: the printer sets the font a little wider or narrower.
        const double room = simId->contentsRect().width() - fm.averageCharWidth();
        const auto width = [&fm](const QString& t) { return fm.horizontalAdvance(t); };
        simId->setText(
            TextFit::elideAtWord(QStringLiteral("Simulation ID:  ") + sim().SimID, room, width) +
            QLatin1Char('\n') +
            TextFit::elideAtWord(QStringLiteral("Additional Comments:  ") + sim().SimComments,
                                 room, width));
    }
    // All four labels hidden or shown here are set back after painting, even when the cast below
    // fails and nothing is drawn.
    showControl(d, "lblSimID", true);

    // The diagram paints itself as vectors and text; it keeps the size it has on screen,
    // and only a page too small for it makes it smaller.
    QPainter& p = doc.painter();
    const QRectF page = doc.printer().pageRect(QPrinter::DevicePixel);
    // The document's position is kept in twips; device() turns it into printer pixels so it can be
    // compared with the page rectangle.
    const QPointF at(doc.device(doc.currentX), doc.device(doc.currentY));
    // Converts screen pixels to printer pixels. For example, a 600 dpi printer and a 96 dpi screen
    // give 6.25, so a window 500 pixels wide needs 3125 device pixels.
    const double toDevice = double(doc.printer().resolution()) / d->logicalDpiX();
    const QSizeF natural(d->width() * toDevice, d->height() * toDevice);
    double fit = 1;
    // An empty window size would mean dividing by zero, so fit stays 1. Otherwise the smallest
    // share of the room left to the right and below wins. For example, 2500 pixels free for a
    // natural width of 3125 gives 0.8. Both sides scale by that one factor, so the proportions are
    // kept, and a roomy page never enlarges the diagram.
    if (!natural.isEmpty()) {
        fit = std::min({1.0, (page.width() - at.x()) / natural.width(),
                        (page.height() - at.y()) / natural.height()});
    }
    if (auto* diagram = dynamic_cast<frmDiagram*>(d))
        diagram->paintDiagram(p, QRectF(at, natural * fit));

    showControl(d, "cmdDiag_OK", true);
    showControl(d, "cmdDiag_Help", true);
    showControl(d, "lblDate", false);
    showControl(d, "lblSimID", false);
    // Unloading means the next print loads the window afresh from the state.
    Forms::unload(DiagramForm);
}

void frmPrint::Command1_Click()
{
    Ui::hourglass();
    sim().SimID = Text2->text();
    sim().SimComments = Text1->text();
    // With Tables chosen, only tables is true; with Diagram, only diagram; with the third option,
    // both are true.
    const bool tables = !optPrint[1]->isChecked();
    const bool diagram = !optPrint[0]->isChecked();
    bool started = false;
    // started records whether the painter opened on the printer. A job that is accepted but never
    // begins painting is still treated as a failure below.
    const bool sent = Printing::print(QStringLiteral("Ombrel"), [&](QPrinter& printer) {
        QPainter painter;
        if (!painter.begin(&printer))
            return;
        started = true;
        Report::Document doc(painter, printer);
        if (tables)
            PrintSim(doc);
        // Document::newPage sets currentY back to 0, so the diagram page gets the same top margin,
        // 750 twips, that the report gives its own pages.
        if (tables && diagram) {
            doc.newPage();
            doc.currentY = 750;
        }
        if (diagram)
            PrintDiag(doc);
        painter.end();
    });
    // The window stays visible with everything as typed, so pressing Print again repeats the whole
    // job.
    if (!sent || !started) {
        // The job is abandoned and the window stays as it was; the user must not take the
        // silence for a printout.
        Ui::defaultPointer();
        // The message box's return value is kept as text in the shared MsgAnswer.
        sim().MsgAnswer = QString::number(
            MsgBox(QStringLiteral("Nothing was printed: no printer is available, the printer "
                                  "could not be started, or the print system did not take the "
                                  "job.\r\nPlease check the printer and press Print again."),
                   48, QStringLiteral("Print Simulation")));
        return;
    }
    // Only a job that both started and was accepted hides the window; the identifier and comments
    // were already stored above.
    hide();
    focusSaveToFile();
    Ui::defaultPointer();
}

// Cancel does not copy Text1 or Text2 into the state; only Print stores them.
void frmPrint::Command2_Click()
{
    hide();
    focusSaveToFile();
}

void frmPrint::cmdPS_Help_Click()
{
    Help::open(QStringLiteral("PRINT"), Label1);
}
