// Start-up against the desktop: the splash timer, a quit from outside while the splash is
// up, and the main window's layout on screens of every size and display scale factor.
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/frmmain.h"
#include "core/frmsplash.h"
#include "core/module2.h"
#include "platform/forms.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// Run in a child process that has a screen of the size and scale factor under test: prints
// the screen size text and every control of the main window that leaves the screen.
int layoutProbe(int argc, char** argv)
{
    // Runs in the child process with its own application. Screen geometry is in logical pixels, so
    // it reflects QT_SCALE_FACTOR. Each control's rectangle is taken relative to the main window's
    // top-left and must lie inside that geometry.
    QApplication app(argc, argv);
    frmMain* m = Forms::get<frmMain>();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTextStream out(stdout);
    out << "size " << Module2::ScreenRes() << '\n';
    // The casts give the initializer list one element type across the different control types.
    for (QWidget* w : {static_cast<QWidget*>(m->fmInputs), static_cast<QWidget*>(m->cmdRunSm),
                       static_cast<QWidget*>(m->fmOutpt), static_cast<QWidget*>(m->fmCalc),
                       static_cast<QWidget*>(m->Frame3), static_cast<QWidget*>(m->Frame2),
                       static_cast<QWidget*>(m->cmdQuit)}) {
        const QRect onScreen(w->mapTo(m, QPoint(0, 0)), w->size());
        if (!screen.contains(onScreen))
            out << "off " << w->objectName() << '\n';
    }
    // Output is flushed before returning so the parent reads every line.
    out.flush();
    return 0;
}

}  // namespace

class TestStartupDisplay : public QObject {
    Q_OBJECT

private slots:
    // Both init and cleanup reset the program, so no window loaded by one test remains for the
    // next test or for exit.
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }

    void splashTimerIsPrecise();
    void quitFromOutsideEndsProgram_data();
    void quitFromOutsideEndsProgram();
    void layoutFitsAtEveryScale_data();
    void layoutFitsAtEveryScale();
};

// The splash starts its 3000 ms precise timer as soon as Forms::get creates it.
void TestStartupDisplay::splashTimerIsPrecise()
{
    frmSplash* splash = Forms::get<frmSplash>();
    QCOMPARE(splash->SplashTimer->interval(), 3000);
    QCOMPARE(splash->SplashTimer->timerType(), Qt::PreciseTimer);
    QVERIFY(splash->SplashTimer->isActive());
}

void TestStartupDisplay::quitFromOutsideEndsProgram_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("splash up") << "splash";
    QTest::newRow("main window") << "main";
    QTest::newRow("notes open over the main window") << "notes";
    QTest::newRow("About open over the main window") << "about";
}

// The notes and About windows are opened from zero-delay timers because showModal blocks; that way
// they run inside exec. The quit arrives at 200 ms. The 10 s fallback exits with 7 so that a
// refused quit fails the comparison instead of hanging. The 2500 ms bound lies below the splash's
// 3000 ms interval, and every form must be unloaded once exec returns.
void TestStartupDisplay::quitFromOutsideEndsProgram()
{
    QFETCH(QString, state);
    if (state == QLatin1String("splash")) {
        Forms::get<frmSplash>()->show();
    } else {
        Forms::get<frmMain>()->show();
        // Modal windows without a cancel button, which refuse a close of their own.
        if (state == QLatin1String("notes"))
            QTimer::singleShot(0, [] { Forms::showModal(QStringLiteral("frmCalcs")); });
        if (state == QLatin1String("about"))
            QTimer::singleShot(0, [] { Forms::showModal(QStringLiteral("frmAbout")); });
    }
    QTimer::singleShot(200, [] { QCoreApplication::quit(); });
    // Were the quit refused, the loop would run on (and the splash open the main window).
    QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });
    QElapsedTimer clock;
    clock.start();
    const int code = QCoreApplication::exec();
    QCOMPARE(code, 0);
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(Forms::loadedNames(), QStringList());
}

void TestStartupDisplay::layoutFitsAtEveryScale_data()
{
    QTest::addColumn<QSize>("device");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("size");  // what ScreenRes reports: the logical size
    const struct {
        int w, h;
    } screens[] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 768}, {1280, 1024}};
    for (const auto& s : screens) {
        QTest::addRow("%dx%d at 1.0", s.w, s.h)
            << QSize(s.w, s.h) << "1.0" << QStringLiteral("%1x%2").arg(s.w).arg(s.h);
    }
    // Scaled screens whose logical size is a row of the layout table.
    QTest::newRow("1000x750 at 1.25 is 800x600") << QSize(1000, 750) << "1.25"
                                                 << "800x600";
    QTest::newRow("1280x960 at 1.25 is 1024x768") << QSize(1280, 960) << "1.25"
                                                  << "1024x768";
    QTest::newRow("1600x1280 at 1.25 is 1280x1024") << QSize(1600, 1280) << "1.25"
                                                    << "1280x1024";
    QTest::newRow("1200x900 at 1.5 is 800x600") << QSize(1200, 900) << "1.5"
                                                << "800x600";
    QTest::newRow("1536x1152 at 1.5 is 1024x768") << QSize(1536, 1152) << "1.5"
                                                  << "1024x768";
    QTest::newRow("1920x1536 at 1.5 is 1280x1024") << QSize(1920, 1536) << "1.5"
                                                   << "1280x1024";
    QTest::newRow("2048x1536 at 2.0 is 1024x768") << QSize(2048, 1536) << "2.0"
                                                  << "1024x768";
    QTest::newRow("2560x2048 at 2.0 is 1280x1024") << QSize(2560, 2048) << "2.0"
                                                   << "1280x1024";
    // Scaled screens that fall between the rows keep the designed places.
    QTest::newRow("1024x768 at 1.25") << QSize(1024, 768) << "1.25"
                                      << "819x614";
    QTest::newRow("1280x1024 at 1.25") << QSize(1280, 1024) << "1.25"
                                       << "1024x819";
    QTest::newRow("1280x1024 at 1.5") << QSize(1280, 1024) << "1.5"
                                      << "853x683";
    QTest::newRow("1536x1024 at 1.5") << QSize(1536, 1024) << "1.5"
                                      << "1024x683";
    QTest::newRow("1920x1080 at 1.5") << QSize(1920, 1080) << "1.5"
                                      << "1280x720";
    QTest::newRow("1920x1080 at 2.0") << QSize(1920, 1080) << "2.0"
                                      << "960x540";
    QTest::newRow("2560x1600 at 2.0") << QSize(2560, 1600) << "2.0"
                                      << "1280x800";
}

// Writes an offscreen-platform screen description of the device size at 96 dpi with a pixel ratio
// of 1, leaving QT_SCALE_FACTOR to do the scaling. It then reruns this executable with
// --layout-probe. The first output line must give the expected size, and no control may be
// reported off the screen.
void TestStartupDisplay::layoutFitsAtEveryScale()
{
    QFETCH(QSize, device);
    QFETCH(QString, factor);
    QFETCH(QString, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"screens\":[{\"name\":\"probe\",\"x\":0,\"y\":0,\"width\":%1,"
                              "\"height\":%2,\"logicalDpi\":96,\"dpr\":1}]}")
                   .arg(device.width())
                   .arg(device.height())
                   .toUtf8());
    file.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), factor);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--layout-probe")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("size ") + size);
    QCOMPARE(lines.mid(1), QStringList());  // no control off the screen
}

// When the last argument is --layout-probe, the probe is run with argc reduced by one so
// QApplication never sees the flag; otherwise the test suite runs as usual.
int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[argc - 1], "--layout-probe") == 0)
        return layoutProbe(argc - 1, argv);
    QApplication app(argc, argv);
    TestStartupDisplay suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_startupdisplay.moc"
