/*
 * Shows a frameless, non-modal start-up window with the program's name, icon, description, notice
 * and version, and its maker. At load it stores the version and notice texts in the shared
 * simulation state and builds the notice line from them. A timer started as the last load step
 * fires after 3000 ms. Its handler stops it, shows the main window and unloads the splash.
 */
#include "core/frmsplash.h"

#include <QGroupBox>
#include <QLabel>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/startup.h"
#include "platform/ui.h"

frmSplash::frmSplash() : Form(FormName, 5595, 3945)
{
    setModal(false);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);

    Frame1 = Ui::frame(this, "Frame1", QString(), 360, 360, 4815, 3135);

    Label1 = Ui::label(Frame1, "Label1", "Ombrel", 2040, 360, 2175, 495);
    Label1->setFont(Ui::sansFont(24, true));

    Image1 = Ui::wrappedLabel(Frame1, "Image1", QString(), 1200, 360, 480, 480);

    Label2 = Ui::wrappedLabel(Frame1, "Label2", QString(), 360, 1080, 4095, 735,
                              Qt::AlignHCenter | Qt::AlignTop);
    Label2->setFont(Ui::sansFont(9.75, true));

    Label3 = Ui::wrappedLabel(Frame1, "Label3", QString(), 840, 2040, 3135, 375,
                              Qt::AlignHCenter | Qt::AlignTop);

    Label4 = Ui::wrappedLabel(Frame1, "Label4", QString(), 120, 2640, 4575, 255,
                              Qt::AlignHCenter | Qt::AlignTop);
    Label4->setFont(Ui::sansFont(9.75, true));
    Label4->setText(Startup::maker());

    SplashTimer = new QTimer(this);
    SplashTimer->setObjectName(QStringLiteral("SplashTimer"));
    SplashTimer->setInterval(3000);
    // A coarse timer may fire up to 5% early or late; the splash stays its full 3000 ms.
    SplashTimer->setTimerType(Qt::PreciseTimer);
    connect(SplashTimer, &QTimer::timeout, this, [this] { SplashTimer_Timer(); });

    // Load steps.
    SimulationState& s = sim();
    // Both texts are set before Label3 is built from them below.
    s.VersionText = QStringLiteral("Version 2.00");
    s.NoticeText = Startup::notice();
    // The hourglass set here stays for the whole splash period. The timer handler restores the
    // pointer.
    Ui::hourglass();
    Label2->setText(Startup::description());
    Label3->setText(s.NoticeText + QStringLiteral("\r\n") + s.VersionText);
    setWindowIcon(Ui::picture(QStringLiteral("Ombrel.ico")));
    Ui::showPicture(Image1, QStringLiteral("Ombrel.ico"));
    Ui::centre(this);
    SplashTimer->start();
}

void frmSplash::SplashTimer_Timer()
{
    // The timer is stopped first, so this handler runs only once.
    SplashTimer->stop();
    // The main window is shown before the splash unloads, so the program always has a window on
    // screen.
    Forms::get<frmMain>()->show();
    Forms::unload(QString::fromLatin1(FormName));
    Ui::defaultPointer();
}
