// The About window and the calculation notes: their texts and places, New Features, missing
// files, and printing the notes whole or in part.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "core/frmabout.h"
#include "core/frmcalcs.h"
#include "core/frmmain.h"
#include "platform/printing.h"
#include "platform/program.h"
#include "platform/rtfreader.h"
#include "core/startup.h"
#include "platform/ui.h"
#include "tests/support/testsupport.h"

namespace {

// The notes are read from under the program folder, so a test that calls Program::setFolder
// changes where this reads; cleanup clears that folder again.
QString notesPath() { return Program::folder() + QStringLiteral("/HelpFile/Calcs.rtf"); }

// Whether every line of the label's text fits its width, and all the lines its height.
bool fits(const QLabel* label, QString* why)
{
    // Each line is measured in the label's own font, and lines are split only on "\r\n", so a text
    // broken with a bare "\n" counts as a single line here.
    const QFontMetrics fm(label->font());
    const QStringList lines = label->text().split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        if (fm.horizontalAdvance(line) > label->width()) {
            *why = QStringLiteral("%1: \"%2\" is %3 px wide in %4")
                       .arg(label->objectName(), line)
                       .arg(fm.horizontalAdvance(line))
                       .arg(label->width());
            return false;
        }
    }
    // n lines need (n − 1) line spacings plus one font height: 6 lines with spacing 16 and height
    // 15 need 5 × 16 + 15 = 95 px, so a label 90 px high fails.
    if ((int(lines.size()) - 1) * fm.lineSpacing() + fm.height() > label->height()) {
        *why = QStringLiteral("%1: %2 lines in %3 px")
                   .arg(label->objectName())
                   .arg(lines.size())
                   .arg(label->height());
        return false;
    }
    return true;
}

// The mnemonic ampersands take no room, so "&Close" is measured as "Close"; the caption fits when
// its width plus 8 px of margin is no more than the button's width.
bool captionFits(const QPushButton* b)
{
    QString caption = b->text();
    caption.remove(QLatin1Char('&'));
    return QFontMetrics(b->font()).horizontalAdvance(caption) + 8 <= b->width();
}

// Prints to PDF files in a folder of its own, one file per job, recording the document names.
struct PdfPrinter {
    // The folder and the PDFs in it are removed when the PdfPrinter goes, so the files can only be
    // read while it lives.
    QTemporaryDir dir;
    QStringList files, names;

    // The handler keeps `this`, so the PdfPrinter has to outlive every print made while the
    // handler is installed.
    void install()
    {
        Printing::setHandler([this](const QString& name, const Printing::Job& job) {
            // Files are numbered from the count already written: the first job writes job1.pdf,
            // the second job2.pdf. printNotes checks that count against the click round.
            const QString file = dir.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setDocName(name);
            // The job draws onto the printer first. The file and the document name are recorded
            // only after it returns, and the handler reports success for every job.
            job(printer);
            files << file;
            names << name;
            return true;
        });
    }
};

// The text of a PDF file, or a null text when pdftotext is not installed.
QString pdfText(const QString& file)
{
    // A missing tool gives a null text, which callers test with isNull so that they skip the text
    // checks instead of failing.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    // "-layout" keeps the page layout and "-" sends the text to standard output; pdftotext marks
    // page ends with form feeds, which printNotes counts.
    p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // Waits at most 30 s and returns whatever output the tool had written by then.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The notes window shown modeless, so that a test can act on it directly.
frmCalcs* shownCalcs()
{
    // Shown without a modal loop, so the test's clicks reach it directly and no onNextModal is
    // needed.
    auto* c = Forms::get<frmCalcs>();
    c->show();
    return c;
}

// The text as it shows: the word joiners that keep a unit whole take no room.
QString shownText(QString text) {
    // Headings and formulas are written without the zero-width word joiner U+2060, so it is
    // dropped before any comparison with them.
    return text.remove(QChar(0x2060));
}

// A step of the model as the notes mark it: "[13] ZW", the name in bold.
struct Marked {
    // The number in the brackets; notesNumberEveryStep requires the steps to run from 1 to 104,
    // each once.
    int step;
    QString name;
    int block;   // block number
    int markAt;  // where "[" stands in the block
    int at;      // where the name starts
};

QList<Marked> markedSteps(const QTextDocument& doc) {
    // Digits in brackets, then any spaces or no-break spaces, then a capital followed by capitals
    // or digits. "[13] ZW" gives step 13 and name "ZW"; "[13] zw" does not match.
    static const QRegularExpression mark(
        QStringLiteral("\\[(\\d+)\\][\\s\\x{00A0}]*([A-Z][A-Z0-9]*)\\b"));
    QList<Marked> out;
    for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next()) {
        // Matching is done block by block, so a mark and its name must sit in one paragraph. The
        // list comes out in document order, which stepsComeAfterWhatTheyUse relies on to find the
        // next mark in a block.
        for (const QRegularExpressionMatch& m : mark.globalMatch(b.text())) {
            out.append({m.captured(1).toInt(), m.captured(2), b.blockNumber(),
                        int(m.capturedStart(0)), int(m.capturedStart(2))});
        }
    }
    return out;
}

// Compute over `s`, the Henry's law constant entered as `henry`, or derived when it is empty.
DeclarsCalcs::CalcResult compute(SimulationState& s, const QString& henry) {
    // An empty text means derived, so the flag is false; "0" gives the flag true with the text
    // "0".
    return DeclarsCalcs::CalcModel(s, {!henry.isEmpty(), henry});
}

}  // namespace

class TestAboutCalcs : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from freshProgram, so windows, state, recorded messages and the printer
    // handler are not carried over from the test before.
    void init() { TestSupport::freshProgram(); }
    void cleanup();

    void layout_data();
    void layout();
    void aboutFromMainWindow();
    void newFeatures();
    void missingFiles();
    void notesFromMainWindow();
    void notesReadCleanly();
    void notesNumberEveryStep();
    void stepsComeAfterWhatTheyUse();
    void failedStepIsInTheNotes_data();
    void failedStepIsInTheNotes();
    void printNotes_data();
    void printNotes();
    void printWithoutPrinter();
};

void TestAboutCalcs::cleanup()
{
    // The folder is cleared before freshProgram, so that the empty folder set by missingFiles is
    // not kept for the next test.
    Program::setFolder(QString());
    TestSupport::freshProgram();
}

void TestAboutCalcs::layout_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    // Each row is named "form.control", for example "frmAbout.Label3", and holds the expected
    // rectangle in twips.
    auto row = [](const char* form, const char* control, int l, int t, int w, int h) {
        QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(form, control)))
            << form << control << QRect(l, t, w, h);
    };
    row("frmAbout", "frmAbout", 0, 0, 6435, 6585);
    row("frmAbout", "Frame1", 240, 120, 5895, 5775);
    row("frmAbout", "Image1", 2040, 360, 495, 495);
    row("frmAbout", "Label3", 360, 1080, 5175, 615);
    row("frmAbout", "Label7", 600, 1800, 4695, 495);
    row("frmAbout", "cmdNewFeat", 2280, 2280, 1335, 375);
    row("frmAbout", "Label4", 120, 2760, 5655, 1455);
    row("frmAbout", "Label5", 120, 4440, 5655, 1095);
    row("frmAbout", "Command1", 2640, 6120, 1215, 375);
    row("frmCalcs", "frmCalcs", 0, 0, 9000, 5745);
    row("frmCalcs", "Label1", 0, 0, 9045, 255);
    row("frmCalcs", "RichTextBox1", 0, 240, 8990, 4935);
    row("frmCalcs", "cmdClose", 3360, 5280, 1095, 375);
    row("frmCalcs", "cmdPrint", 4680, 5280, 1095, 375);
}

void TestAboutCalcs::layout()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    QWidget* w = Forms::get(form);
    QVERIFY(w);
    // A row whose control is the form itself checks the window, and for the window only its size
    // is compared.
    QWidget* c = control == form ? w : w->findChild<QWidget*>(control);
    QVERIFY(c);
    // Ui::twipsRect turns twips into pixels, so the expected rectangle follows the same conversion
    // that the windows use.
    const QRect want = Ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    if (c == w)
        QCOMPARE(c->size(), want.size());
    else
        QCOMPARE(c->geometry(), want);
    // A button must also show its whole caption and must not be a default button.
    if (auto* b = qobject_cast<QPushButton*>(c)) {
        QVERIFY2(captionFits(b), qPrintable(b->text()));
        QVERIFY(!b->isDefault());
    }
}

void TestAboutCalcs::aboutFromMainWindow()
{
    // The splash window builds the notice and version lines at start-up.
    Forms::get(QStringLiteral("frmSplash"));
    Forms::unload(QStringLiteral("frmSplash"));
    // Lets the unloaded splash window be deleted before the main window is shown.
    TestSupport::flushDeletes();
    QCOMPARE(sim().VersionText, QStringLiteral("Version 2.00"));
    frmMain* m = TestSupport::shownMain();

    bool seen = false;
    // The About window is modal, so the click below does not return until the window closes. The
    // action must therefore be scheduled before that click. A failed check inside it returns from
    // the action only, but it still fails the test.
    TestSupport::onNextModal([&](QWidget* w) {
        seen = true;
        // Closed whatever the checks find, so that a failure cannot leave the test waiting.
        const auto close = qScopeGuard([w] { w->hide(); });
        auto* a = dynamic_cast<frmAbout*>(w);
        QVERIFY(a);
        QVERIFY(!Ui::isHourglass());
        QCOMPARE(a->Label1->text(), QStringLiteral("Ombrel"));
        // Label1 is placed from twips but sized to its text, so its position and its size are
        // checked separately.
        QCOMPARE(a->Label1->pos(), Ui::twipsRect(2760, 360, 0, 0).topLeft());
        QCOMPARE(a->Label1->size(), a->Label1->sizeHint());
        QVERIFY(a->Frame1->title().isEmpty());
        QVERIFY(!a->Image1->pixmap().isNull());
        QCOMPARE(a->Label3->text(), Startup::description());
        // One "\r\n" means the description takes exactly two lines.
        QCOMPARE(a->Label3->text().count(QStringLiteral("\r\n")), 1);
        QCOMPARE(a->Label7->text(), sim().NoticeText + QStringLiteral("\r\n") + sim().VersionText);
        QCOMPARE(sim().NoticeText, Startup::notice());

        const QStringList literature = a->Label4->text().split(QStringLiteral("\r\n"));
        // Six lines: the heading, two lines for one publication, a blank line, then two more
        // lines.
        QCOMPARE(literature.size(), 6);
        QCOMPARE(literature[0], QStringLiteral("Based on the following publications:"));
        QVERIFY(!literature[1].isEmpty() && !literature[2].isEmpty());
        QVERIFY(literature[3].isEmpty());
        QVERIFY(!literature[4].isEmpty() && !literature[5].isEmpty());
        const QStringList maker = a->Label5->text().split(QStringLiteral("\r\n"));
        QCOMPARE(maker.size(), 5);
        QVERIFY(maker[0].startsWith(Startup::maker()));
        QVERIFY(maker[3].isEmpty());
        QVERIFY(!maker[4].isEmpty());

        QString why;
        for (QLabel* l : {a->Label1, a->Label3, a->Label7, a->Label4, a->Label5})
            QVERIFY2(fits(l, &why), qPrintable(why));
        // Label1 is placed inside the frame, so its rectangle is moved by the frame's position
        // before it is checked against the frame's rectangle.
        QVERIFY(a->Frame1->geometry().contains(a->Label1->geometry().translated(a->Frame1->pos())));
        QCOMPARE(a->cmdNewFeat->text(), QStringLiteral("&New Features"));
        QCOMPARE(a->Command1->text(), QStringLiteral("Close"));
        QVERIFY(a->Command1->font().bold());
        a->Command1->click();
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
    });
    QTest::mouseClick(m->cmdAbout, Qt::LeftButton);
    // `seen` shows that the action ran; without it, the checks inside could have been skipped
    // without anyone seeing it.
    QVERIFY(seen);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
    QVERIFY(!Ui::isHourglass());
}

void TestAboutCalcs::newFeatures()
{
    frmMain* m = TestSupport::shownMain();
    struct {
        bool shown = false;
        QString window, caption, text, topic;
        bool hourglass = true;
    } viewer;
    QString topicAfter = QStringLiteral("unset");
    bool aboutStayed = false;
    TestSupport::onNextModal([&](QWidget* w) {
        const auto close = qScopeGuard([w] { w->hide(); });
        auto* a = dynamic_cast<frmAbout*>(w);
        QVERIFY(a);
        const QString before = a->Label7->text();
        // The viewer is modal over the About window, so its action is scheduled from inside the
        // About action, before New Features is clicked.
        TestSupport::onNextModal([&](QWidget* v) {
            const auto closeViewer = qScopeGuard([v] { v->hide(); });
            viewer.shown = true;
            viewer.window = v->objectName();
            viewer.caption = v->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            viewer.text =
                v->findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"))->toPlainText();
            // The help topic is read while the viewer is up; once it closes, topicAfter expects
            // the topic to be empty again.
            viewer.topic = sim().HelpTopic;
            viewer.hourglass = Ui::isHourglass();
            v->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        a->cmdNewFeat->click();
        topicAfter = sim().HelpTopic;
        // Checks that New Features neither reloaded nor changed the About window: it is the same
        // window, still visible, with the same Label7 text.
        aboutStayed = Forms::find<frmAbout>() == a && a->isVisible() && a->Label7->text() == before;
        a->Command1->click();
    });
    QTest::mouseClick(m->cmdAbout, Qt::LeftButton);
    QVERIFY(viewer.shown);
    QCOMPARE(viewer.window, QStringLiteral("frmHelpLarge"));
    QCOMPARE(viewer.caption, QStringLiteral("New Features"));
    QVERIFY2(viewer.text.startsWith(QStringLiteral("New Features in Version 2.00")),
             qPrintable(viewer.text.left(80)));
    QCOMPARE(viewer.topic, QStringLiteral("NEWFEAT"));
    QVERIFY(!viewer.hourglass);
    QCOMPARE(topicAfter, QString());
    QVERIFY(aboutStayed);
    // Both scheduled actions, the outer one and the nested one, have run.
    QVERIFY(TestSupport::modalActionsDone());
}

void TestAboutCalcs::missingFiles()
{
    // The empty folder has neither the About image nor Calcs.rtf.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    Program::setFolder(empty.path());

    auto* a = Forms::get<frmAbout>();
    QVERIFY(a->Image1->pixmap().isNull());
    QCOMPARE(a->Label3->text(), Startup::description());

    auto* c = Forms::get<frmCalcs>();
    const QString shown = c->RichTextBox1->toPlainText();
    // With the file missing, the notes window still loads and shows a message that names the file.
    QVERIFY2(shown.startsWith(QStringLiteral("The calculation notes could not be shown.")),
             qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Calcs.rtf")), qPrintable(shown));
    QCOMPARE(c->Label1->text(), QStringLiteral("Ombrel Model Calculations"));
    QVERIFY(!Ui::isHourglass());
}

void TestAboutCalcs::notesFromMainWindow()
{
    frmMain* m = TestSupport::shownMain();
    // The file is read on its own here, so the window's text can be compared with the text of the
    // file.
    QTextDocument file;
    QVERIFY(Rtf::readFile(notesPath(), &file));
    bool seen = false;
    TestSupport::onNextModal([&](QWidget* w) {
        seen = true;
        const auto close = qScopeGuard([w] { w->hide(); });
        auto* c = dynamic_cast<frmCalcs*>(w);
        QVERIFY(c);
        QVERIFY(!Ui::isHourglass());
        QCOMPARE(c->Label1->text(), QStringLiteral("Ombrel Model Calculations"));
        QCOMPARE(c->Label1->backColour(), Ui::TitleColour);
        QCOMPARE(c->RichTextBox1->toPlainText(), file.toPlainText());
        // The cursor at position 0 means the notes open at their top.
        QCOMPARE(c->RichTextBox1->textCursor().position(), 0);
        QVERIFY(c->RichTextBox1->isReadOnly());
        // The text box keeps the application's base colour for its background.
        QCOMPARE(c->RichTextBox1->palette().color(QPalette::Base),
                 QApplication::palette(c->RichTextBox1).color(QPalette::Base));
        QCOMPARE(c->cmdClose->text(), QStringLiteral("&Close"));
        QCOMPARE(c->cmdPrint->text(), QStringLiteral("&Print"));
        QVERIFY(c->cmdPrint->font().bold());
        c->cmdClose->click();
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmCalcs")));
    });
    QTest::mouseClick(m->cmdCalcs, Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmCalcs")));
}

void TestAboutCalcs::notesReadCleanly()
{
    QTextDocument doc;
    QString error;
    QVERIFY2(Rtf::readFile(notesPath(), &doc, &error), qPrintable(error));
    const QString text = shownText(doc.toPlainText());
    // No control word, group or hex escape shows through as text.
    for (const char* leak : {"\\", "{", "}", "'b3", "'d7", "u8288"})
        QVERIFY2(!text.contains(QLatin1String(leak)), leak);
    QCOMPARE(doc.firstBlock().text(), QStringLiteral("Ombrel Model Calculations"));
    QCOMPARE(doc.firstBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    for (const char* heading :
         {"1. Chemical properties", "2. Fugacity capacities (Z values, mol/m³·Pa)",
          "5. D values (mol/Pa·h)", "6. The steady-state fugacity of the fish",
          "7. The fugacity of the gut contents", "8. Fluxes (mol/h)",
          "9. Concentration factors and fugacity ratios", "10. Residence time and half-time"}) {
        bool found = false;
        // The whole block must equal the heading, so each heading has to be a paragraph of its
        // own.
        for (QTextBlock b = doc.firstBlock(); b.isValid() && !found; b = b.next())
            found = shownText(b.text()) == QString::fromUtf8(heading);
        QVERIFY2(found, heading);
    }
    for (const char* formula : {"FF = (DA × FA + DV × FW) / (DM + DV + DG + DE) (Pa)",
                                "FG = (FF × DGB + DAG × FA) / (DGB + DEG) (Pa)", "BCF = ZF / ZW",
                                "THALF = 0.693 / KT (h)", "µg/day"})
        QVERIFY2(text.contains(QString::fromUtf8(formula)), formula);
}

// The notes mark every step of the model once, as [n] before its quantity, under the name
// that the model and the message of a failed Compute give it, in bold; and no other body
// text is bold.
void TestAboutCalcs::notesNumberEveryStep() {
    QTextDocument doc;
    QVERIFY(Rtf::readFile(notesPath(), &doc));
    const QList<Marked> marked = markedSteps(doc);
    QMap<int, QString> byStep;
    for (const Marked& m : marked) {
        // A step number may be marked only once. A name counts as a model quantity when
        // quantityDescription returns something other than the name itself.
        QVERIFY2(!byStep.contains(m.step), qPrintable(QString::number(m.step)));
        byStep.insert(m.step, m.name);
        QVERIFY2(DeclarsCalcs::quantityDescription(m.name) != m.name, qPrintable(m.name));
    }
    QCOMPARE(byStep.firstKey(), 1);
    QCOMPARE(byStep.lastKey(), 104);
    // First key 1, last key 104 and 104 distinct keys together mean every step from 1 to 104
    // appears exactly once.
    QCOMPARE(byStep.size(), 104);
    // Every quantity that the model works out has its step.
    const QStringList names = byStep.values();
    for (const TestSupport::ModelField& f : TestSupport::modelFields()) {
        const QString name = QString::fromLatin1(f.name);
        // Fields that quantityDescription does not describe are skipped; every field it does
        // describe must be named by some mark.
        if (DeclarsCalcs::quantityDescription(name) != name)
            QVERIFY2(names.contains(name), f.name);
    }

    QMap<QPair<int, int>, QString> namedAt;
    for (const Marked& m : marked)
        namedAt.insert({m.block, m.at}, m.name);
    for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            // Bold fragments larger than 10 pt are headings and are skipped; any other bold text
            // must be a marked name.
            if (c.fontWeight() < QFont::Bold || c.fontPointSize() > 10)
                continue;  // headings are larger than the body text
            const int at = f.position() - b.position();
            // A bold body fragment must start where a marked name starts and hold exactly that
            // name: bold "ZW" at offset 5 of block 40 needs a mark whose name starts there.
            QVERIFY2(namedAt.value({b.blockNumber(), at}) == f.text(), qPrintable(f.text()));
        }
    }
    for (const Marked& m : marked) {
        const QTextBlock b = doc.findBlockByNumber(m.block);
        QTextCursor at(&doc);
        // QTextCursor::charFormat gives the format of the character before the cursor, so one past
        // the start reads the name's first character.
        at.setPosition(b.position() + m.at + 1);
        QVERIFY2(at.charFormat().fontWeight() >= QFont::Bold, qPrintable(m.name));
    }
}

// Each step uses only what the steps before it worked out: a quantity named after a mark,
// up to the next mark, has a smaller step number.
void TestAboutCalcs::stepsComeAfterWhatTheyUse() {
    QTextDocument doc;
    QVERIFY(Rtf::readFile(notesPath(), &doc));
    const QList<Marked> marked = markedSteps(doc);
    QMap<QString, int> firstStep;
    for (const Marked& m : marked) {
        // When a name is marked more than once, its smallest step is kept.
        if (!firstStep.contains(m.name) || m.step < firstStep[m.name])
            firstStep[m.name] = m.step;
    }
    static const QRegularExpression word(QStringLiteral("\\b[A-Z][A-Z0-9]*\\b"));
    QStringList late;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const Marked& m = marked[i];
        const QString block = doc.findBlockByNumber(m.block).text();
        // A mark's span runs from the end of its name to the next mark in the same block, or else
        // to the block's end. In "[13] ZW = 1/H [14] ZA", the span of ZW is " = 1/H ", and H must
        // have a step below 13.
        const qsizetype end = i + 1 < marked.size() && marked[i + 1].block == m.block
                                  ? marked[i + 1].markAt
                                  : block.size();
        const QString uses = block.mid(m.at + m.name.size(), end - m.at - m.name.size());
        for (const QRegularExpressionMatch& w : word.globalMatch(uses)) {
            const QString used = w.captured();
            // The quantity's own name is skipped. Capitalised words that no mark names, such as
            // units, are ignored. A used name whose first step is the same or later is reported as
            // late.
            if (used != m.name && firstStep.contains(used) && firstStep[used] >= m.step)
                late << QStringLiteral("[%1] %2 uses %3").arg(m.step).arg(m.name, used);
        }
    }
    QVERIFY2(late.isEmpty(), qPrintable(late.join(QStringLiteral("; "))));
}

// Inputs that the windows accept and the model cannot use: Compute stops at a step that the
// notes mark with its quantity, and where the notes tell the case, they tell that step.
void TestAboutCalcs::failedStepIsInTheNotes_data() {
    QTest::addColumn<QString>("inputs");  // "NAME=value;..." over the fixture
    QTest::addColumn<QString>("henry");   // the entered constant; empty: derived
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("told");  // what the notes say of the case, if they do
    auto row = [](const char* name, const char* inputs, const char* henry, int step,
                  const char* quantity, const char* told) {
        QTest::newRow(name) << inputs << henry << step << quantity << told;
    };
    // Two rows share this text, because the notes tell both cases in one sentence.
    const char* food =
        "a food/water fugacity ratio or a food lipid fraction of zero at step 46 (KAG)";
    row("food/water fugacity ratio 0", "FAW=0", "", 46, "KAG", food);
    row("food lipids 0", "LA=0", "", 46, "KAG", food);
    row("fish lipids 0", "LF=0", "", 48, "KEG", "a fish lipid fraction of zero at step 48 (KEG)");
    row("feeding rate 0", "FR=0", "", 51, "FG", "a feeding rate of zero at step 51 (FG)");
    row("digestion factor 0", "DF=0", "", 43, "DEG", "a digestion factor of zero at step 43 (DEG)");
    row("absorption efficiency exactly 1", "GAO=1;GAW=1e-20", "", 45, "DGB",
        "a gut absorption efficiency of exactly 1 at step 45 (DGB)");
    row("Henry's constant 0", "", "0", 13, "ZW", "(ZW, step 13 of the model)");
    row("Henry's constant not a number", "", "-", 1, "H", "");
    row("molar mass 0, derived", "MW=0", "", 2, "WSM", "");
    row("molar mass 0, entered", "MW=0", "557", 11, "CWT", "");
    row("log Kow beyond single", "LKOW=40", "", 6, "KOW", "");
    row("particle density 0", "DENP=0", "", 12, "VFP", "");
    row("water fugacity beyond single", "CWTGM=3e38", "", 20, "FWU", "");
}

void TestAboutCalcs::failedStepIsInTheNotes() {
    QFETCH(QString, inputs);
    QFETCH(QString, henry);
    QFETCH(int, step);
    QFETCH(QString, quantity);
    QFETCH(QString, told);
    SimulationState s;
    TestSupport::setFixtureInputs(s);
    // Assignments are split on ';', so "GAO=1;GAW=1e-20" sets two fields; a name that no field has
    // is ignored.
    for (const QString& assignment : inputs.split(u';', Qt::SkipEmptyParts)) {
        const QStringList nv = assignment.split(u'=');
        for (const TestSupport::ModelField& f : TestSupport::modelFields()) {
            if (nv[0] == QLatin1String(f.name))
                s.*(f.member) = nv[1].toFloat();
        }
    }
    const DeclarsCalcs::CalcResult r = compute(s, henry);
    // The compute must fail at the expected step, naming the expected quantity.
    QVERIFY(!r.ok);
    QCOMPARE(r.step, step);
    QCOMPARE(r.quantity, quantity);

    QTextDocument doc;
    QVERIFY(Rtf::readFile(notesPath(), &doc));
    bool marked = false;
    for (const Marked& m : markedSteps(doc))
        marked = marked || (m.step == step && m.name == quantity);
    QVERIFY2(marked, qPrintable(QStringLiteral("[%1] %2").arg(step).arg(quantity)));
    if (!told.isEmpty())
        QVERIFY2(shownText(doc.toPlainText()).simplified().contains(told), qPrintable(told));
}

void TestAboutCalcs::printNotes_data()
{
    QTest::addColumn<QString>("selectFrom");  // empty: no selection
    QTest::addColumn<QString>("selectTo");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("notPrinted");
    QTest::newRow("nothing selected: the whole text")
        << QString() << QString()
        << QStringList{"Ombrel Model Calculations", "1. Chemical properties",
                       "10. Residence time and half-time"}
        << QStringList{};
    // The selection runs from the heading of section 7 up to "8. Fluxes", and the notPrinted texts
    // come from the other sections.
    QTest::newRow("a section selected: that section")
        << "7. The fugacity of the gut contents"
        << "8. Fluxes" << QStringList{"7. The fugacity of the gut contents", "In balance:"}
        << QStringList{"Ombrel Model Calculations", "1. Chemical properties", "Residence time"};
}

void TestAboutCalcs::printNotes()
{
    QFETCH(QString, selectFrom);
    QFETCH(QString, selectTo);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, notPrinted);
    PdfPrinter pdf;
    QVERIFY(pdf.dir.isValid());
    pdf.install();
    frmCalcs* c = shownCalcs();
    if (!selectFrom.isEmpty()) {
        QTextDocument* doc = c->RichTextBox1->document();
        const QTextCursor from = doc->find(selectFrom);
        const QTextCursor to = doc->find(selectTo);
        QVERIFY(!from.isNull() && !to.isNull());
        QTextCursor sel(doc);
        // The anchor goes to the start of the first match and the position to the start of the
        // second, so the heading of section 8 falls outside the selection.
        sel.setPosition(from.selectionStart());
        sel.setPosition(to.selectionStart(), QTextCursor::KeepAnchor);
        c->RichTextBox1->setTextCursor(sel);
    }

    // Printing twice: the window stays and prints again the same way.
    for (int round = 1; round <= 2; ++round) {
        QTest::mouseClick(c->cmdPrint, Qt::LeftButton);
        // Each click writes one file, so after round n there are n files.
        QCOMPARE(pdf.files.size(), round);
        QVERIFY(TestSupport::messages().isEmpty());
        QVERIFY(!Ui::isHourglass());
        QVERIFY(Forms::find<frmCalcs>() == c && c->isVisible());
        // Printing leaves the selection as it was; with none, none appears.
        QCOMPARE(c->RichTextBox1->textCursor().hasSelection(), !selectFrom.isEmpty());
    }
    QCOMPARE(pdf.names[0], QStringLiteral("Ombrel Model Calculations"));
    for (const QString& file : pdf.files) {
        // Anything of 1000 bytes or less fails, so a PDF with next to nothing written in it is not
        // accepted.
        QVERIFY(QFile(file).size() > 1000);
        const QString text = pdfText(file);
        if (text.isNull())
            continue;  // no pdftotext here: the files were written, their text goes unread
        QString flat = text.simplified();
        for (const QString& p : printed)
            QVERIFY2(flat.contains(p), qPrintable(p));
        for (const QString& p : notPrinted)
            QVERIFY2(!flat.contains(p), qPrintable(p));
    }
    // The whole notes take more than one page, the section fits on one.
    const QString text = pdfText(pdf.files[0]);
    if (!text.isNull())
        QCOMPARE(text.count(QLatin1Char('\f')) > 1, selectFrom.isEmpty());
}

void TestAboutCalcs::printWithoutPrinter()
{
    // The test support's printer handler reports that the system has no printer.
    frmCalcs* c = shownCalcs();
    // No PdfPrinter is installed here, so the handler set up by freshProgram takes the job.
    QTest::mouseClick(c->cmdPrint, Qt::LeftButton);
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages().first().style, 48);
    QVERIFY(TestSupport::messages().first().text.contains(QStringLiteral("no printer")));
    QVERIFY(!Ui::isHourglass());
    // Failing to print leaves the notes window loaded and visible.
    QVERIFY(Forms::find<frmCalcs>() == c && c->isVisible());
}

// QTEST_MAIN creates the application and runs each private slot as a test, with init before it and
// cleanup after it.
QTEST_MAIN(TestAboutCalcs)
#include "tst_about_calcs.moc"
