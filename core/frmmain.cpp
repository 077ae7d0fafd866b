/*
 * Runs the main window. Buttons enabled in turn lead through the input steps; Compute runs the
 * model; other buttons open the output windows, and tools print, save or restart the simulation.
 * startState leaves only Simulation ID usable. The input windows enable later buttons and show
 * check marks from their own OK handlers. Opening any input again disables the outputs and tools
 * until Compute succeeds. Inputs, results, the save counter and message answers all pass through
 * the shared simulation state from sim(). At load the frames are moved for the screen size, and
 * start-up initialisation runs with the program folder.
 */
#include "core/frmmain.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextEdit>
#include <QTime>
#include <limits>

#include "core/csvfile.h"
#include "core/declarscalcs.h"
#include "platform/filedialog.h"
#include "platform/forms.h"
#include "core/module2.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "core/startup.h"
#include "platform/ui.h"

namespace {

// Writes the text of another window's text box, whatever kind of box it is.
void setBoxText(const char* form, const char* box, const QString& text)
{
    // If no window is found under that name, nothing is written.
    QWidget* w = Forms::get(QString::fromLatin1(form));
    if (!w)
        return;
    QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(box));
    // The box is tried as each of the three text widget kinds in turn. A missing child, or a
    // widget of another kind, is left alone without error.
    if (auto* e = qobject_cast<QLineEdit*>(c))
        e->setText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(c))
        t->setPlainText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(c))
        p->setPlainText(text);
}

// Each row gives one place pair per movable control, in the field order of ScreenLayout. Each pair
// is passed to Ui::moveTo. For example, the 1024x768 row moves fmInputs to 1400, 2660 instead of
// its designed 120, 360.
const ScreenLayout layouts[] = {
    {{840, 1440}, {4200, 3800}, {5520, 1440}, {9000, 1500}, {9000, 2500}, {9000, 4425}},
    {{1400, 2660}, {5500, 5430}, {7500, 2660}, {11500, 2710}, {11500, 3700}, {11500, 5640}},
    {{2100, 3250}, {6200, 5900}, {8500, 3250}, {12500, 3320}, {12500, 4270}, {12500, 6260}},
    {{3000, 4500}, {7150, 7000}, {9500, 4500}, {13500, 4560}, {13500, 5580}, {13500, 7500}},
};
}  // namespace

// 640x480 and any size not listed return null, which keeps the designed places. 1152x864 and
// 1280x768 share one row.
const ScreenLayout* screenLayoutFor(const QString& s)
{
    if (s == QLatin1String("640x480"))
        return nullptr;
    if (s == QLatin1String("800x600"))
        return &layouts[0];
    if (s == QLatin1String("1024x768"))
        return &layouts[1];
    if (s == QLatin1String("1152x864") || s == QLatin1String("1280x768"))
        return &layouts[2];
    if (s == QLatin1String("1280x1024"))
        return &layouts[3];
    return nullptr;
}

frmMain::frmMain()
{
    setObjectName(QString::fromLatin1(FormName));
    // The window is registered with Forms under its name. It is a plain QWidget, not a Form, and
    // other windows reach it through Forms::find<frmMain>.
    Forms::adopt(objectName(), this);
    setWindowTitle(QStringLiteral("Ombrel"));
    resize(Ui::px(9660), Ui::px(5775));
    setFont(Ui::sansFont(8.25));

    fmInputs =
        Ui::frame(this, "fmInputs", "MODEL INPUT", 120, 360, 3015, 4935, Ui::sansFont(12, true));
    cmdUseID = Ui::boldButton(fmInputs, "cmdUseID", "Simulation ID", 840, 720, 1935, 495);
    cmdChemP = Ui::boldButton(fmInputs, "cmdChemP", "Chemical Properties", 840, 1800, 1935, 495);
    cmdEnvP = Ui::boldButton(fmInputs, "cmdEnvP", "Environmental and Fish Properties", 840, 2880,
                             1935, 495);
    cmdEmis = Ui::boldButton(fmInputs, "cmdEmis", "Concentrations", 840, 3960, 1935, 495);
    Image1 = Ui::label(fmInputs, "Image1", QString(), 120, 720, 480, 480);
    // Image1 and Image6 occupy the same square. The pointer icon shows before the Simulation ID
    // step, and frmSimID swaps it for the check icon afterwards.
    Image6 = Ui::label(fmInputs, "Image6", QString(), 120, 720, 480, 480);
    Image2 = Ui::label(fmInputs, "Image2", QString(), 120, 1800, 480, 480);
    Image3 = Ui::label(fmInputs, "Image3", QString(), 120, 2880, 480, 480);
    Image4 = Ui::label(fmInputs, "Image4", QString(), 120, 3960, 480, 480);
    Image6->hide();

    cmdRunSm = Ui::boldButton(this, "cmdRunSm", "Compute       -->", 3240, 2760, 975, 615);

    fmOutpt =
        Ui::frame(this, "fmOutpt", "MODEL OUTPUT", 4320, 360, 2895, 4935, Ui::sansFont(12, true));
    cmdChemParm =
        Ui::boldButton(fmOutpt, "cmdChemParm", "Chemical Parameters", 480, 720, 1935, 495);
    cmdEnvParm = Ui::boldButton(fmOutpt, "cmdEnvParm", "Environmental and Fish Parameters", 480,
                                1800, 1935, 495);
    cmdResults = Ui::boldButton(fmOutpt, "cmdResults", "Results", 480, 2880, 1935, 495);
    cmdDiag = Ui::boldButton(fmOutpt, "cmdDiag", "Diagram", 480, 3960, 1935, 495);

    fmCalc = Ui::frame(this, "fmCalc", "Calculations", 7440, 480, 1815, 915, Ui::sansFont(8.25));
    cmdCalcs = Ui::button(fmCalc, "cmdCalcs", "&Display", 240, 360, 1335, 375);

    Frame3 =
        Ui::frame(this, "Frame3", "Simulation Tools", 7440, 1440, 1815, 1815, Ui::sansFont(8.25));
    cmdNewSm = Ui::button(Frame3, "cmdNewSm", "&New Simulation", 240, 360, 1335, 375);
    cmdPrint = Ui::button(Frame3, "cmdPrint", "&Print Simulation", 240, 840, 1335, 375);
    cmdFile = Ui::button(Frame3, "cmdFile", "&Save To File", 240, 1320, 1335, 375);

    Frame2 = Ui::frame(this, "Frame2", "Program Tools", 7440, 3360, 1815, 1935, Ui::sansFont(8.25));
    cmdAbout = Ui::button(Frame2, "cmdAbout", "&About...", 240, 360, 1335, 375);
    cmdHelp = Ui::button(Frame2, "cmdHelp", "&Help", 240, 840, 1335, 375);
    cmdQuit = Ui::button(Frame2, "cmdQuit", "&Quit", 240, 1320, 1335, 375);

    connect(cmdUseID, &QPushButton::clicked, this, [this] { cmdUseID_Click(); });
    connect(cmdChemP, &QPushButton::clicked, this, [this] { openInput("frmChemProp"); });
    connect(cmdEnvP, &QPushButton::clicked, this, [this] { openInput("frmFishProp"); });
    connect(cmdEmis, &QPushButton::clicked, this, [this] { openInput("frmConc"); });
    connect(cmdRunSm, &QPushButton::clicked, this, [this] { cmdRunSm_Click(); });
    connect(cmdChemParm, &QPushButton::clicked, this, [this] { openOutput("frmChemParm"); });
    connect(cmdEnvParm, &QPushButton::clicked, this, [this] { openOutput("frmFishParm"); });
    connect(cmdResults, &QPushButton::clicked, this, [this] { openOutput("frmResults"); });
    connect(cmdDiag, &QPushButton::clicked, this, [] { Forms::showModal("frmDiagram"); });
    connect(cmdNewSm, &QPushButton::clicked, this, [this] { cmdNewSm_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdFile, &QPushButton::clicked, this, [this] { cmdFile_Click(); });
    connect(cmdCalcs, &QPushButton::clicked, this, [] { Forms::showModal("frmCalcs"); });
    connect(cmdAbout, &QPushButton::clicked, this, [this] { cmdAbout_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });

    // Load steps.
    Ui::hourglass();
    move(0, 0);
    // Maximised; the screen's work area as well, for desktops without a window manager.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    setWindowIcon(Ui::picture(QStringLiteral("Ombrel.ico")));
    Ui::showPicture(Image6, QStringLiteral("Check.ico"));
    Ui::showPicture(Image1, QStringLiteral("Point.ico"));
    Ui::showPicture(Image2, QStringLiteral("Check.ico"));
    Ui::showPicture(Image3, QStringLiteral("Check.ico"));
    Ui::showPicture(Image4, QStringLiteral("Check.ico"));
    // The layout is applied before startState and the icon states, and initialisation runs last,
    // after the controls are in place.
    SetScreenLayout();
    startState();
    Image1->show();
    Image2->hide();
    Image3->hide();
    Image4->hide();
    ProgInitialize();
    Ui::defaultPointer();
}

frmMain::~frmMain() { Forms::forget(this); }

void frmMain::SetScreenLayout() { applyScreenLayout(Module2::ScreenRes()); }

void frmMain::applyScreenLayout(const QString& screenSize)
{
    const ScreenLayout* l = screenLayoutFor(screenSize);
    // For an unlisted size nothing moves, so the controls stay where the constructor put them.
    if (!l)
        return;
    Ui::moveTo(fmInputs, l->fmInputs[0], l->fmInputs[1]);
    Ui::moveTo(cmdRunSm, l->cmdRunSm[0], l->cmdRunSm[1]);
    Ui::moveTo(fmOutpt, l->fmOutpt[0], l->fmOutpt[1]);
    Ui::moveTo(fmCalc, l->fmCalc[0], l->fmCalc[1]);
    Ui::moveTo(Frame3, l->Frame3[0], l->Frame3[1]);
    Ui::moveTo(Frame2, l->Frame2[0], l->Frame2[1]);
}

void frmMain::ProgInitialize() { Startup::initialize(sim(), Program::folder()); }

void frmMain::setOutputs(bool enabled)
{
    // Each button is set along with its frame. In Qt, a child disabled on its own stays disabled
    // when its parent is enabled again, so setting them together keeps them consistent.
    for (QWidget* w : {static_cast<QWidget*>(fmOutpt), static_cast<QWidget*>(cmdChemParm),
                       static_cast<QWidget*>(cmdEnvParm), static_cast<QWidget*>(cmdResults),
                       static_cast<QWidget*>(cmdDiag)})
        w->setEnabled(enabled);
}

void frmMain::setTools(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(Frame3), static_cast<QWidget*>(cmdNewSm),
                       static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdFile)})
        w->setEnabled(enabled);
}

// Only Simulation ID is enabled. Callers set the check and pointer icons themselves.
void frmMain::startState()
{
    cmdUseID->setEnabled(true);
    cmdChemP->setEnabled(false);
    cmdEmis->setEnabled(false);
    cmdEnvP->setEnabled(false);
    setOutputs(false);
    cmdRunSm->setEnabled(false);
    setTools(false);
}

// The boxes are refilled from the accepted ID and comments before the window shows, so unaccepted
// edits from an earlier opening are replaced. Outputs and tools go off because the inputs may now
// change.
void frmMain::cmdUseID_Click()
{
    Ui::hourglass();
    setOutputs(false);
    setBoxText("frmSimID", "txtUseNm", sim().SimID);
    setBoxText("frmSimID", "txtComments", sim().SimComments);
    setTools(false);
    Ui::defaultPointer();
    Forms::showModal(QStringLiteral("frmSimID"));
}

// Any input window can change the model, so outputs and tools stay off until Compute succeeds
// again. Compute itself stays enabled.
void frmMain::openInput(const char* form)
{
    Ui::hourglass();
    setOutputs(false);
    setTools(false);
    Ui::defaultPointer();
    Forms::showModal(QString::fromLatin1(form));
}

void frmMain::openOutput(const char* form)
{
    Ui::hourglass();
    Forms::get(QString::fromLatin1(form));
    Forms::showModal(QString::fromLatin1(form));
    Ui::defaultPointer();
}

void frmMain::cmdRunSm_Click()
{
    Ui::hourglass();
    // Only a successful result enables the outputs and tools. On failure they stay as they were,
    // and focus returns to Compute so the user can try again after fixing inputs.
    const DeclarsCalcs::CalcResult r = DeclarsCalcs::CalcModel(sim(), sim().Henry);
    if (r.ok) {
        setOutputs(true);
        setTools(true);
        cmdChemParm->setFocus();
        Ui::defaultPointer();
        return;
    }
    cmdRunSm->setFocus();
    Ui::defaultPointer();
    // The message names the failing quantity by its description and its own name, and the step
    // where it failed.
    const QString text =
        QStringLiteral("The model cannot be computed with the current inputs.\r\n"
                       "The calculation of %1 (%2, step %3 of the model) gives no valid "
                       "number.\r\nPlease check the inputs and press Compute again.")
            .arg(DeclarsCalcs::quantityDescription(r.quantity), r.quantity)
            .arg(r.step);
    sim().MsgAnswer = QString::number(MsgBox(text, 48, QStringLiteral("Cannot Compute")));
}

void frmMain::cmdNewSm_Click()
{
    const QString text = QStringLiteral(
        "\"New Simulation\" results in all program \r\n"
        "forms resetting to their defaults values\r\n"
        "in order to begin a New Simulation\r\n"
        "Select \"OK\" to Proceed.");
    sim().MsgAnswer = QString::number(MsgBox(text, 33, QStringLiteral(" New Simulation ")));
    // Any answer other than "1" leaves everything as it is and puts focus on Print.
    if (sim().MsgAnswer != QLatin1String("1")) {
        cmdPrint->setFocus();
        return;
    }
    Ui::hourglass();
    startState();
    Image1->show();
    Image2->hide();
    Image3->hide();
    Image4->hide();
    Image6->hide();
    sim().SimID.clear();
    sim().SimComments.clear();
    // The input, output and print windows are unloaded so that none keeps typed texts from the old
    // simulation.
    for (const char* form : {"frmSimID", "frmChemProp", "frmFishProp", "frmConc", "frmChemParm",
                             "frmFishParm", "frmResults", "frmDiagram", "frmPrint"})
        Forms::unload(QString::fromLatin1(form));
    cmdUseID->setFocus();
    Ui::defaultPointer();
}

void frmMain::cmdPrint_Click()
{
    Ui::hourglass();
    // The shared ID goes into frmPrint's Text2, and the comments go into its Text1.
    setBoxText("frmPrint", "Text2", sim().SimID);
    setBoxText("frmPrint", "Text1", sim().SimComments);
    Ui::defaultPointer();
    Forms::showModal(QStringLiteral("frmPrint"));
}

void frmMain::cmdFile_Click()
{
    FileDialog::SaveRequest request;
    request.title = QStringLiteral("Save Simulation Data");
    request.folder = Program::folder();
    // The proposed name comes from the save counter. For example, a SaveCount of 3 proposes
    // Sim3.csv.
    request.defaultName =
        QStringLiteral("Sim") + QString::number(sim().SaveCount) + QStringLiteral(".csv");
    request.filter = QStringLiteral("CSV (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = FileDialog::getSaveFileName(request);
    // An empty path means the dialog was cancelled. Either then or after a failed save, the
    // counter stays, so the same name is proposed next time.
    if (path.isEmpty() || !SaveFile(path))
        return;
    // The proposed number stops at the largest it can hold rather than turning negative.
    if (sim().SaveCount < std::numeric_limits<std::int16_t>::max())
        ++sim().SaveCount;
    cmdAbout->setFocus();
}

bool frmMain::SaveFile(const QString& path)
{
    Ui::hourglass();
    // The lines are told whether Henry's value was typed in or derived by the model.
    const bool derived = !sim().Henry.entered;
    const QString date = Loc::shortDate(QDate::currentDate());
    const QString time = Loc::timeOfDay(QTime::currentTime());
    const QByteArray bytes = CsvFile::encode(CsvFile::lines(sim(), derived, date, time));

    // Written beside the target and renamed over it at the end, so that a failure never
    // leaves a half-written file in place of an earlier one.
    // Unbuffered, so that a short write (a full disk) shows here and is not lost in a flush;
    // the write after a short one reports the reason.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // A partial write carries on from where it stopped. For example, 1000 bytes written as 600
    // then 400 takes two passes. A write returning 0 or less ends the loop with ok false.
    for (qint64 done = 0; ok && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        ok = n > 0;
        done += n;
    }
    // Committing renames the finished file over the target. It is attempted only when every byte
    // was written.
    ok = ok && file.commit();
    // The reason is kept here so it can go into the message after the temporary file is discarded.
    const QString reason = file.errorString();
    if (!ok)
        file.cancelWriting();
    Ui::defaultPointer();
    if (ok)
        return true;
    const QString text =
        QStringLiteral("The simulation could not be saved to the file\r\n%1\r\n\r\n%2")
            .arg(QDir::toNativeSeparators(path), reason);
    sim().MsgAnswer = QString::number(MsgBox(text, 48, QStringLiteral("Cannot Save File")));
    return false;
}

void frmMain::cmdAbout_Click()
{
    Ui::hourglass();
    Forms::showModal(QStringLiteral("frmAbout"));
    Ui::defaultPointer();
}

void frmMain::cmdHelp_Click()
{
    Ui::hourglass();
    sim().HelpTopic = QStringLiteral("MAIN");
    Forms::showModal(QStringLiteral("frmHelpLarge"));
    Ui::defaultPointer();
}

void frmMain::cmdQuit_Click()
{
    sim().MsgAnswer = QString::number(MsgBox(
        QStringLiteral(" Do you wish to exit the Ombrel program? "), 33,
        QStringLiteral("Program Exit")));
    // Only the answer "1" ends the program.
    if (sim().MsgAnswer == QLatin1String("1"))
        Program::end();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closing the window ends the program without the question that Quit asks.
    event->accept();
    Program::end();
}
