// The help topics and the two help viewers, opened as the Help buttons open them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "core/declarscalcs.h"
#include "core/frmhelplarge.h"
#include "core/frmhelpsmall.h"
#include "core/helppage.h"
#include "core/helptopics.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "platform/ui.h"
#include "tests/support/testsupport.h"

namespace {

// Stands in for a window that offers help: a form of the caller's name with its title label.
class FakeCaller : public Form {
public:
    FakeCaller(const QByteArray& name, const QString& label)
        : Form(name.constData(), 3000, 2000), strip(new TitleStrip(this, label))
    {
    }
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
    QList<TitleStrip*> strips;
    for (const auto& c : callers) {
        auto* w = new FakeCaller(c[0], QString::fromLatin1(c[1]));
        w->strip->setBackColour(Ui::TitleGrey);
        strips << w->strip;
    }
    return strips;
}

TitleStrip* stripOf(const QString& form, const QString& label)
{
    return dynamic_cast<TitleStrip*>(Forms::control<QWidget>(form, label));
}

// What a test saw while the viewer was up.
struct Seen {
    bool shown = false;
    QString window, caption, text;
    bool readOnly = false;
    bool atTop = false;
    bool hourglass = true;
    QString topic;
    bool callerGrey = false;
};

// Records the next modal viewer and clicks its Close button.
void closeNextViewer(Seen* seen, TitleStrip* callerStrip = nullptr)
{
    QPointer<TitleStrip> strip(callerStrip);
    TestSupport::onNextModal([seen, strip](QWidget* w) {
        seen->shown = true;
        seen->window = w->objectName();
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("Label1")))
            seen->caption = label->text();
        if (auto* box = w->findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"))) {
            seen->text = box->toPlainText();
            seen->readOnly = box->isReadOnly();
            seen->atTop = box->textCursor().position() == 0 &&
                          box->verticalScrollBar()->value() == 0;
        }
        seen->hourglass = Ui::isHourglass();
        seen->topic = sim().HelpTopic;
        seen->callerGrey = strip && strip->isGrey();
        const char* button = w->objectName() == QLatin1String("frmHelpSmall") ? "Command1"
                                                                                : "cmdClose";
        if (auto* close = w->findChild<QPushButton*>(QString::fromLatin1(button)))
            close->click();
        else
            w->hide();
    });
}

}  // namespace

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
};

void TestHelp::init() { TestSupport::freshProgram(); }

void TestHelp::cleanup()
{
    Program::setFolder(QString());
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
        QTest::newRow(code) << code << viewer << caption << file << form << label;
    };
    const char* L = "frmHelpLarge";
    const char* S = "frmHelpSmall";
    row("MAIN", L, "Help  -  General Program Information", "General.rtf", "", "");
    row("CHEMPROP", L, "Help  -  Chemical Properties", "ChemProp.rtf", "frmChemProp", "Label1");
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
    const Help::Viewer own =
        viewer == QLatin1String("frmHelpSmall") ? Help::Viewer::Small : Help::Viewer::Large;
    const Help::Viewer other =
        own == Help::Viewer::Small ? Help::Viewer::Large : Help::Viewer::Small;
    const Help::Topic* t = Help::find(own, code);
    QVERIFY(t);
    QCOMPARE(Help::viewerName(t->viewer), viewer);
    QCOMPARE(QString::fromLatin1(t->caption), caption);
    QCOMPARE(QString::fromLatin1(t->file), file);
    QCOMPARE(QString::fromLatin1(t->titleForm), form);
    QCOMPARE(QString::fromLatin1(t->titleLabel), label);
    QCOMPARE(Help::filePath(*t), Program::folder() + QStringLiteral("/HelpFile/") + file);
    QVERIFY2(QFileInfo(Help::filePath(*t)).isFile(), qPrintable(Help::filePath(*t)));
    QVERIFY(!Help::find(other, code));
    // Codes are compared exactly, letter case included.
    QVERIFY(!Help::find(own, code.toLower()));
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
    if (caller)
        caller->setBackColour(Ui::TitleColour);

    Seen seen;
    closeNextViewer(&seen, caller);
    Help::open(code, caller);

    QVERIFY(seen.shown);
    QCOMPARE(seen.window, viewer);
    QCOMPARE(seen.caption, caption);
    QVERIFY(!seen.text.trimmed().isEmpty());
    QVERIFY(seen.readOnly);
    QVERIFY(seen.atTop);
    QVERIFY(!seen.hourglass);
    QCOMPARE(seen.topic, code);
    QCOMPARE(seen.callerGrey, caller != nullptr);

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
    sim().HelpTopic = code;
    Seen seen;
    closeNextViewer(&seen);
    Forms::showModal(viewer);

    QVERIFY(seen.shown);
    QCOMPARE(seen.window, viewer);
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
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (asFolder)
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("HelpFile/") + file));
    Program::setFolder(dir.path());

    const Help::Topic* t = Help::find(Help::Viewer::Large, code);
    if (!t)
        t = Help::find(Help::Viewer::Small, code);
    QVERIFY(t);
    auto* caller = new FakeCaller(t->titleForm, QString::fromLatin1(t->titleLabel));
    Seen seen;
    closeNextViewer(&seen, caller->strip);
    Help::open(code, caller->strip);

    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, QString::fromLatin1(t->caption));
    const QString path = QDir::toNativeSeparators(dir.path() + QStringLiteral("/HelpFile/") + file);
    QVERIFY2(seen.text.contains(path), qPrintable(seen.text));
    QFile probe(dir.path() + QStringLiteral("/HelpFile/") + file);
    QVERIFY(!probe.open(QIODevice::ReadOnly));
    QVERIFY2(seen.text.contains(probe.errorString()), qPrintable(seen.text));
    QVERIFY(seen.callerGrey);
    QCOMPARE(caller->strip->backColour(), Ui::TitleColour);
    QCOMPARE(sim().HelpTopic, QString());
}

void TestHelp::textIsReadOnly()
{
    sim().HelpTopic = QStringLiteral("MAIN");
    auto* viewer = Forms::get<frmHelpLarge>();
    viewer->show();
    const QString before = viewer->RichTextBox1->toPlainText();
    QVERIFY(!before.isEmpty());
    viewer->RichTextBox1->setFocus();
    QTest::keyClicks(viewer->RichTextBox1, QStringLiteral("typed"));
    QTest::keyClick(viewer->RichTextBox1, Qt::Key_Delete);
    QTest::keyClick(viewer->RichTextBox1, Qt::Key_Backspace);
    QCOMPARE(viewer->RichTextBox1->toPlainText(), before);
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
        HelpPage::setSource(
            {[&asked](const QString& v, TitleStrip* caption, QTextEdit* text) {
                 asked << QStringLiteral("show ") + v;
                 caption->setText(QStringLiteral("A caption"));
                 text->setPlainText(QStringLiteral("A page"));
             },
             [&asked](const QString& v) { asked << QStringLiteral("closed ") + v; }});
    } else {
        HelpPage::setSource({});
    }
    sim().HelpTopic = QStringLiteral("MAIN");
    Seen seen;
    closeNextViewer(&seen);
    Forms::showModal(viewer);
    HelpPage::setSource({});

    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, withSource ? QStringLiteral("A caption") : QString());
    QCOMPARE(seen.text, withSource ? QStringLiteral("A page") : QString());
    const QStringList expected = withSource ? QStringList{QStringLiteral("show ") + viewer,
                                                          QStringLiteral("closed ") + viewer}
                                            : QStringList();
    QCOMPARE(asked, expected);
    QVERIFY(!Forms::isLoaded(viewer));
    QCOMPARE(sim().HelpTopic, QString());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
