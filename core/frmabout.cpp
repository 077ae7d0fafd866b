#include "core/frmabout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/declarscalcs.h"
#include "core/helptopics.h"
#include "core/startup.h"
#include "platform/ui.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    auto* lb = new QLabel(parent);
    lb->setObjectName(QString::fromLatin1(name));
    lb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lb->setWordWrap(true);
    Ui::place(lb, l, t, w, h);
    return lb;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, int l, int t, int w,
                    int h)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    Ui::place(b, l, t, w, h);
    return b;
}

QString joined(std::initializer_list<const char*> lines)
{
    QStringList l;
    for (const char* line : lines)
        l << QString::fromUtf8(line);
    return l.join(CRLF);
}

}  // namespace

frmAbout::frmAbout() : Form(FormName, 6435, 6585)
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Ui::place(Frame1, 240, 120, 5895, 5775);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Ui::place(Image1, 2040, 360, 495, 495);

    Label1 = label(Frame1, "Label1", 2760, 360, 0, 0);
    Label1->setWordWrap(false);
    Label1->setFont(Ui::sansFont(24, true));
    Label1->setText(QStringLiteral("Ombrel"));
    Label1->adjustSize();

    Label3 = label(Frame1, "Label3", 360, 1080, 5175, 615);
    Label3->setFont(Ui::sansFont(9.75, true));
    Label7 = label(Frame1, "Label7", 600, 1800, 4695, 495);
    cmdNewFeat = button(Frame1, "cmdNewFeat", "&New Features", 2280, 2280, 1335, 375);
    Label4 = label(Frame1, "Label4", 120, 2760, 5655, 1455);
    Label5 = label(Frame1, "Label5", 120, 4440, 5655, 1095);

    Command1 = button(this, "Command1", "Close", 2640, 6120, 1215, 375);
    Command1->setFont(Ui::sansFont(9.75, true));

    // Neither button is the default: Qt would make the first one so, and Enter anywhere
    // in the window would press it.
    for (QPushButton* b : {cmdNewFeat, Command1})
        b->setAutoDefault(false);
    connect(cmdNewFeat, &QPushButton::clicked, this, [this] { cmdNewFeat_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Load steps.
    Ui::centre(this);
    Ui::showPicture(Image1, QStringLiteral("Ombrel.ico"));
    Label3->setText(Startup::description());
    Label7->setText(sim().NoticeText + CRLF + sim().VersionText);
    Label4->setText(joined({"Based on the following publications:",
                            "The Ombrel project (2026). Ombrel Model Calculations:",
                            "Z values, D values and the steady-state fish fugacity.", "",
                            "The Ombrel project (2026). Ombrel 2.00: General Program",
                            "Information and New Features (help files)."}));
    Label5->setText(
        Startup::maker() + QStringLiteral(", environmental fate modelling") + CRLF +
        joined({"Postal address: not published", "Web: none; the help files come with the program",
                "", "Programming: the Ombrel developers"}));
    Ui::defaultPointer();
}

void frmAbout::cmdNewFeat_Click()
{
    Ui::hourglass();
    sim().HelpTopic = QStringLiteral("NEWFEAT");
    Ui::defaultPointer();
    // No title strip here: nothing to grey, nothing to set back.
    Help::open(QStringLiteral("NEWFEAT"), nullptr);
}

void frmAbout::Command1_Click() { Forms::unload(QString::fromLatin1(FormName)); }
