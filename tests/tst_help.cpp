// The help topics and the two help viewers, opened as the Help buttons open them; what the
// help files say of the windows, kept true.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <limits>

#include "core/declarscalcs.h"
#include "core/frmhelplarge.h"
#include "core/frmhelpsmall.h"
#include "core/helppage.h"
#include "core/helptopics.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/rtfreader.h"
#include "platform/ui.h"
#include "tests/support/testsupport.h"

namespace {

// Stands in for a window that offers help: a form of the caller's name with its title label.
class FakeCaller : public Form {
public:
    // The form gets the caller's window name, and the strip is built on it with the label as the
    // second argument. stripOf later finds the strip by that same (window, label) pair through
    // Forms::control.
    FakeCaller(const QByteArray& name, const QString& label)
        : Form(name.constData(), 3000, 2000), strip(new TitleStrip(this, label))
    {
    }
    // Kept so that a test can colour and check the caller's strip directly, without looking it up
    // by name.
    TitleStrip* strip;
};

// Every window whose title label a viewer sets back, as (window, label).
const char* const callers[][2] = {
    {"frmChemProp", "Label1"},     {"frmFishProp", "Label1"},   {"frmNewChem", "Label1"},
    {"frmNewFish", "Label1"},      {"frmPrint", "Label1"},      {"frmDBMessage", "Label1"},
    {"frmEnvDBMessage", "Label1"}, {"frmDatabaseOp", "Label3"}, {"frmDbOpEnv", "Label23"},
    {"frmChemParm", "Label1"},     {"frmResults", "Label1"},    {"frmSimID", "lblUseID"},
    {"frmFishParm", "Label1"},     {"frmConc", "Label1"},
};

// Loads every caller with its title strip grey, as it would be under an open viewer.
QList<TitleStrip*> loadGreyCallers()
{
    // Each strip is returned so that a test can check every caller afterwards, not only the one
    // that asked for help.
    QList<TitleStrip*> strips;
    for (const auto& c : callers) {
        // The forms are left loaded when this returns. The test's cleanup runs Forms::unloadAll
        // after every test.
        auto* w = new FakeCaller(c[0], QString::fromLatin1(c[1]));
        // Grey is how a title strip stands while a viewer is open over its window. Starting every
        // strip grey shows which one the viewer sets back when it closes.
        w->strip->setBackColour(Ui::TitleGrey);
        strips << w->strip;
    }
    return strips;
}

// dynamic_cast turns a null result, or a control that is not a TitleStrip, into a null pointer.
// The test then treats that as a topic with no caller.
TitleStrip* stripOf(const QString& form, const QString& label)
{
    return dynamic_cast<TitleStrip*>(Forms::control<QWidget>(form, label));
}

// What a test saw while the viewer was up.
struct Seen {
    // This is set only inside the modal hook. Checking it first proves that a viewer really opened
    // before the other fields are trusted.
    bool shown = false;
    QString window, caption, text;
    bool readOnly = false;
    bool atTop = false;
    // This starts true, so a hook that never read the hourglass makes a later !seen.hourglass
    // check fail rather than pass.
    bool hourglass = true;
    QString topic;
    // This reads the caller's strip while the viewer is up. It is false when no strip was given or
    // when the strip has gone.
    bool callerGrey = false;
};

// Records the next modal viewer and clicks its Close button.
void closeNextViewer(Seen* seen, TitleStrip* callerStrip = nullptr)
{
    // A QPointer reads as null if the strip is deleted before the hook runs, so the lambda never
    // follows a dangling pointer.
    QPointer<TitleStrip> strip(callerStrip);
    // The hook runs when the next modal window appears. All reads happen there, while the viewer
    // still shows its page, before Close takes it away.
    TestSupport::onNextModal([seen, strip](QWidget* w) {
        seen->shown = true;
        seen->window = w->objectName();
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("Label1")))
            seen->caption = label->text();
        if (auto* box = w->findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"))) {
            seen->text = box->toPlainText();
            seen->readOnly = box->isReadOnly();
            // Both the cursor and the scroll bar must be at zero. A page that opened with its
            // cursor at the start but scrolled down, or the reverse, counts as not at the top.
            seen->atTop = box->textCursor().position() == 0 &&
                          box->verticalScrollBar()->value() == 0;
        }
        seen->hourglass = Ui::isHourglass();
        // The topic is read while the viewer is open. Tests compare it with the code that opened
        // the viewer, and then check that it is empty once the viewer has closed.
        seen->topic = sim().HelpTopic;
        seen->callerGrey = strip && strip->isGrey();
        // The two viewers name their Close buttons differently: Command1 in frmHelpSmall, cmdClose
        // in frmHelpLarge, as viewerLayout_data also lists.
        const char* button = w->objectName() == QLatin1String("frmHelpSmall") ? "Command1"
                                                                                : "cmdClose";
        // If no Close button is found, the window is hidden instead so that it does not stay up.
        // The test's checks on what was seen still decide the result.
        if (auto* close = w->findChild<QPushButton*>(QString::fromLatin1(button)))
            close->click();
        else
            w->hide();
    });
}

// This builds the same path that the table test expects Help::filePath to return for a topic's
// file.
QString helpPath(const QString& file) {
    return Program::folder() + QStringLiteral("/HelpFile/") + file;
}

// Joins a slash to the word after it in the help files; it shows as nothing.
constexpr char16_t WordJoiner = 0x2060;

// The body text of the help files is 10 points; the headings are larger.
constexpr double BodyPoints = 10;

// The bold runs of a page's body text: the names it gives of buttons, fields and windows.
QStringList boldNames(const QTextDocument& doc) {
    QStringList names;
    // A run never crosses a block. end() runs at each block's close, so a bold name at the end of
    // one paragraph and another at the start of the next stay two names.
    for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next()) {
        QString run;
        // This closes the current run. It adds the run, trimmed, only when something other than
        // blanks is left, then starts a new one.
        auto end = [&] {
            if (!run.trimmed().isEmpty())
                names << run.trimmed();
            run.clear();
        };
        // Each fragment carries one character format. Neighbouring bold fragments that differ only
        // in some other property join into a single name.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Bold at 10 points or less counts as body text, so a 12-point bold heading is
            // skipped. A fragment with no point size set reads 0 from fontPointSize and also
            // counts.
            if (f.fontWeight() >= QFont::Bold && f.fontPointSize() <= BodyPoints)
                run += it.fragment().text();
            else
                end();
        }
        end();
    }
    return names;
}

// A caption as a button, frame or tab shows it: "&" marks the access key, "&&" is one "&".
QString withoutMnemonic(const QString& text) {
    // For example, "&Save && Exit" becomes "Save & Exit": the first "&" is dropped before "S", and
    // "&&" gives one "&". A lone "&" at the end is dropped.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&')
            out += text[i];
        else if (i + 1 < text.size() && text[i + 1] == u'&')
            out += text[++i];
    }
    return out;
}

// A caption or a named phrase compared by its characters alone: blanks and line breaks fall
// where the layout puts them, and a caption's pointer to what follows it ("Compute  -->",
// "Chemical:") is no part of the name.
QString captionKey(const QString& text) {
    QString key;
    // Every blank and every word joiner is dropped. "Concentration Factors",
    // "Concentration\nFactors" and the grid join " Concentration Factors" all give the same key.
    for (const QChar c : text) {
        if (!c.isSpace() && c != QChar(WordJoiner))
            key += c;
    }
    // "-->" is tried before ":", and each is chopped at most once. "Compute  -->" gives "Compute",
    // and "Chemical:" gives "Chemical".
    for (const QLatin1String tail : {QLatin1String("-->"), QLatin1String(":")}) {
        if (key.endsWith(tail))
            key.chop(tail.size());
    }
    return key;
}

// Every caption that a window shows: buttons, labels (its title strip among them), frames,
// tabs, and the headings of its grids, alone and with their neighbours in a row
// ("Concentration" "Factors").
QStringList captionsOf(const QWidget* window) {
    QStringList out;
    // QAbstractButton covers push buttons, radio buttons and check boxes alike. Their texts lose
    // their access-key markers before they are stored.
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        out << withoutMnemonic(b->text());
    for (const QLabel* l : window->findChildren<QLabel*>())
        out << l->text();
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        out << withoutMnemonic(g->title());
    for (const QTabWidget* t : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < t->count(); ++i)
            out << withoutMnemonic(t->tabText(i));
    }
    // For each grid row, every starting column adds the growing join of non-blank cells to its
    // right. A row "Concentration", "Factors", "" yields " Concentration", " Concentration
    // Factors" and " Factors".
    for (const FlexGrid* g : window->findChildren<FlexGrid*>()) {
        for (int r = 0; r < g->rows(); ++r) {
            for (int from = 0; from < g->cols(); ++from) {
                QString joined;
                // The join stops at the first blank cell, so words separated by an empty cell
                // never join. The leading space each join carries is dropped later by captionKey.
                for (int c = from; c < g->cols() && !g->textMatrix(r, c).trimmed().isEmpty(); ++c) {
                    joined += QLatin1Char(' ') + g->textMatrix(r, c);
                    out << joined;
                }
            }
        }
    }
    return out;
}

// The property window that a chemical or environment window works on, for each such window.
QString propertyWindowOf(const QString& form) {
    // Chemical windows work on frmChemProp, and environment windows work on frmFishProp.
    if (form == QLatin1String("frmNewChem") || form == QLatin1String("frmDBMessage") ||
        form == QLatin1String("frmDatabaseOp"))
        return QStringLiteral("frmChemProp");
    if (form == QLatin1String("frmNewFish") || form == QLatin1String("frmEnvDBMessage") ||
        form == QLatin1String("frmDbOpEnv"))
        return QStringLiteral("frmFishProp");
    // Any other window has no owner here, so captionsIn loads nothing before it.
    return QString();
}

// The captions of a window loaded as the program loads it: "form", "form:MODE" with the
// database mode it opens in, "form:MODE:derived" with the Henry's law constant derived in
// Chemical Properties.
QStringList captionsIn(const QString& state) {
    // "frmDatabaseOp:ADD:derived" splits into the form, the mode and the derived flag. A plain
    // "frmMain" gives one part, so neither the mode nor the flag is applied.
    const QStringList parts = state.split(u':');
    const QString form = parts[0];
    // Each state is read after a fresh program, so the mode and the radio click made for one state
    // are not carried into the next.
    TestSupport::freshProgram();
    const QString owner = propertyWindowOf(form);
    if (!owner.isEmpty()) {
        // The property window is fetched before the form itself. The derived choice is then made
        // in it before the dependent window is fetched.
        const QWidget* w = Forms::get(owner);
        // The derived choice is a click on the OptKaw(1) radio button. It is made only when the
        // owner window and the button were found and the state ends in "derived".
        auto* derived = w ? w->findChild<QRadioButton*>(QStringLiteral("OptKaw(1)")) : nullptr;
        if (derived && parts.size() > 2 && parts[2] == QLatin1String("derived"))
            derived->click();
    }
    // The database mode is put in place before the window is fetched.
    if (parts.size() > 1)
        sim().DbMode = parts[1];
    const QWidget* w = Forms::get(form);
    // A window that does not load gives an empty list. boldNamesAreCaptions reports that by the
    // state's name.
    return w ? captionsOf(w) : QStringList();
}

}  // namespace

// Qt Test runs each private slot as one test, with init before it and cleanup after it. Each
// *_data slot supplies the rows for the slot of the same name.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void table_data();
    void table();
    void openThroughHelper_data();
    void openThroughHelper();
    void codeNotOfTheViewer_data();
    void codeNotOfTheViewer();
    void unknownCodeThroughHelper();
    void unreadableFile_data();
    void unreadableFile();
    void textIsReadOnly();
    void viewerLayout_data();
    void viewerLayout();
    void mainWindowHelp();
    void viewerShowsItsSource_data();
    void viewerShowsItsSource();
    void boldNamesAreCaptions_data();
    void boldNamesAreCaptions();
    void slashKeepsItsWords_data();
    void slashKeepsItsWords();
    void numberExamples_data();
    void numberExamples();
    void keysTheHelpNames_data();
    void keysTheHelpNames();
};

void TestHelp::init() { TestSupport::freshProgram(); }

void TestHelp::cleanup()
{
    // The folder is cleared because unreadableFile points the program at a temporary directory. No
    // later test may look for help files there.
    Program::setFolder(QString());
    // Every loaded form is unloaded, the fake callers and any viewer left open among them, before
    // the deferred deletions are flushed.
    Forms::unloadAll();
    TestSupport::flushDeletes();
}

void TestHelp::table_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("label");
    auto row = [](const char* code, const char* viewer, const char* caption, const char* file,
                  const char* form, const char* label) {
        // The code doubles as the row name, so a failure names the topic.
        QTest::newRow(code) << code << viewer << caption << file << form << label;
    };
    const char* L = "frmHelpLarge";
    const char* S = "frmHelpSmall";
    // MAIN, NEWFEAT and DIAG have no title form or label, so opening them restores no caller's
    // strip.
    row("MAIN", L, "Help  -  General Program Information", "General.rtf", "", "");
    row("CHEMPROP", L, "Help  -  Chemical Properties", "ChemProp.rtf", "frmChemProp", "Label1");
    // Captions are compared exactly. The single-spaced " - " of ENVPROP, NEWENV and CONCENTRATION
    // must stay apart from the double-spaced "  -  " of the rest.
    row("ENVPROP", L, "Help - Fish Properties", "EnvProp.rtf", "frmFishProp", "Label1");
    row("NEWCHEM", L, "Help  -  New Chemical", "NewChem.rtf", "frmNewChem", "Label1");
    row("NEWENV", L, "Help - New Fish", "NewEnv.rtf", "frmNewFish", "Label1");
    row("PRINT", L, "Help  -  Print Simulation", "Print.rtf", "frmPrint", "Label1");
    row("DBMessS", L, "Help  -  Database Message (Save)", "DBMessS.rtf", "frmDBMessage",
        "Label1");
    row("DBMessD", L, "Help  -  Database Message (Delete)", "DBMessD.rtf", "frmDBMessage",
        "Label1");
    row("ENVDBMessS", L, "Help  -  Database Message (Save)", "EnvDBMessS.rtf", "frmEnvDBMessage",
        "Label1");
    row("ENVDBMessD", L, "Help  -  Database Message (Delete)", "EnvDBMessD.rtf",
        "frmEnvDBMessage", "Label1");
    row("DB_OP", L, "Help  -  Database Addition/Change/Deletion", "DBOps.rtf", "frmDatabaseOp",
        "Label3");
    row("ENVDB_OP", L, "Help  -  Database Addition/Change/Deletion", "EnvDBOps.rtf", "frmDbOpEnv",
        "Label23");
    row("CHEMPARA", L, "Help  -  Chemical Parameters", "ChemPara.rtf", "frmChemParm", "Label1");
    row("RESULTS", L, "Help  -  Results", "Results.rtf", "frmResults", "Label1");
    row("NEWFEAT", L, "New Features", "NewFeatures.rtf", "", "");
    row("USERID", S, "Help  -  Simulation ID", "SimID.rtf", "frmSimID", "lblUseID");
    row("ENVPARA", S, "Help  -  Environment Parameters", "EnvPara.rtf", "frmFishParm", "Label1");
    row("CONCENTRATION", S, "Help - Concentrations", "Conc.rtf", "frmConc", "Label1");
    row("DIAG", S, "Help  -  Diagram", "Diag.rtf", "", "");
}

void TestHelp::table()
{
    QFETCH(QString, code);
    QFETCH(QString, viewer);
    QFETCH(QString, caption);
    QFETCH(QString, file);
    QFETCH(QString, form);
    QFETCH(QString, label);
    // The viewer the row names decides which table is searched. The other viewer is used to show
    // that the code is absent from it.
    const Help::Viewer own =
        viewer == QLatin1String("frmHelpSmall") ? Help::Viewer::Small : Help::Viewer::Large;
    const Help::Viewer other =
        own == Help::Viewer::Small ? Help::Viewer::Large : Help::Viewer::Small;
    // Help::find takes the viewer and the code together, so the same code is looked up separately
    // for each viewer.
    const Help::Topic* t = Help::find(own, code);
    QVERIFY(t);
    QCOMPARE(Help::viewerName(t->viewer), viewer);
    QCOMPARE(QString::fromLatin1(t->caption), caption);
    QCOMPARE(QString::fromLatin1(t->file), file);
    QCOMPARE(QString::fromLatin1(t->titleForm), form);
    QCOMPARE(QString::fromLatin1(t->titleLabel), label);
    QCOMPARE(Help::filePath(*t), Program::folder() + QStringLiteral("/HelpFile/") + file);
    // The file must exist on disk in the program's HelpFile folder, not merely be named in the
    // table.
    QVERIFY2(QFileInfo(Help::filePath(*t)).isFile(), qPrintable(Help::filePath(*t)));
    // Each code belongs to one viewer only. Looking it up in the other viewer gives null.
    QVERIFY(!Help::find(other, code));
    // Codes are compared exactly, letter case included.
    QVERIFY(!Help::find(own, code.toLower()));
    // A trailing blank is not trimmed: "MAIN " is a different code from "MAIN".
    QVERIFY(!Help::find(own, code + QLatin1Char(' ')));
}

void TestHelp::openThroughHelper_data() { table_data(); }

void TestHelp::openThroughHelper()
{
    QFETCH(QString, code);
    QFETCH(QString, viewer);
    QFETCH(QString, caption);
    QFETCH(QString, form);
    QFETCH(QString, label);
    const QList<TitleStrip*> strips = loadGreyCallers();
    TitleStrip* caller = form.isEmpty() ? nullptr : stripOf(form, label);
    // The caller's strip is set back to the title colour before opening. The viewer then has to
    // grey it itself, which seen.callerGrey shows.
    if (caller)
        caller->setBackColour(Ui::TitleColour);

    Seen seen;
    closeNextViewer(&seen, caller);
    // Help::open is given the caller's strip. For topics without a title form that strip is null.
    Help::open(code, caller);

    QVERIFY(seen.shown);
    QCOMPARE(seen.window, viewer);
    QCOMPARE(seen.caption, caption);
    QVERIFY(!seen.text.trimmed().isEmpty());
    QVERIFY(seen.readOnly);
    QVERIFY(seen.atTop);
    QVERIFY(!seen.hourglass);
    QCOMPARE(seen.topic, code);
    // The caller is grey while the viewer is up exactly when there is a caller. With a null strip
    // the hook reads false.
    QCOMPARE(seen.callerGrey, caller != nullptr);

    // After Close, the topic is cleared, the viewer is unloaded and the hourglass is gone.
    QCOMPARE(sim().HelpTopic, QString());
    QVERIFY(!Forms::isLoaded(viewer));
    QVERIFY(!Ui::isHourglass());
    // Only the caller's own strip gets its colour back; topics without a title label
    // touch none.
    for (TitleStrip* s : strips) {
        const QString name = s->window()->objectName() + QLatin1Char('.') + s->objectName();
        if (s == caller)
            QVERIFY2(s->backColour() == Ui::TitleColour, qPrintable(name));
        else
            QVERIFY2(s->isGrey(), qPrintable(name));
    }
}

// Each row pairs a viewer with a code it does not own. Codes of the other viewer, a lower-case
// code, an unknown code and an empty code are all refused the same way.
void TestHelp::codeNotOfTheViewer_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("code");
    QTest::newRow("small viewer, large topic") << "frmHelpSmall" << "CHEMPROP";
    QTest::newRow("small viewer, MAIN") << "frmHelpSmall" << "MAIN";
    QTest::newRow("large viewer, small topic") << "frmHelpLarge" << "USERID";
    QTest::newRow("large viewer, CONCENTRATION") << "frmHelpLarge" << "CONCENTRATION";
    QTest::newRow("large viewer, lower case") << "frmHelpLarge" << "chemprop";
    QTest::newRow("large viewer, unknown") << "frmHelpLarge" << "NOSUCH";
    QTest::newRow("small viewer, empty") << "frmHelpSmall" << "";
    QTest::newRow("large viewer, empty") << "frmHelpLarge" << "";
}

void TestHelp::codeNotOfTheViewer()
{
    QFETCH(QString, viewer);
    QFETCH(QString, code);
    const QList<TitleStrip*> strips = loadGreyCallers();
    // The topic is set directly and the viewer is shown without Help::open, so the viewer's own
    // check of the code is what is tested.
    sim().HelpTopic = code;
    Seen seen;
    closeNextViewer(&seen);
    Forms::showModal(viewer);

    QVERIFY(seen.shown);
    QCOMPARE(seen.window, viewer);
    // Without a topic of its own the viewer shows an empty caption and an empty page. It still
    // clears the topic and closes.
    QCOMPARE(seen.caption, QString());
    QCOMPARE(seen.text, QString());
    QCOMPARE(sim().HelpTopic, QString());
    QVERIFY(!Forms::isLoaded(viewer));
    for (TitleStrip* s : strips)
        QVERIFY2(s->isGrey(), qPrintable(s->window()->objectName()));
}

void TestHelp::unknownCodeThroughHelper()
{
    auto* caller = new FakeCaller("frmChemProp", QStringLiteral("Label1"));
    Seen seen;
    closeNextViewer(&seen, caller->strip);
    // An unknown code still opens a viewer, the large one. The caller's strip is greyed while it
    // shows.
    Help::open(QStringLiteral("NOSUCH"), caller->strip);
    QVERIFY(seen.shown);
    QCOMPARE(seen.window, QStringLiteral("frmHelpLarge"));
    QCOMPARE(seen.caption, QString());
    QCOMPARE(seen.text, QString());
    QVERIFY(seen.callerGrey);
    QCOMPARE(sim().HelpTopic, QString());
    // No topic, no label to set back: the strip stays as the Help button left it.
    QVERIFY(caller->strip->isGrey());
}

void TestHelp::unreadableFile_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("asFolder");
    QTest::newRow("large viewer, missing file") << "CHEMPROP" << "ChemProp.rtf" << false;
    QTest::newRow("small viewer, missing file") << "USERID" << "SimID.rtf" << false;
    QTest::newRow("large viewer, a folder in its place") << "RESULTS" << "Results.rtf" << true;
}

void TestHelp::unreadableFile()
{
    QFETCH(QString, code);
    QFETCH(QString, file);
    QFETCH(bool, asFolder);
    // The temporary directory is removed when it goes out of scope at the end of the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // In the missing-file rows the HelpFile folder does not exist at all. In the folder row a
    // directory sits at the file's path, so the path exists yet cannot be opened as a file.
    if (asFolder)
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("HelpFile/") + file));
    Program::setFolder(dir.path());

    // The row does not say which viewer owns the code, so the large table is tried first and then
    // the small one.
    const Help::Topic* t = Help::find(Help::Viewer::Large, code);
    if (!t)
        t = Help::find(Help::Viewer::Small, code);
    QVERIFY(t);
    // The caller is made with the topic's own title window and label, so this is the strip the
    // viewer sets back on close.
    auto* caller = new FakeCaller(t->titleForm, QString::fromLatin1(t->titleLabel));
    Seen seen;
    closeNextViewer(&seen, caller->strip);
    Help::open(code, caller->strip);

    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, QString::fromLatin1(t->caption));
    // The page text must give the path with the platform's native separators.
    const QString path = QDir::toNativeSeparators(dir.path() + QStringLiteral("/HelpFile/") + file);
    QVERIFY2(seen.text.contains(path), qPrintable(seen.text));
    // The same path is opened here to get the error text QFile reports for it. The viewer's page
    // must contain that same text, whatever the platform's wording.
    QFile probe(dir.path() + QStringLiteral("/HelpFile/") + file);
    QVERIFY(!probe.open(QIODevice::ReadOnly));
    QVERIFY2(seen.text.contains(probe.errorString()), qPrintable(seen.text));
    QVERIFY(seen.callerGrey);
    // Even when the file cannot be read, a known topic sets its caller's strip back to the title
    // colour on close.
    QCOMPARE(caller->strip->backColour(), Ui::TitleColour);
    QCOMPARE(sim().HelpTopic, QString());
}

void TestHelp::textIsReadOnly()
{
    // The topic is set before the viewer is fetched and shown. The page text is already present
    // when read just after show().
    sim().HelpTopic = QStringLiteral("MAIN");
    auto* viewer = Forms::get<frmHelpLarge>();
    viewer->show();
    const QString before = viewer->RichTextBox1->toPlainText();
    QVERIFY(!before.isEmpty());
    viewer->RichTextBox1->setFocus();
    // Typing, Delete and Backspace all reach the focused box, and none of them changes its text.
    QTest::keyClicks(viewer->RichTextBox1, QStringLiteral("typed"));
    QTest::keyClick(viewer->RichTextBox1, Qt::Key_Delete);
    QTest::keyClick(viewer->RichTextBox1, Qt::Key_Backspace);
    QCOMPARE(viewer->RichTextBox1->toPlainText(), before);
    // Closing through the button outside a modal show still clears the topic and unloads the
    // viewer.
    viewer->cmdClose->click();
    QCOMPARE(sim().HelpTopic, QString());
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmHelpLarge")));
}

void TestHelp::viewerLayout_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QRect>("size");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QRect>("text");
    QTest::addColumn<QRect>("close");
    // The rects are in the units Ui::twipsRect takes. Only the width and height of the size rect
    // are used.
    QTest::newRow("small") << "frmHelpSmall" << "Command1" << QRect(0, 0, 6360, 4860)
                           << QRect(0, 0, 6375, 255) << QRect(0, 240, 6375, 3855)
                           << QRect(2640, 4320, 1095, 375);
    QTest::newRow("large") << "frmHelpLarge" << "cmdClose" << QRect(0, 0, 8880, 6045)
                           << QRect(0, 0, 8895, 255) << QRect(0, 240, 8895, 5055)
                           << QRect(3840, 5520, 1095, 375);
}

void TestHelp::viewerLayout()
{
    QFETCH(QString, viewer);
    QFETCH(QString, button);
    QFETCH(QRect, size);
    QFETCH(QRect, label);
    QFETCH(QRect, text);
    QFETCH(QRect, close);
    QWidget* w = Forms::get(viewer);
    QVERIFY(w);
    // The window's size, the strip, the text box and the button are each compared exactly with the
    // converted rects.
    QCOMPARE(w->size(), Ui::twipsRect(0, 0, size.width(), size.height()).size());
    auto* strip = dynamic_cast<TitleStrip*>(w->findChild<QWidget*>(QStringLiteral("Label1")));
    QVERIFY(strip);
    QCOMPARE(strip->geometry(), Ui::twipsRect(label.x(), label.y(), label.width(), label.height()));
    QCOMPARE(strip->backColour(), Ui::TitleColour);
    auto* box = w->findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"));
    QVERIFY(box);
    QCOMPARE(box->geometry(), Ui::twipsRect(text.x(), text.y(), text.width(), text.height()));
    auto* b = w->findChild<QPushButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->geometry(), Ui::twipsRect(close.x(), close.y(), close.width(), close.height()));
    QCOMPARE(b->text(), QStringLiteral("Close"));
    // The Close button is the window's default button and has a bold font.
    QVERIFY(b->isDefault());
    QVERIFY(b->font().bold());
    // Only its Close button takes the viewer away.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(Forms::isLoaded(viewer));
}

void TestHelp::mainWindowHelp()
{
    QWidget* main = Forms::get(QStringLiteral("frmMain"));
    QVERIFY(main);
    auto* help = main->findChild<QPushButton*>(QStringLiteral("cmdHelp"));
    QVERIFY(help);
    Seen seen;
    closeNextViewer(&seen);
    // The main window's Help button passes no caller strip. It opens the large viewer on the
    // general page.
    help->click();
    QVERIFY(seen.shown);
    QCOMPARE(seen.window, QStringLiteral("frmHelpLarge"));
    QCOMPARE(seen.caption, QStringLiteral("Help  -  General Program Information"));
    QVERIFY(!seen.text.isEmpty());
    QCOMPARE(sim().HelpTopic, QString());
    QVERIFY(!Ui::isHourglass());
}

void TestHelp::viewerShowsItsSource_data() {
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<bool>("withSource");
    QTest::newRow("small, a source") << "frmHelpSmall" << true;
    QTest::newRow("large, a source") << "frmHelpLarge" << true;
    QTest::newRow("small, no source") << "frmHelpSmall" << false;
    QTest::newRow("large, no source") << "frmHelpLarge" << false;
}

// A viewer shows whatever its page source gives it and tells the source, by its own name,
// when it closes; without a source it stays empty and still closes.
void TestHelp::viewerShowsItsSource() {
    QFETCH(QString, viewer);
    QFETCH(bool, withSource);
    QStringList asked;
    if (withSource) {
        // The source is a pair of callbacks. The first fills the caption strip and text box for
        // the named viewer. The second is told the viewer's name when it closes.
        HelpPage::setSource(
            {[&asked](const QString& v, TitleStrip* caption, QTextEdit* text) {
                 asked << QStringLiteral("show ") + v;
                 caption->setText(QStringLiteral("A caption"));
                 text->setPlainText(QStringLiteral("A page"));
             },
             [&asked](const QString& v) { asked << QStringLiteral("closed ") + v; }});
    } else {
        // An empty source: the viewer shows nothing and still closes.
        HelpPage::setSource({});
    }
    // MAIN is set for both viewers. With the source cleared, even the large viewer shows no text
    // for it, so the page comes only from the source.
    sim().HelpTopic = QStringLiteral("MAIN");
    Seen seen;
    closeNextViewer(&seen);
    Forms::showModal(viewer);
    // The source is cleared as soon as the viewer has closed. The callbacks hold a reference to
    // the local list and must not be called once this test returns.
    HelpPage::setSource({});

    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, withSource ? QStringLiteral("A caption") : QString());
    QCOMPARE(seen.text, withSource ? QStringLiteral("A page") : QString());
    // The order is checked as well: show, then closed, each with the viewer's own name.
    const QStringList expected = withSource ? QStringList{QStringLiteral("show ") + viewer,
                                                          QStringLiteral("closed ") + viewer}
                                            : QStringList();
    QCOMPARE(asked, expected);
    QVERIFY(!Forms::isLoaded(viewer));
    QCOMPARE(sim().HelpTopic, QString());
}

// Where a help page names a button, field or window in bold, that window shows a caption of
// that name. The windows each page describes, in the states the page speaks of.
void TestHelp::boldNamesAreCaptions_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("windows");
    auto row = [](const char* file, const QStringList& windows) {
        QTest::newRow(file) << file << windows;
    };
    row("General.rtf", {"frmMain"});
    row("NewFeatures.rtf", {"frmMain", "frmCalcs"});
    row("SimID.rtf", {"frmSimID"});
    row("ChemProp.rtf", {"frmChemProp"});
    row("NewChem.rtf", {"frmNewChem", "frmChemProp"});
    row("DBMessS.rtf", {"frmDBMessage:SAVE"});
    row("DBMessD.rtf", {"frmDBMessage:DELETE"});
    // The database page is checked against every mode the window opens in. ADD is also checked
    // with the Henry's law constant derived, as that mode shows other captions.
    row("DBOps.rtf", {"frmDatabaseOp:ADD", "frmDatabaseOp:ADD:derived", "frmDatabaseOp:CHANGE",
                      "frmDatabaseOp:DELETE_DB", "frmDatabaseOp:DELETE_SIM"});
    row("EnvProp.rtf", {"frmFishProp"});
    row("NewEnv.rtf", {"frmNewFish", "frmFishProp"});
    row("EnvDBMessS.rtf", {"frmEnvDBMessage:SAVE"});
    row("EnvDBMessD.rtf", {"frmEnvDBMessage:DELETE"});
    row("EnvDBOps.rtf",
        {"frmDbOpEnv:ADD", "frmDbOpEnv:CHANGE", "frmDbOpEnv:DELETE_DB", "frmDbOpEnv:DELETE_SIM"});
    row("Conc.rtf", {"frmConc"});
    row("ChemPara.rtf", {"frmChemParm"});
    row("EnvPara.rtf", {"frmFishParm"});
    row("Results.rtf", {"frmResults"});
    row("Diag.rtf", {"frmDiagram"});
    row("Print.rtf", {"frmPrint"});
}

void TestHelp::boldNamesAreCaptions() {
    QFETCH(QString, file);
    QFETCH(QStringList, windows);
    QTextDocument doc;
    QString error;
    QVERIFY2(Rtf::readFile(helpPath(file), &doc, &error), qPrintable(error));
    const QStringList names = boldNames(doc);
    // A page with no bold names would pass the check below without testing anything, so it fails
    // here instead.
    QVERIFY(!names.isEmpty());

    QSet<QString> captions;
    // Captions from every listed state are pooled. A bold name needs to appear in only one of the
    // states.
    for (const QString& state : windows) {
        const QStringList shown = captionsIn(state);
        QVERIFY2(!shown.isEmpty(), qPrintable(state));
        for (const QString& c : shown)
            captions.insert(captionKey(c));
    }
    QStringList unknown;
    for (const QString& name : names) {
        if (!captions.contains(captionKey(name)))
            unknown << name;
    }
    // Every unknown name is listed at once, joined by " | ", rather than failing at the first.
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral(" | "))));
}

void TestHelp::slashKeepsItsWords_data() {
    QTest::addColumn<QString>("file");
    // Every .rtf file in the HelpFile folder gets a row, sorted by name.
    const QStringList files = QDir(Program::folder() + QStringLiteral("/HelpFile"))
                                  .entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    // Calcs.rtf must be among them, so a wrong or empty folder fails here rather than giving no
    // rows.
    QVERIFY(files.contains(QStringLiteral("Calcs.rtf")));
    for (const QString& f : files)
        QTest::newRow(qPrintable(f)) << f;
}

// A unit such as g/m3, or two words joined by a slash, never breaks at the slash, whatever
// the width the text is laid out in: from narrower than the small viewer to wider than the
// notes window at a display scale of 1.5.
void TestHelp::slashKeepsItsWords() {
    QFETCH(QString, file);
    QTextDocument doc;
    QVERIFY(Rtf::readFile(helpPath(file), &doc));
    QStringList broken;
    int breaks = 0;
    // The widths run 200, 203, … 950 pixels, which is 251 widths. The loop stops after the first
    // width at which any break falls at a slash.
    for (int width = 200; width <= 950 && broken.isEmpty(); width += 3) {
        doc.setTextWidth(width);
        doc.size();  // lays the text out at that width
        for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next()) {
            const QTextLayout* layout = b.layout();
            const QString text = b.text();
            // Every line after a block's first begins at a break. For each break, textStart gives
            // the first character of the new line.
            for (int i = 1; i < layout->lineCount(); ++i) {
                ++breaks;
                const int at = layout->lineAt(i).textStart();
                // A break counts only when it falls right after a slash with non-blanks on both
                // sides. "g/" | "m3" counts, but "and / or" breaking after the slash does not.
                if (at >= 2 && text[at - 1] == u'/' && !text[at - 2].isSpace() &&
                    !text[at].isSpace())
                    broken << QStringLiteral("%1 px: %2|%3")
                                  .arg(width)
                                  .arg(text.mid(at - 12, 12), text.mid(at, 8));
            }
        }
    }
    // At least one break must have been seen, so the check ran on wrapped text and not on lines
    // that never broke.
    QVERIFY(breaks > 0);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("; "))));
}

// The numbers that the help pages give as examples of typing, read as the program reads a
// typed number under the locale the page names.
void TestHelp::numberExamples_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    // The row name joins the file, the locale and the typed text, since the same text appears
    // under several files and locales.
    QTest::addColumn<double>("value");  // NaN: refused as not a number
    const double refused = std::numeric_limits<double>::quiet_NaN();
    auto row = [](const char* file, const char* locale, const char* typed, double value) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(file, locale, typed)))
            << file << locale << typed << value;
    };
    for (const char* file : {"General.rtf", "ChemProp.rtf", "NewChem.rtf"}) {
        row(file, "en_US", "78.11", 78.11);
        row(file, "de_DE", "78,11", 78.11);
        // Under de_DE the dot is not a decimal point, so "78.11" is refused. "2.500" below reads
        // as 2500, with the dot grouping thousands.
        row(file, "de_DE", "78.11", refused);
        row(file, "en_US", "1e-5", 1e-5);
        row(file, "en_US", "2.5E+3", 2500);
        row(file, "de_DE", "2,5E+3", 2500);
    }
    // Group separators are accepted in the locale's own form: "1,234.5" in en_US and "1.234,5" in
    // de_DE both give 1234.5.
    row("General.rtf", "en_US", "1,234.5", 1234.5);
    row("General.rtf", "de_DE", "1.234,5", 1234.5);
    row("General.rtf", "de_DE", "2.500", 2500);
    for (const char* file : {"EnvProp.rtf", "NewEnv.rtf"}) {
        row(file, "en_US", "0.15", 0.15);
        row(file, "de_DE", "0,15", 0.15);
        row(file, "de_DE", "0.15", refused);
        row(file, "de_DE", "2,5E+3", 2500);
    }
    row("Conc.rtf", "en_US", "0.001", 0.001);
    row("Conc.rtf", "en_US", "1e-3", 0.001);
    row("Conc.rtf", "de_DE", "0,001", 0.001);
    row("Conc.rtf", "de_DE", "1e-3", 0.001);
    row("Conc.rtf", "de_DE", "0.001", refused);
    // A half-life for no metabolism, in any locale.
    for (const char* file : {"ChemProp.rtf", "NewChem.rtf"}) {
        row(file, "en_US", "1e+11", 1e11);
        row(file, "de_DE", "1e+11", 1e11);
    }
}

void TestHelp::numberExamples() {
    QFETCH(QString, file);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QTextDocument doc;
    QVERIFY(Rtf::readFile(helpPath(file), &doc));
    // The typed text must appear word for word in the page, so every example checked here is one
    // the page really gives.
    QVERIFY2(doc.toPlainText().contains(typed), qPrintable(typed));
    // The default locale is changed for the process before Loc::read is called.
    QLocale::setDefault(QLocale(locale));
    const Loc::Reading r = Loc::read(typed);
    // NaN marks a refused row. It is tested with isnan, because NaN never compares equal to
    // anything.
    if (std::isnan(value)) {
        QCOMPARE(r.kind, Loc::Reading::NotNumber);
    } else {
        QCOMPARE(r.kind, Loc::Reading::Number);
        // QCOMPARE on doubles compares fuzzily, so 78.11 read from text matches the literal.
        QCOMPARE(r.value, value);
    }
}

void TestHelp::keysTheHelpNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sentence");  // as the page reads, in plain text
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");   // focused before the key; empty: as the window opens
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");   // empty: the key presses nothing

    const QString focused = QStringLiteral("In every window Enter, like Space, presses the button "
                                           "that has the focus");
    const QString inBox = QStringLiteral("in a box it presses the window's default button, where "
                                         "the window has one");
    const QString cancel = QStringLiteral("Cancel (Esc)");
    // Each row ties a sentence of a page to a window, the control focused before the key, the key,
    // and the button the key must press.
    const struct {
        const char* row;
        const char* file;
        QString sentence;
        const char* form;
        const char* control;
        Qt::Key key;
        const char* pressed;
    } rows[] = {
        {"Enter on Cancel", "General.rtf", focused, "frmConc", "cmdCanc", Qt::Key_Return,
         "cmdCanc"},
        {"Space on Cancel", "General.rtf", focused, "frmConc", "cmdCanc", Qt::Key_Space,
         "cmdCanc"},
        {"Enter on Help beside a default OK", "General.rtf", focused, "frmSimID", "cmdHelp",
         Qt::Key_Return, "cmdHelp"},
        {"Enter on the notes' Close", "General.rtf", focused, "frmCalcs", "cmdClose",
         Qt::Key_Return, "cmdClose"},
        {"Enter in a box: the default", "General.rtf", inBox, "frmConc", "Text1", Qt::Key_Return,
         "cmdSample"},
        {"Enter in a box: no default", "General.rtf", inBox, "frmCalcs", "RichTextBox1",
         Qt::Key_Return, ""},
        {"sample values", "Conc.rtf", "Enter in a box also fills in the sample values", "frmConc",
         "Text2", Qt::Key_Return, "cmdSample"},
        {"concentrations Esc", "Conc.rtf", cancel, "frmConc", "Text1", Qt::Key_Escape, "cmdCanc"},
        {"simulation ID Enter", "SimID.rtf", "OK (or Enter in a box)", "frmSimID", "txtComments",
         Qt::Key_Return, "cmdUseOK"},
        {"simulation ID Esc", "SimID.rtf", "The window has no Cancel: Esc does nothing",
         "frmSimID", "txtUseNm", Qt::Key_Escape, ""},
        {"chemical Enter", "ChemProp.rtf", "OK (Enter in a box or a list)", "frmChemProp",
         "cboChemName", Qt::Key_Return, "cmdCPOK"},
        {"chemical Esc", "ChemProp.rtf", cancel, "frmChemProp", "Text1", Qt::Key_Escape,
         "cdmCPCanc"},
        {"new chemical Enter", "NewChem.rtf", "OK (Enter in a box)", "frmNewChem", "txtChemName",
         Qt::Key_Return, "cmdCPOK"},
        {"new chemical Esc", "NewChem.rtf", cancel, "frmNewChem", "Text1", Qt::Key_Escape,
         "cdmCPCanc"},
        {"fish Enter", "EnvProp.rtf", "OK (Enter in a box or a list)", "frmFishProp",
         "cboEnvName", Qt::Key_Return, "cmdEP_OK"},
        {"fish Esc", "EnvProp.rtf", cancel, "frmFishProp", "Text4", Qt::Key_Escape,
         "cmdEnvParmCanc"},
        {"new fish Enter", "NewEnv.rtf", "OK (Enter in a box)", "frmNewFish", "txtNewEnv",
         Qt::Key_Return, "cmdEP_OK"},
        {"new fish Esc", "NewEnv.rtf", cancel, "frmNewFish", "Text4", Qt::Key_Escape,
         "cmdEnvParmCanc"},
        {"print Enter", "Print.rtf", "Print (Enter in a box)", "frmPrint", "Text2",
         Qt::Key_Return, "Command1"},
        {"print Esc", "Print.rtf", cancel, "frmPrint", "Text1", Qt::Key_Escape, "Command2"},
        {"chemical message Esc", "DBMessD.rtf", cancel, "frmDBMessage", "", Qt::Key_Escape,
         "cmdDBMessCanc"},
        {"chemical confirmation Esc", "DBOps.rtf", cancel, "frmDatabaseOp", "", Qt::Key_Escape,
         "cmdDB_Canc"},
        {"fish message Esc", "EnvDBMessD.rtf", cancel, "frmEnvDBMessage", "", Qt::Key_Escape,
         "cmdDBMessCanc"},
        {"fish confirmation Esc", "EnvDBOps.rtf", "Cancel (click it; Esc does nothing here)",
         "frmDbOpEnv", "", Qt::Key_Escape, ""},
    };
    for (const auto& r : rows) {
        // The key goes into an int column and is cast back to Qt::Key when typed.
        QTest::newRow(r.row) << r.file << r.sentence << r.form << r.control << int(r.key)
                             << r.pressed;
    }
}

// What a page says a key does, the key does in its window: typed through the window system.
void TestHelp::keysTheHelpNames()
{
    QFETCH(QString, file);
    QFETCH(QString, sentence);
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QTextDocument doc;
    QVERIFY(Rtf::readFile(helpPath(file), &doc));
    // simplified() turns every run of blanks and line breaks into one space, so the sentence
    // matches however the page wraps it.
    QVERIFY2(doc.toPlainText().simplified().contains(sentence), qPrintable(sentence));

    QWidget* window = Forms::get(form);
    QVERIFY(window);
    window->show();
    window->activateWindow();
    // The window must be active, so the key goes through the window system to this window's focus.
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (!control.isEmpty()) {
        auto* target = window->findChild<QWidget*>(control);
        QVERIFY(target);
        // The focus is given as if tabbed in, the way a user reaches the control with the Tab key.
        target->setFocus(Qt::TabFocusReason);
        // The focus may land on a child of the target rather than the target itself, and either
        // counts.
        QTRY_VERIFY(QApplication::focusWidget() == target ||
                    target->isAncestorOf(QApplication::focusWidget()));
    }
    // Rows with no control rely on the focus the window gives as it opens, but some widget must
    // hold it.
    QTRY_VERIFY(QApplication::focusWidget());
    QObject context;
    QStringList presses;
    // Button presses in the window are recorded into the list for as long as the context object
    // lives, which is until the end of this test.
    TestSupport::recordPresses(window, &context, &presses);
    {
        // The answerer exists only across the key and the short wait. Any modal window the key
        // opens is answered there and does not block the test.
        TestSupport::ModalAnswerer answerer(window, 0);
        TestSupport::typeKey(Qt::Key(key));
        // The short wait lets the key's effects be processed while the answerer is still in place.
        QTest::qWait(50);
    }
    // Exactly the named button must be pressed, and only once. An empty name means the key pressed
    // no button.
    QCOMPARE(presses, pressed.isEmpty() ? QStringList() : QStringList{pressed});
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
