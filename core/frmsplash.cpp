#include "core/frmsplash.h"

#include <QGroupBox>
#include <QLabel>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/startup.h"
#include "platform/ui.h"

namespace {
QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    QLabel* lb = Ui::label(parent, name, QString(), l, t, w, h);
    lb->setWordWrap(true);
    return lb;
}
}  // namespace

frmSplash::frmSplash() : Form(FormName, 5595, 3945)
{
    setModal(false);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Ui::place(Frame1, 360, 360, 4815, 3135);

    Label1 = label(Frame1, "Label1", 2040, 360, 2175, 495);
    Label1->setText(QStringLiteral("Ombrel"));
    Label1->setFont(Ui::sansFont(24, true));
    Label1->setWordWrap(false);

    Image1 = label(Frame1, "Image1", 1200, 360, 480, 480);

    Label2 = label(Frame1, "Label2", 360, 1080, 4095, 735);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setFont(Ui::sansFont(9.75, true));

    Label3 = label(Frame1, "Label3", 840, 2040, 3135, 375);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Label4 = label(Frame1, "Label4", 120, 2640, 4575, 255);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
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
    s.VersionText = QStringLiteral("Version 2.00");
    s.NoticeText = Startup::notice();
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
    SplashTimer->stop();
    Forms::get<frmMain>()->show();
    Forms::unload(QString::fromLatin1(FormName));
    Ui::defaultPointer();
}
