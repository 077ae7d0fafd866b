// The real program on a desktop: under Xvfb with openbox, driven with real keys and clicks
// (xdotool) and read as the window manager sees it (xprop, xwininfo). Each test starts its own
// X server, window manager and program, and stops them by their process.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

#include "core/declarscalcs.h"
#include "core/startup.h"
#include "platform/msgbox.h"

namespace {

constexpr int WaitMs = 20000;

// Runs in a child process on the suite's display: the program's message box, as it shows one.
int messageProbe(int argc, char** argv) {
    QApplication app(argc, argv);
    return MsgBox(QStringLiteral("A message"), 48, QString::fromUtf8(argv[argc - 1]));
}

// The suite's own X server and window manager, and the program on them.
class Desktop {
public:
    ~Desktop() { stop(); }

    // Empty when both are up, else what failed.
    QString start(const QString& titleFont, int titlePoints) {
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        // The server writes its display number to our end of its standard output.
        xvfb_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x1024x24")});
        xvfb_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        xvfb_.start();
        if (!xvfb_.waitForStarted())
            return QStringLiteral("Xvfb did not start");
        QElapsedTimer t;
        t.start();
        while (!xvfb_.canReadLine() && t.elapsed() < WaitMs && xvfb_.state() == QProcess::Running)
            xvfb_.waitForReadyRead(100);
        display_ = QLatin1Char(':') + QString::fromLatin1(xvfb_.readLine()).trimmed();
        if (display_.size() < 2)
            return QStringLiteral("Xvfb gave no display");

        // openbox's own configuration, with the title font under test.
        QFile system(QStringLiteral("/etc/xdg/openbox/rc.xml"));
        if (!system.open(QIODevice::ReadOnly))
            return QStringLiteral("no /etc/xdg/openbox/rc.xml");
        QString rc = QString::fromUtf8(system.readAll());
        static const QRegularExpression font(QStringLiteral(
            "<font "
            "place=\"(Active|Inactive)Window\">\\s*<name>[^<]*</name>\\s*<size>[^<]*</size>"));
        rc.replace(font, QStringLiteral("<font place=\"\\1Window\"><name>%1</name><size>%2</size>")
                             .arg(titleFont)
                             .arg(titlePoints));
        rcPath_ = dir_.filePath(QStringLiteral("rc.xml"));
        QFile own(rcPath_);
        if (!own.open(QIODevice::WriteOnly) || own.write(rc.toUtf8()) < 0)
            return QStringLiteral("cannot write rc.xml");
        own.close();
        wm_.setProcessEnvironment(environment());
        wm_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), rcPath_});
        if (!wm_.waitForStarted())
            return QStringLiteral("openbox did not start");
        // Managing once it has said so on the root window.
        if (!waitFor([this] {
                return x(QStringLiteral("xprop"),
                         {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QLatin1String("window id"));
            }))
            return QStringLiteral("openbox does not manage %1 (%2)")
                .arg(display_, wm_.state() == QProcess::Running ? QStringLiteral("running")
                                                                : QStringLiteral("ended"));
        return QString();
    }

    void stop() {
        for (QProcess* p : {&program_, &probe_, &wm_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display_);
        return env;
    }

    // The real program from its program folder.
    bool startProgram() {
        program_.setProcessEnvironment(environment());
        program_.setWorkingDirectory(QStringLiteral(OMBREL_PROGRAM_FOLDER));
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QStringLiteral(OMBREL_PROGRAM_FOLDER "/ombrel"), {});
        return program_.waitForStarted();
    }

    // This suite in a child process showing one message box.
    bool startProbe(const QString& title) {
        probe_.setProcessEnvironment(environment());
        probe_.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--message-probe"), title});
        return probe_.waitForStarted();
    }

    QString x(const QString& tool, const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(tool, args);
        if (!p.waitForFinished(10000))
            return QString();
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    static bool waitFor(const std::function<bool()>& done, int ms = WaitMs) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    static QList<quint32> ids(const QString& text) {
        QList<quint32> list;
        static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto it = hex.globalMatch(text); it.hasNext();)
            list << it.next().captured().toUInt(nullptr, 16);
        return list;
    }

    // The windows the window manager manages now.
    QList<quint32> rootWindows() const {
        return ids(x(QStringLiteral("xprop"),
                     {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})
                       .section(QLatin1Char('#'), 1));
    }

    // A property's value as xprop writes it, empty when the window has none.
    QString property(quint32 w, const char* name) const {
        const QString out =
            x(QStringLiteral("xprop"), {QStringLiteral("-id"), hexId(w), QStringLiteral("-notype"),
                                        QString::fromLatin1(name)});
        if (out.contains(QLatin1String("not found")) || !out.startsWith(QLatin1String(name)))
            return QString();
        // "NAME = value", or "NAME: window id # 0x..." for a window.
        const QString rest = out.mid(int(qstrlen(name))).trimmed();
        return rest.mid(1).trimmed();
    }
    QString text(quint32 w, const char* name) const {
        QString v = property(w, name);
        return v.size() >= 2 ? v.mid(1, v.size() - 2) : QString();
    }

    // The managed window with that role (a form's name), or with that title and no role.
    quint32 find(const QString& role, const QString& title = QString()) const {
        for (quint32 w : rootWindows()) {
            if (!role.isEmpty() && text(w, "WM_WINDOW_ROLE") == role)
                return w;
            if (role.isEmpty() && text(w, "WM_NAME") == title &&
                text(w, "WM_WINDOW_ROLE").isEmpty())
                return w;
        }
        return 0;
    }
    quint32 waitFind(const QString& role, const QString& title = QString()) const {
        quint32 found = 0;
        waitFor([&] { return (found = find(role, title)) != 0; });
        return found;
    }
    bool waitGone(quint32 w) const {
        return waitFor([&] { return !rootWindows().contains(w); });
    }

    // The window's parent, and its children with their geometry, as xwininfo reports them.
    quint32 parent(quint32 w) const {
        const QString out = x(QStringLiteral("xwininfo"),
                              {QStringLiteral("-children"), QStringLiteral("-id"), hexId(w)});
        static const QRegularExpression re(QStringLiteral("Parent window id: (0x[0-9a-f]+)"));
        return re.match(out).captured(1).toUInt(nullptr, 16);
    }
    QList<QPair<quint32, QRect>> children(quint32 w) const {
        QList<QPair<quint32, QRect>> list;
        const QString out = x(QStringLiteral("xwininfo"),
                              {QStringLiteral("-children"), QStringLiteral("-id"), hexId(w)});
        static const QRegularExpression re(
            QStringLiteral("^\\s+(0x[0-9a-f]+) .*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s+\\+"),
            QRegularExpression::MultilineOption);
        for (auto it = re.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            list.append({m.captured(1).toUInt(nullptr, 16),
                         QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                               m.captured(3).toInt())});
        }
        return list;
    }
    QPoint origin(quint32 w) const {
        const QString out = x(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hexId(w)});
        static const QRegularExpression re(
            QStringLiteral(
                "Absolute upper-left X:\\s+(-?\\d+).*Absolute upper-left Y:\\s+(-?\\d+)"),
            QRegularExpression::DotMatchesEverythingOption);
        const auto m = re.match(out);
        return QPoint(m.captured(1).toInt(), m.captured(2).toInt());
    }

    void key(const QString& keys) const {
        x(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    }
    void type(const QString& text) const {
        x(QStringLiteral("xdotool"), {QStringLiteral("type"), text});
    }
    // A click on the middle of a button of a form, placed as the form places it (in twips).
    void click(quint32 w, int left, int top, int width, int height = 375) const {
        const QPoint p = origin(w) + QPoint(px(left + width / 2), px(top + height / 2));
        x(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
           QStringLiteral("click"), QStringLiteral("1")});
    }
    // The focus to a button without pressing it: pressed, and let go away from it.
    void focus(quint32 w, int left, int top, int width, int height = 375) const {
        const QPoint p = origin(w) + QPoint(px(left + width / 2), px(top + height / 2));
        const QPoint away = origin(w) + QPoint(2, 2);
        x(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
           QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
           QString::number(away.x()), QString::number(away.y()), QStringLiteral("mouseup"),
           QStringLiteral("1")});
    }
    // Twips at the 96 dpi that Qt gives an X screen without a resolution setting.
    static int px(int twips) { return int(std::lround(twips * 96 / 1440.0)); }
    static QString hexId(quint32 w) { return QStringLiteral("0x%1").arg(w, 0, 16); }

    QString rcPath() const { return rcPath_; }
    QProcess& program() { return program_; }

private:
    QTemporaryDir dir_;
    QProcess xvfb_;
    QProcess wm_;
    QProcess program_;
    QProcess probe_;
    QString display_;
    QString rcPath_;
};

// The title font of the running openbox, from the configuration it was started with.
QFont openboxTitleFont(const QString& rcPath) {
    QFile f(rcPath);
    f.open(QIODevice::ReadOnly);
    static const QRegularExpression re(QStringLiteral(
        "<font place=\"ActiveWindow\">\\s*<name>([^<]*)</name>\\s*<size>([^<]*)</size>"
        "(?:\\s*<!--[^>]*-->)?\\s*<weight>([^<]*)</weight>"));
    const auto m = re.match(QString::fromUtf8(f.readAll()));
    QFont font(m.captured(1));
    font.setPointSizeF(m.captured(2).toDouble());
    font.setBold(m.captured(3) == QLatin1String("bold"));
    return font;
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { desktop_.reset(); }

    void formsAreDialogsOverTheirOpener();
    void splashHasTheFormsHints();
    void messageBoxesShowTheirWholeTitle_data();
    void messageBoxesShowTheirWholeTitle();
    void messageBoxesOfTheProgram_data();
    void messageBoxesOfTheProgram();
    void enterThroughASimulation();

private:
    // Waits for the main window of a program started now, with the splash gone.
    quint32 mainWindow();
    // Waits for the form `role` and checks it as a window manager sees it: a modal dialog
    // without decorations, out of the task bar and the pager, transient for `opener`.
    quint32 expectForm(const QString& role, quint32 opener);
    void expectWholeTitle(quint32 box, const QString& title);

    std::unique_ptr<Desktop> desktop_;
};

void TestDesktop::init() {
    // Sans at 11 points bold: the largest of the usual window managers' default title fonts.
    // The servers are the test's tools, not what it tests: on a loaded machine one that has
    // not come up is started afresh once.
    QString failure;
    for (int attempt = 0; attempt < 2; ++attempt) {
        desktop_ = std::make_unique<Desktop>();
        failure = desktop_->start(QStringLiteral("sans"), 11);
        if (failure.isEmpty())
            break;
        qWarning("desktop: %s; starting again", qPrintable(failure));
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

quint32 TestDesktop::mainWindow() {
    Desktop& d = *desktop_;
    if (d.program().state() == QProcess::NotRunning && !d.startProgram())
        return 0;
    quint32 main = 0;
    Desktop::waitFor([&] {
        main = d.find(QString(), QStringLiteral("Ombrel"));
        return main && !d.find(QStringLiteral("frmSplash")) &&
               Desktop::ids(d.x(QStringLiteral("xprop"),
                                {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                                .section(QLatin1Char('#'), 1))
                   .contains(main);
    });
    return main;
}

quint32 TestDesktop::expectForm(const QString& role, quint32 opener) {
    Desktop& d = *desktop_;
    const quint32 w = d.waitFind(role);
    if (!w) {
        QTest::qFail(qPrintable(role + QStringLiteral(" did not open")), __FILE__, __LINE__);
        return 0;
    }
    const QString states = d.property(w, "_NET_WM_STATE");
    const QString what = role + QStringLiteral(": ");
    for (const char* s :
         {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_MODAL"}) {
        if (!states.contains(QLatin1String(s))) {
            QTest::qFail(qPrintable(what + QStringLiteral("state is ") + states), __FILE__,
                         __LINE__);
            return 0;
        }
    }
    const QList<quint32> transientFor = Desktop::ids(d.property(w, "WM_TRANSIENT_FOR"));
    if (transientFor != QList<quint32>{opener}) {
        QTest::qFail(
            qPrintable(what + QStringLiteral("transient for ") + d.property(w, "WM_TRANSIENT_FOR") +
                       QStringLiteral(", not ") + Desktop::hexId(opener)),
            __FILE__, __LINE__);
        return 0;
    }
    if (!d.property(w, "_NET_WM_WINDOW_TYPE")
             .startsWith(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")) ||
        !d.property(w, "_MOTIF_WM_HINTS").startsWith(QLatin1String("0x2, 0x0,"))) {
        QTest::qFail(qPrintable(what + QStringLiteral("not a dialog without decorations")),
                     __FILE__, __LINE__);
        return 0;
    }
    return w;
}

void TestDesktop::formsAreDialogsOverTheirOpener() {
    Desktop& d = *desktop_;
    const quint32 main = mainWindow();
    QVERIFY(main);
    QVERIFY(d.property(main, "_NET_WM_STATE").contains(QLatin1String("MAXIMIZED")));
    // A help viewer over `opener`, closed with Space on its Close button, which has the focus.
    const auto help = [&](quint32 opener, const char* viewer) {
        const quint32 h = expectForm(QString::fromLatin1(viewer), opener);
        if (!h)
            return false;
        d.key(QStringLiteral("space"));
        return d.waitGone(h);
    };
#define FORM(var, role, opener)                                   \
    const quint32 var = expectForm(QStringLiteral(role), opener); \
    if (QTest::currentTestFailed())                               \
        return;

    // The input windows, each from the step button that has the focus, and what they open.
    d.key(QStringLiteral("space"));
    FORM(simId, "frmSimID", main);
    d.click(simId, 3600, 2520, 1095);
    QVERIFY(help(simId, "frmHelpSmall"));
    d.click(simId, 2280, 2520, 1095);
    QVERIFY(d.waitGone(simId));

    d.key(QStringLiteral("space"));
    FORM(chem, "frmChemProp", main);
    d.click(chem, 7080, 510, 1455);
    FORM(newChem, "frmNewChem", chem);
    d.click(newChem, 3555, 5280, 1095);
    QVERIFY(help(newChem, "frmHelpLarge"));
    d.key(QStringLiteral("Escape"));
    QVERIFY(d.waitGone(newChem));
    d.click(chem, 7440, 3420, 1095);
    QVERIFY(help(chem, "frmHelpLarge"));
    // Delete of the record as stored asks to confirm; of one changed in the window, what to do.
    d.click(chem, 2160, 3420, 1335);
    FORM(chemConfirm, "frmDatabaseOp", chem);
    d.key(QStringLiteral("Escape"));
    QVERIFY(d.waitGone(chemConfirm));
    d.click(chem, 2640, 1380, 1095, 285);  // the molecular mass
    d.key(QStringLiteral("ctrl+a"));
    d.type(QStringLiteral("100"));
    d.click(chem, 2160, 3420, 1335);
    FORM(chemMessage, "frmDBMessage", chem);
    d.key(QStringLiteral("Escape"));
    QVERIFY(d.waitGone(chemMessage));
    d.key(QStringLiteral("Escape"));  // Cancel puts the record back
    QVERIFY(d.waitGone(chem));
    d.key(QStringLiteral("space"));
    FORM(chemAgain, "frmChemProp", main);
    d.click(chemAgain, 5040, 3420, 1095);
    QVERIFY(d.waitGone(chemAgain));

    d.key(QStringLiteral("space"));
    FORM(fish, "frmFishProp", main);
    d.click(fish, 7545, 510, 1335);
    FORM(newFish, "frmNewFish", fish);
    d.key(QStringLiteral("Escape"));
    QVERIFY(d.waitGone(newFish));
    d.click(fish, 7980, 4605, 900);
    QVERIFY(help(fish, "frmHelpLarge"));
    d.click(fish, 7560, 3810, 1080);  // Delete
    FORM(fishConfirm, "frmDbOpEnv", fish);
    d.click(fishConfirm, 6240, 6000, 1095);  // Cancel
    QVERIFY(d.waitGone(fishConfirm));
    d.click(fish, 3540, 4440, 1020, 285);
    d.key(QStringLiteral("ctrl+a"));
    d.type(QStringLiteral("7"));
    d.click(fish, 7560, 3810, 1080);
    FORM(fishMessage, "frmEnvDBMessage", fish);
    d.key(QStringLiteral("Escape"));
    QVERIFY(d.waitGone(fishMessage));
    d.key(QStringLiteral("Escape"));
    QVERIFY(d.waitGone(fish));
    d.key(QStringLiteral("space"));
    FORM(fishAgain, "frmFishProp", main);
    d.click(fishAgain, 6000, 4605, 900);
    QVERIFY(d.waitGone(fishAgain));

    d.key(QStringLiteral("space"));
    FORM(conc, "frmConc", main);
    d.click(conc, 4560, 2040, 1095);
    QVERIFY(help(conc, "frmHelpSmall"));
    d.click(conc, 240, 2040, 1455);  // Sample Values
    d.click(conc, 1920, 2040, 1095);
    QVERIFY(d.waitGone(conc));

    // Compute, then each output window from the button that has the focus.
    d.key(QStringLiteral("space"));
    d.key(QStringLiteral("space"));
    FORM(chemParm, "frmChemParm", main);
    d.click(chemParm, 5400, 4920, 1095);
    QVERIFY(help(chemParm, "frmHelpLarge"));
    d.click(chemParm, 4080, 4920, 1095);
    QVERIFY(d.waitGone(chemParm));
    d.key(QStringLiteral("space"));
    FORM(fishParm, "frmFishParm", main);
    d.click(fishParm, 5280, 5520, 1095);
    QVERIFY(d.waitGone(fishParm));
    d.key(QStringLiteral("space"));
    FORM(results, "frmResults", main);
    d.click(results, 6000, 5760, 1095);
    QVERIFY(d.waitGone(results));
    d.key(QStringLiteral("space"));
    FORM(diagram, "frmDiagram", main);
    d.click(diagram, 7800, 7200, 1095);
    QVERIFY(help(diagram, "frmHelpSmall"));
    d.click(diagram, 6480, 7200, 1095);
    QVERIFY(d.waitGone(diagram));

    // The tools, by their access keys.
    d.key(QStringLiteral("alt+d"));
    FORM(calcs, "frmCalcs", main);
    d.click(calcs, 3360, 5280, 1095);
    QVERIFY(d.waitGone(calcs));
    d.key(QStringLiteral("alt+p"));
    FORM(print, "frmPrint", main);
    d.click(print, 5160, 6480, 1095);
    QVERIFY(help(print, "frmHelpLarge"));
    d.key(QStringLiteral("Escape"));
    QVERIFY(d.waitGone(print));
    d.key(QStringLiteral("alt+a"));
    FORM(about, "frmAbout", main);
    d.click(about, 2520, 2400, 1335);  // New Features
    QVERIFY(help(about, "frmHelpLarge"));
    d.click(about, 2640, 6120, 1215);
    QVERIFY(d.waitGone(about));
    d.key(QStringLiteral("alt+h"));
    QVERIFY(help(main, "frmHelpLarge"));
#undef FORM

    // Minimising the main window takes the form over it along (openbox iconifies transients).
    d.key(QStringLiteral("alt+a"));
    const quint32 aboutAgain = expectForm(QStringLiteral("frmAbout"), main);
    QVERIFY(aboutAgain);
    d.x(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Desktop::hexId(main)});
    QVERIFY(Desktop::waitFor(
        [&] { return d.property(aboutAgain, "_NET_WM_STATE").contains(QLatin1String("HIDDEN")); }));
}

void TestDesktop::splashHasTheFormsHints() {
    Desktop& d = *desktop_;
    QVERIFY(d.startProgram());
    const quint32 splash = d.waitFind(QStringLiteral("frmSplash"));
    QVERIFY(splash);
    const QString states = d.property(splash, "_NET_WM_STATE");
    QVERIFY2(states.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(states));
    QVERIFY2(states.contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER")), qPrintable(states));
    QCOMPARE(d.property(splash, "_MOTIF_WM_HINTS").left(9), QStringLiteral("0x2, 0x0,"));
    // No frame around it, and centred on the screen by the program.
    const QPoint at = d.origin(splash);
    const int width = Desktop::px(5595);
    const int height = Desktop::px(3945);
    QVERIFY2(qAbs(at.x() - (1280 - width) / 2) <= 1 && qAbs(at.y() - (1024 - height) / 2) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

void TestDesktop::expectWholeTitle(quint32 box, const QString& title) {
    // The frame's title label is the widest window in the frame's title bar.
    Desktop& d = *desktop_;
    const quint32 frame = d.parent(box);
    int label = 0;
    for (const auto& child : d.children(frame)) {
        if (child.first == box)
            continue;
        for (const auto& grandchild : d.children(child.first))
            label = std::max(label, grandchild.second.width());
    }
    const int text = QFontMetrics(openboxTitleFont(d.rcPath())).horizontalAdvance(title);
    QVERIFY2(label >= text + 4, qPrintable(QStringLiteral("\"%1\" is %2 px in the title font, the "
                                                          "title label %3 px")
                                               .arg(title)
                                               .arg(text)
                                               .arg(label)));
    const QString states = d.property(box, "_NET_WM_STATE");
    QVERIFY2(states.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(states));
}

void TestDesktop::messageBoxesShowTheirWholeTitle_data() {
    QTest::addColumn<QString>("title");
    SimulationState s;
    Startup::initialize(s, QDir::currentPath());
    const MessageTable& m = s.Messages;
    for (const QString& t :
         {m.TitleIncomplete, m.TitleZero, m.TitleNonNumeric, m.TitleBounds, m.TitleNegative,
          m.TitleCannotSaveChem, m.TitleCannotSaveEnv, m.TitleSaveChemToDB, m.TitleSaveEnvToDB})
        QTest::newRow(qPrintable(t)) << t;
    // The titles that the windows give their own boxes, and the rename boxes' titles, which
    // are the window's title strips.
    for (const char* t : {"Cannot Compute", " New Simulation ", "Cannot Save File", "Program Exit",
                          "Print", "Print Simulation", "Chemical Database", "Environment Database",
                          "Database Addition/Change/Deletion", "Database Message"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TestDesktop::messageBoxesShowTheirWholeTitle() {
    QFETCH(QString, title);
    Desktop& d = *desktop_;
    QVERIFY(d.startProbe(title));
    const quint32 box = d.waitFind(QString(), title);
    QVERIFY(box);
    expectWholeTitle(box, title);
}

void TestDesktop::messageBoxesOfTheProgram_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("window");  // 0 the main window, 1 Chemical Properties, 2 Fish
    QTest::newRow("exit") << "Program Exit"
                          << "alt+q" << 0;
    QTest::newRow("chemical saved unchanged") << "Cannot Save Current Chemical"
                                              << "" << 1;
    QTest::newRow("environment saved unchanged") << "Cannot Save Current Environment"
                                                 << "" << 2;
}

void TestDesktop::messageBoxesOfTheProgram() {
    QFETCH(QString, title);
    QFETCH(QString, keys);
    QFETCH(int, window);
    Desktop& d = *desktop_;
    const quint32 main = mainWindow();
    QVERIFY(main);
    quint32 opener = main;
    if (window >= 1) {
        d.key(QStringLiteral("space"));
        const quint32 simId = expectForm(QStringLiteral("frmSimID"), main);
        QVERIFY(simId);
        d.click(simId, 2280, 2520, 1095);
        QVERIFY(d.waitGone(simId));
        d.key(QStringLiteral("space"));
        opener = expectForm(QStringLiteral("frmChemProp"), main);
        QVERIFY(opener);
        if (window == 2) {
            d.click(opener, 5040, 3420, 1095);
            QVERIFY(d.waitGone(opener));
            d.key(QStringLiteral("space"));
            opener = expectForm(QStringLiteral("frmFishProp"), main);
            QVERIFY(opener);
            d.click(opener, 6240, 3810, 1080);  // Save
        } else {
            d.click(opener, 600, 3420, 1335);  // Save
        }
    } else {
        d.key(keys);
    }
    const quint32 box = d.waitFind(QString(), title);
    QVERIFY(box);
    QCOMPARE(Desktop::ids(d.property(box, "WM_TRANSIENT_FOR")), QList<quint32>{opener});
    QVERIFY(d.property(box, "_NET_WM_STATE").contains(QLatin1String("_NET_WM_STATE_MODAL")));
    expectWholeTitle(box, title);
    d.key(QStringLiteral("Escape"));
    QVERIFY(d.waitGone(box));
}

void TestDesktop::enterThroughASimulation() {
    // Return and keypad Enter on the focused button, in the order the main window guides.
    Desktop& d = *desktop_;
    const quint32 main = mainWindow();
    QVERIFY(main);
    const QString enter = QStringLiteral("Return");
    const QString keypad = QStringLiteral("KP_Enter");

    d.key(enter);
    quint32 w = expectForm(QStringLiteral("frmSimID"), main);
    QVERIFY(w);
    d.key(keypad);  // OK has the focus
    QVERIFY(d.waitGone(w));

    d.key(enter);
    w = expectForm(QStringLiteral("frmChemProp"), main);
    QVERIFY(w);
    d.focus(w, 7440, 3420, 1095);  // Help
    d.key(enter);
    const quint32 help = expectForm(QStringLiteral("frmHelpLarge"), w);
    QVERIFY(help);
    d.key(enter);  // Close has the focus
    QVERIFY(d.waitGone(help));
    d.focus(w, 5040, 3420, 1095);
    d.key(enter);
    QVERIFY(d.waitGone(w));

    d.key(keypad);
    w = expectForm(QStringLiteral("frmFishProp"), main);
    QVERIFY(w);
    d.focus(w, 6990, 4605, 900);  // Cancel
    d.key(enter);
    QVERIFY(d.waitGone(w));
    d.key(enter);  // the same step again: Cancel left the focus on it
    w = expectForm(QStringLiteral("frmFishProp"), main);
    QVERIFY(w);
    d.focus(w, 6000, 4605, 900);
    d.key(enter);
    QVERIFY(d.waitGone(w));

    d.key(enter);
    w = expectForm(QStringLiteral("frmConc"), main);
    QVERIFY(w);
    d.focus(w, 240, 2040, 1455);  // Sample Values
    d.key(enter);
    d.focus(w, 1920, 2040, 1095);
    d.key(enter);
    QVERIFY(d.waitGone(w));

    d.key(enter);  // Compute
    for (const char* output : {"frmChemParm", "frmFishParm", "frmResults", "frmDiagram"}) {
        d.key(enter);
        w = expectForm(QString::fromLatin1(output), main);
        QVERIFY2(w, output);
        d.key(enter);  // the window's OK has the focus
        QVERIFY2(d.waitGone(w), output);
    }
    // The guide ends on Display of the calculation notes; Enter on its focused Close.
    d.key(enter);
    w = expectForm(QStringLiteral("frmCalcs"), main);
    QVERIFY(w);
    d.focus(w, 3360, 5280, 1095);
    d.key(enter);
    QVERIFY(d.waitGone(w));
}

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[argc - 2], "--message-probe") == 0)
        return messageProbe(argc, argv);
    QApplication app(argc, argv);
    TestDesktop suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_desktop.moc"
