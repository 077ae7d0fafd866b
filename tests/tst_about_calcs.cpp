// The About window and the calculation notes: their texts and places, New Features, missing
// files, and printing the notes whole or in part.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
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

QString notesPath() { return Program::folder() + QStringLiteral("/HelpFile/Calcs.rtf"); }

// Whether every line of the label's text fits its width, and all the lines its height.
bool fits(const QLabel* label, QString* why)
{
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
    if ((int(lines.size()) - 1) * fm.lineSpacing() + fm.height() > label->height()) {
        *why = QStringLiteral("%1: %2 lines in %3 px")
                   .arg(label->objectName())
                   .arg(lines.size())
                   .arg(label->height());
        return false;
    }
    return true;
}

bool captionFits(const QPushButton* b)
{
    QString caption = b->text();
    caption.remove(QLatin1Char('&'));
    return QFontMetrics(b->font()).horizontalAdvance(caption) + 8 <= b->width();
}

// Prints to PDF files in a folder of its own, one file per job, recording the document names.
struct PdfPrinter {
    QTemporaryDir dir;
    QStringList files, names;

    void install()
    {
        Printing::setHandler([this](const QString& name, const Printing::Job& job) {
            const QString file = dir.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setDocName(name);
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
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The notes window shown modeless, so that a test can act on it directly.
frmCalcs* shownCalcs()
{
    auto* c = Forms::get<frmCalcs>();
    c->show();
    return c;
}

}  // namespace

class TestAboutCalcs : public QObject {
    Q_OBJECT

private slots:
    void init() { TestSupport::freshProgram(); }
    void cleanup();

    void layout_data();
    void layout();
    void aboutFromMainWindow();
    void newFeatures();
    void missingFiles();
    void notesFromMainWindow();
    void notesReadCleanly();
    void printNotes_data();
    void printNotes();
    void printWithoutPrinter();
};

void TestAboutCalcs::cleanup()
{
    Program::setFolder(QString());
    TestSupport::freshProgram();
}

void TestAboutCalcs::layout_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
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
    QWidget* c = control == form ? w : w->findChild<QWidget*>(control);
    QVERIFY(c);
    const QRect want = Ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    if (c == w)
        QCOMPARE(c->size(), want.size());
    else
        QCOMPARE(c->geometry(), want);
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
    TestSupport::flushDeletes();
    QCOMPARE(sim().VersionText, QStringLiteral("Version 2.00"));
    frmMain* m = TestSupport::shownMain();

    bool seen = false;
    TestSupport::onNextModal([&](QWidget* w) {
        seen = true;
        // Closed whatever the checks find, so that a failure cannot leave the test waiting.
        const auto close = qScopeGuard([w] { w->hide(); });
        auto* a = dynamic_cast<frmAbout*>(w);
        QVERIFY(a);
        QVERIFY(!Ui::isHourglass());
        QCOMPARE(a->Label1->text(), QStringLiteral("Ombrel"));
        QCOMPARE(a->Label1->pos(), Ui::twipsRect(2760, 360, 0, 0).topLeft());
        QCOMPARE(a->Label1->size(), a->Label1->sizeHint());
        QVERIFY(a->Frame1->title().isEmpty());
        QVERIFY(!a->Image1->pixmap().isNull());
        QCOMPARE(a->Label3->text(), Startup::description());
        QCOMPARE(a->Label3->text().count(QStringLiteral("\r\n")), 1);
        QCOMPARE(a->Label7->text(), sim().NoticeText + QStringLiteral("\r\n") + sim().VersionText);
        QCOMPARE(sim().NoticeText, Startup::notice());

        const QStringList literature = a->Label4->text().split(QStringLiteral("\r\n"));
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
        QVERIFY(a->Frame1->geometry().contains(a->Label1->geometry().translated(a->Frame1->pos())));
        QCOMPARE(a->cmdNewFeat->text(), QStringLiteral("&New Features"));
        QCOMPARE(a->Command1->text(), QStringLiteral("Close"));
        QVERIFY(a->Command1->font().bold());
        a->Command1->click();
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
    });
    QTest::mouseClick(m->cmdAbout, Qt::LeftButton);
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
        TestSupport::onNextModal([&](QWidget* v) {
            const auto closeViewer = qScopeGuard([v] { v->hide(); });
            viewer.shown = true;
            viewer.window = v->objectName();
            viewer.caption = v->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            viewer.text =
                v->findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"))->toPlainText();
            viewer.topic = sim().HelpTopic;
            viewer.hourglass = Ui::isHourglass();
            v->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        a->cmdNewFeat->click();
        topicAfter = sim().HelpTopic;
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
    QVERIFY(TestSupport::modalActionsDone());
}

void TestAboutCalcs::missingFiles()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    Program::setFolder(empty.path());

    auto* a = Forms::get<frmAbout>();
    QVERIFY(a->Image1->pixmap().isNull());
    QCOMPARE(a->Label3->text(), Startup::description());

    auto* c = Forms::get<frmCalcs>();
    const QString shown = c->RichTextBox1->toPlainText();
    QVERIFY2(shown.startsWith(QStringLiteral("The calculation notes could not be shown.")),
             qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Calcs.rtf")), qPrintable(shown));
    QCOMPARE(c->Label1->text(), QStringLiteral("Ombrel Model Calculations"));
    QVERIFY(!Ui::isHourglass());
}

void TestAboutCalcs::notesFromMainWindow()
{
    frmMain* m = TestSupport::shownMain();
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
        QCOMPARE(c->RichTextBox1->textCursor().position(), 0);
        QVERIFY(c->RichTextBox1->isReadOnly());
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
    const QString text = doc.toPlainText();
    // No control word, group or hex escape shows through as text.
    for (const char* leak : {"\\", "{", "}", "'b3", "'d7"})
        QVERIFY2(!text.contains(QLatin1String(leak)), leak);
    QCOMPARE(doc.firstBlock().text(), QStringLiteral("Ombrel Model Calculations"));
    QCOMPARE(doc.firstBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    for (const char* heading :
         {"1. Chemical properties", "2. Fugacity capacities (Z values, mol/m³·Pa)",
          "5. D values (mol/Pa·h)", "6. The steady-state fugacity of the fish",
          "7. The fugacity of the gut contents", "8. Fluxes (mol/h)",
          "9. Concentration factors and fugacity ratios", "10. Residence time and half-time"}) {
        bool found = false;
        for (QTextBlock b = doc.firstBlock(); b.isValid() && !found; b = b.next())
            found = b.text() == QString::fromUtf8(heading);
        QVERIFY2(found, heading);
    }
    for (const char* formula : {"FF = (DA × FA + DV × FW) / (DM + DV + DG + DE) (Pa)",
                                "FG = (FF × DGB + DAG × FA) / (DGB + DEG) (Pa)", "BCF = ZF / ZW",
                                "THALF = 0.693 / KT (h)", "µg/day"})
        QVERIFY2(text.contains(QString::fromUtf8(formula)), formula);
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
    QTest::newRow("a section selected: that section")
        << "7. The fugacity of the gut contents"
        << "8. Fluxes (mol/h)" << QStringList{"7. The fugacity of the gut contents", "In balance:"}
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
        sel.setPosition(from.selectionStart());
        sel.setPosition(to.selectionStart(), QTextCursor::KeepAnchor);
        c->RichTextBox1->setTextCursor(sel);
    }

    // Printing twice: the window stays and prints again the same way.
    for (int round = 1; round <= 2; ++round) {
        QTest::mouseClick(c->cmdPrint, Qt::LeftButton);
        QCOMPARE(pdf.files.size(), round);
        QVERIFY(TestSupport::messages().isEmpty());
        QVERIFY(!Ui::isHourglass());
        QVERIFY(Forms::find<frmCalcs>() == c && c->isVisible());
        QCOMPARE(c->RichTextBox1->textCursor().hasSelection(), !selectFrom.isEmpty());
    }
    QCOMPARE(pdf.names[0], QStringLiteral("Ombrel Model Calculations"));
    for (const QString& file : pdf.files) {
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
    QTest::mouseClick(c->cmdPrint, Qt::LeftButton);
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages().first().style, 48);
    QVERIFY(TestSupport::messages().first().text.contains(QStringLiteral("no printer")));
    QVERIFY(!Ui::isHourglass());
    QVERIFY(Forms::find<frmCalcs>() == c && c->isVisible());
}

QTEST_MAIN(TestAboutCalcs)
#include "tst_about_calcs.moc"
