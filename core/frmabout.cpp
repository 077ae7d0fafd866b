/*
 * Builds the About window: a frame of labels filled when it is constructed, from the shared state,
 * the start-up texts and fixed lines, plus two buttons. New Features records the help topic and
 * opens that page without a title strip. Close unloads the window by the same form name the
 * constructor passed to Form.
 */
#include "core/frmabout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/declarscalcs.h"
#include "core/helptopics.h"
#include "core/startup.h"
#include "platform/ui.h"

namespace {

// Line breaks inside the label texts use CR LF.
const QString CRLF = QStringLiteral("\r\n");

// Converts each UTF-8 line and joins them with CRLF. An empty string in the list becomes a blank
// line between paragraphs.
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
    Frame1 = Ui::frame(this, "Frame1", QString(), 240, 120, 5895, 5775);
    Image1 = Ui::label(Frame1, "Image1", QString(), 2040, 360, 495, 495);
    Image1->setScaledContents(true);
    Label1 = Ui::fittedLabel(Frame1, "Label1", "Ombrel", 2760, 360, Ui::sansFont(24, true),
                             Qt::AlignHCenter);

    Label3 = Ui::wrappedLabel(Frame1, "Label3", QString(), 360, 1080, 5175, 615,
                              Qt::AlignHCenter | Qt::AlignTop);
    Label3->setFont(Ui::sansFont(9.75, true));
    Label7 = Ui::wrappedLabel(Frame1, "Label7", QString(), 600, 1800, 4695, 495,
                              Qt::AlignHCenter | Qt::AlignTop);
    cmdNewFeat = Ui::pushButton(Frame1, "cmdNewFeat", "&New Features", 2280, 2280, 1335, 375);
    Label4 = Ui::wrappedLabel(Frame1, "Label4", QString(), 120, 2760, 5655, 1455,
                              Qt::AlignHCenter | Qt::AlignTop);
    Label5 = Ui::wrappedLabel(Frame1, "Label5", QString(), 120, 4440, 5655, 1095,
                              Qt::AlignHCenter | Qt::AlignTop);

    Command1 =
        Ui::pushButton(this, "Command1", "Close", 2640, 6120, 1215, 375, Ui::sansFont(9.75, true));

    connect(cmdNewFeat, &QPushButton::clicked, this, [this] { cmdNewFeat_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Load steps.
    Ui::centre(this);
    Ui::showPicture(Image1, QStringLiteral("Ombrel.ico"));
    Label3->setText(Startup::description());
    // Reads the notice and version from the shared state at the moment of construction. The window
    // therefore shows whatever start-up stored there, and both are empty if nothing did.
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
    // Stores the topic in the shared state before opening the page, so other code reading
    // HelpTopic sees the one now shown.
    sim().HelpTopic = QStringLiteral("NEWFEAT");
    Ui::defaultPointer();
    // No title strip here: nothing to grey, nothing to set back.
    Help::open(QStringLiteral("NEWFEAT"), nullptr);
}

// Unloads the window by the same name the constructor passed to Form.
void frmAbout::Command1_Click() { Forms::unload(QString::fromLatin1(FormName)); }
