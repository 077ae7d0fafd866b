/*
 * Maps each help topic code to its viewer, caption, file and the calling window's title label, and
 * connects that table to the two help viewers. open() greys the caller's title strip, stores the
 * code in the shared simulation state's HelpTopic, and shows the code's viewer modally through the
 * form registry. serveViewers registers two callbacks with HelpPage. When a viewer loads, setFile
 * looks up HelpTopic for that viewer and reads the topic's file into the viewer's text box. When a
 * viewer closes, resetColour gives the caller's title label its colour back. HelpTopic is the only
 * link between open() and these callbacks.
 */
#include "core/helptopics.h"

#include <QDir>
#include <QTextEdit>
#include <iterator>

#include "core/declarscalcs.h"
#include "core/frmhelplarge.h"
#include "core/frmhelpsmall.h"
#include "core/helppage.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "platform/rtfreader.h"
#include "platform/ui.h"

namespace Help {

namespace {

// Short aliases, so that each row of the table fits on one line.
constexpr Viewer L = Viewer::Large;
constexpr Viewer S = Viewer::Small;

// Codes are compared exactly and case-sensitively, and lookups return the first matching row. Rows
// with a null titleForm (MAIN, NEWFEAT, DIAG) have no title label to recolour when the viewer
// closes.
const Topic table[] = {
    {"MAIN", L, "Help  -  General Program Information", "General.rtf", nullptr, nullptr},
    {"CHEMPROP", L, "Help  -  Chemical Properties", "ChemProp.rtf", "frmChemProp", "Label1"},
    {"ENVPROP", L, "Help - Fish Properties", "EnvProp.rtf", "frmFishProp", "Label1"},
    {"NEWCHEM", L, "Help  -  New Chemical", "NewChem.rtf", "frmNewChem", "Label1"},
    {"NEWENV", L, "Help - New Fish", "NewEnv.rtf", "frmNewFish", "Label1"},
    {"PRINT", L, "Help  -  Print Simulation", "Print.rtf", "frmPrint", "Label1"},
    {"DBMessS", L, "Help  -  Database Message (Save)", "DBMessS.rtf", "frmDBMessage", "Label1"},
    {"DBMessD", L, "Help  -  Database Message (Delete)", "DBMessD.rtf", "frmDBMessage",
     "Label1"},
    {"ENVDBMessS", L, "Help  -  Database Message (Save)", "EnvDBMessS.rtf", "frmEnvDBMessage",
     "Label1"},
    {"ENVDBMessD", L, "Help  -  Database Message (Delete)", "EnvDBMessD.rtf", "frmEnvDBMessage",
     "Label1"},
    {"DB_OP", L, "Help  -  Database Addition/Change/Deletion", "DBOps.rtf", "frmDatabaseOp",
     "Label3"},
    {"ENVDB_OP", L, "Help  -  Database Addition/Change/Deletion", "EnvDBOps.rtf", "frmDbOpEnv",
     "Label23"},
    {"CHEMPARA", L, "Help  -  Chemical Parameters", "ChemPara.rtf", "frmChemParm", "Label1"},
    {"RESULTS", L, "Help  -  Results", "Results.rtf", "frmResults", "Label1"},
    {"NEWFEAT", L, "New Features", "NewFeatures.rtf", nullptr, nullptr},
    {"USERID", S, "Help  -  Simulation ID", "SimID.rtf", "frmSimID", "lblUseID"},
    {"ENVPARA", S, "Help  -  Environment Parameters", "EnvPara.rtf", "frmFishParm", "Label1"},
    {"CONCENTRATION", S, "Help - Concentrations", "Conc.rtf", "frmConc", "Label1"},
    {"DIAG", S, "Help  -  Diagram", "Diag.rtf", nullptr, nullptr},
};

// The topic of any viewer, for the Help buttons that only know their code.
const Topic* anyTopic(const QString& code)
{
    // Ignores the viewer, so a Help button can pass any code. "main" in lower case matches
    // nothing.
    for (const Topic& t : table) {
        if (code == QLatin1String(t.code))
            return &t;
    }
    return nullptr;
}

}  // namespace

// The pointer is to the first row; topicCount gives the bound, taken from the array itself.
const Topic* topics() { return table; }
int topicCount() { return int(std::size(table)); }

// A Large lookup of "USERID" returns null, because that row belongs to the Small viewer.
const Topic* find(Viewer viewer, const QString& code)
{
    for (const Topic& t : table) {
        if (t.viewer == viewer && code == QLatin1String(t.code))
            return &t;
    }
    return nullptr;
}

QString filePath(const Topic& topic)
{
    // Plain concatenation with forward slashes, which Qt's file classes accept on every platform.
    return Program::folder() + QStringLiteral("/HelpFile/") + QString::fromLatin1(topic.file);
}

QString viewerName(Viewer viewer)
{
    return QString::fromLatin1(viewer == Viewer::Small ? frmHelpSmall::FormName
                                                       : frmHelpLarge::FormName);
}

void open(const QString& code, TitleStrip* strip)
{
    // The strip stays grey while the modal viewer is up; resetColour restores the topic's title
    // label when the viewer closes.
    if (strip)
        strip->setBackColour(Ui::TitleGrey);
    // Must come before showModal, because the viewer's load callback reads HelpTopic to pick its
    // page.
    sim().HelpTopic = code;
    // Through the registry, so that the viewer is the window registered under its name.
    const Topic* t = anyTopic(code);
    // An unknown code falls back to the Large viewer. There, find(Large, code) fails, setFile
    // returns early, and the viewer shows nothing. For example, "DIAG" opens the Small viewer and
    // "PRINT" opens the Large one.
    Forms::showModal(viewerName(t && t->viewer == Viewer::Small ? Viewer::Small : Viewer::Large));
}

namespace {

void setFile(Viewer viewer, TitleStrip* caption, QTextEdit* text)
{
    // The same HelpTopic that open() stored, looked up only among this viewer's own codes.
    const Topic* t = find(viewer, sim().HelpTopic);
    if (!t)
        return;
    caption->setText(QString::fromLatin1(t->caption));
    const QString path = filePath(*t);
    QString error;
    // On failure the box shows a note instead, with the path in native separators and the reader's
    // error text.
    if (!Rtf::readFile(path, text->document(), &error)) {
        text->setPlainText(QStringLiteral("This help page could not be shown.\n\n"
                                          "The file %1 could not be read: %2")
                               .arg(QDir::toNativeSeparators(path), error));
    }
    // The box's own cursor moved along with the text read in: the page opens at its top.
    text->moveCursor(QTextCursor::Start);
}

void resetColour(Viewer viewer)
{
    // Hourglass while the calling window's control is looked up, then the normal pointer again at
    // the end.
    Ui::hourglass();
    const Topic* t = find(viewer, sim().HelpTopic);
    if (t && t->titleForm) {
        QWidget* label = Forms::control<QWidget>(QString::fromLatin1(t->titleForm),
                                                 QString::fromLatin1(t->titleLabel));
        // A TitleStrip is recoloured through its own setter and any other widget through
        // Ui::setBackColour. A control that cannot be found (null) is skipped.
        if (auto* strip = dynamic_cast<TitleStrip*>(label))
            strip->setBackColour(Ui::TitleColour);
        else if (label)
            Ui::setBackColour(label, Ui::TitleColour);
    }
    Ui::defaultPointer();
}

Viewer viewerOf(const QString& name) {
    // Any name other than the Small viewer's counts as the Large viewer.
    return name == viewerName(Viewer::Small) ? Viewer::Small : Viewer::Large;
}

}  // namespace

void serveViewers() {
    // Both callbacks receive the viewer's window name and translate it to a Viewer before the
    // lookup.
    HelpPage::setSource({[](const QString& viewer, TitleStrip* caption, QTextEdit* text) {
                             setFile(viewerOf(viewer), caption, text);
                         },
                         [](const QString& viewer) { resetColour(viewerOf(viewer)); }});
}

}  // namespace Help
