#include "output/frmdiagram.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QSvgRenderer>
#include <cmath>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/helptopics.h"
#include "core/module2.h"
#include "platform/namelabel.h"
#include "platform/program.h"
#include "platform/textdraw.h"
#include "platform/ui.h"

namespace {

// The few labels that hide the picture behind them.
void makeOpaque(QLabel* lb)
{
    QPalette p = lb->palette();
    p.setColor(QPalette::Window, Qt::white);
    lb->setPalette(p);
    lb->setAutoFillBackground(true);
}

QString flux(const float& value)
{
    return Module2::FormatValue(value) + QLatin1Char(' ') + sim().Micro + QStringLiteral("g/day");
}

QString fugacity(const char* prefix, const float& value)
{
    return QString::fromLatin1(prefix) + Module2::FormatValue(value) + QLatin1Char(' ') +
           sim().Micro + QStringLiteral("Pa");
}

QString concentration(const char* prefix, const float& value)
{
    return QString::fromLatin1(prefix) + Module2::FormatValue(value) + QStringLiteral(" g/m") +
           sim().Cubed;
}

}  // namespace

frmDiagram::frmDiagram() : Form(FormName, 9000, 7650), picture_(new QSvgRenderer(this))
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::HighlightedText));
    setPalette(p);
    setAutoFillBackground(true);

    // At 24 pt the title runs under "Chemical:"; it takes the largest size, in steps of 0.75 pt
    // down to 8.25 pt, that clears it. A text's width is proportional to its size, so one
    // measurement at 24 pt gives the step, and only that step's font is built. The measurement
    // reads the glyphs' advances from a size already built rather than building 24 pt's font
    // to throw it away. The label's whole pixels decide only where the width falls within a
    // hair of the room: there the step above is tried as well.
    Label11 = Ui::textLabel(this, QStringLiteral("Label11"), QStringLiteral("Ombrel"), 255, 0, 0, 0,
                            Qt::AlignHCenter);
    {
        const QFont full = Ui::sansFont(24);
        const int room = Ui::px(1395 - 45) - Label11->x();
        constexpr double stepPoints = 0.75;
        constexpr int lastStep = 21;  // 8.25 pt
        auto fits = [&](int step) {
            QFont f = full;
            f.setPointSizeF(full.pointSizeF() - stepPoints * step);
            Label11->setFont(f);
            Label11->adjustSize();
            return Label11->width() <= room;
        };
        QRawFont glyphs = QRawFont::fromFont(Ui::sansFont(8.25));
        glyphs.setPixelSize(full.pointSizeF() * logicalDpiY() / 72.0);
        double width = 0;
        const QList<QPointF> advances = glyphs.advancesForGlyphIndexes(
            glyphs.glyphIndexesForString(Label11->text()), QRawFont::KernedAdvances);
        for (const QPointF& a : advances)
            width += a.x();
        const double size = width > 0 ? full.pointSizeF() * room / width : full.pointSizeF();
        int step = qBound(0, int(std::ceil((full.pointSizeF() - size) / stepPoints)), lastStep);
        while (!fits(step) && step < lastStep)
            ++step;
        const double above = full.pointSizeF() - stepPoints * (step - 1);
        if (step > 0 && above <= size * 1.01) {
            if (fits(step - 1))
                --step;
            else
                fits(step);
        }
    }
    makeOpaque(Label11);
    lblVersion = Ui::textLabel(this, QStringLiteral("lblVersion"), QString(), 240, 600, 1095, 255,
                               Qt::AlignHCenter);
    Label14 = Ui::fittedLabel(this, QStringLiteral("Label14"), QStringLiteral("Chemical:"), 1395,
                              120, Ui::sansFont(13.5), Qt::AlignRight);
    makeOpaque(Label14);
    // 3600 rather than 2535 wide, into the free room up to the water's values: the stand-in font
    // sets the longer seed names wider than the box was drawn for.
    Label1 = new NameLabel(this, "Label1", Qt::AlignLeft | Qt::AlignTop);
    Ui::place(Label1, 2760, 120, 3600, 375);
    QFont name = Ui::sansFont(12, true);
    name.setItalic(true);
    Label1->setFont(name);
    Label13 = Ui::fittedLabel(this, QStringLiteral("Label13"), QStringLiteral("Fish:"), 2040, 480,
                              Ui::sansFont(13.5), Qt::AlignRight);
    makeOpaque(Label13);
    Label12 = new NameLabel(this, "Label12", Qt::AlignLeft | Qt::AlignTop);
    Ui::place(Label12, 2760, 480, 3600, 375);
    Label12->setFont(name);

    struct Medium {
        const char* text;
        int l, t;
        double points;
    };
    const Medium media[8] = {
        {"Food", 480, 6240, 12},          {"Water", 6840, 480, 12},
        {"Gill", 1680, 1320, 9.75},       {"Growth Dilution", 6120, 2280, 9.75},
        {"Metabolism", 4560, 5880, 9.75}, {"Egestion", 6840, 5400, 9.75},
        {"Gut/Body", 3515, 3600, 9.75},   {"Food", 1680, 3840, 9.75},
    };
    for (int i = 0; i < 8; ++i) {
        lblMedium[i] = Ui::fittedLabel(this, QStringLiteral("lblMedium(%1)").arg(i),
                                       QString::fromLatin1(media[i].text), media[i].l, media[i].t,
                                       Ui::sansFont(media[i].points));
    }

    auto value = [this](const char* name, int l, int t, int w,
                        Qt::Alignment align = Qt::AlignLeft) {
        return Ui::textLabel(this, QString::fromLatin1(name), QString(), l, t, w, 255, align);
    };
    Label3 = value("Label3", 0, 1560, 1575, Qt::AlignRight);
    Label4 = value("Label4", 2040, 1560, 1695);
    Label5 = value("Label5", 4560, 6120, 1695);
    Label6 = value("Label6", 6120, 2520, 1695);
    Label7 = value("Label7", 240, 5640, 1695);
    Label8 = value("Label8", 6840, 5640, 1695);
    lblGutFlux[0] = value("lblGutFlux(0)", 1560, 4080, 1695);
    lblGutFlux[1] = value("lblGutFlux(1)", 3360, 4560, 1695);
    lblGutFlux[2] = value("lblGutFlux(2)", 1670, 3240, 1695, Qt::AlignRight);
    lblGutFlux[3] = value("lblGutFlux(3)", 4590, 3240, 1695);
    lblGutFlux[4] = value("lblGutFlux(4)", 4440, 3960, 1695);
    // 1950 rather than 1815 wide: the stand-in font sets a long fugacity wider.
    Label9 = value("Label9", 2160, 2280, 1950);
    Label15 = value("Label15", 2160, 2520, 2775);
    Label16 = value("Label16", 2160, 2760, 2415);
    Label2 = value("Label2", 360, 6600, 2175);
    Label17 = value("Label17", 240, 6840, 2535);
    Label23 = value("Label23", 240, 7080, 2295);
    Label18 = value("Label18", 6360, 840, 2295);
    Label19 = value("Label19", 6360, 1080, 2295);
    Label21 = value("Label21", 6360, 1320, 2295);
    Label22 = value("Label22", 6360, 1560, 2415);
    Label20 = value("Label20", 2640, 5040, 2535);

    // Shown only on the printed diagram.
    lblSimID = Ui::textLabel(this, QStringLiteral("lblSimID"),
                             QStringLiteral("Simulation ID and Additional Comments          ...for "
                                            "printing only"),
                             3840, 6720, 5055, 495);
    lblSimID->hide();
    lblDate = Ui::textLabel(this, QStringLiteral("lblDate"),
                            QStringLiteral("Date...for printing only"), 3840, 7320, 3855, 255);
    lblDate->setWordWrap(true);
    lblDate->hide();

    cmdDiag_OK = Ui::boldButton(this, "cmdDiag_OK", "OK", 6480, 7200, 1095);
    cmdDiag_OK->setDefault(true);
    cmdDiag_Help = Ui::boldButton(this, "cmdDiag_Help", "Help", 7800, 7200, 1095);
    connect(cmdDiag_OK, &QPushButton::clicked, this, [this] { cmdDiag_OK_Click(); });
    connect(cmdDiag_Help, &QPushButton::clicked, this, [this] { cmdDiag_Help_Click(); });

    // Load steps.
    lblVersion->setText(sim().VersionText);
    loadPicture();
    Ui::centre(this);
    Ui::hourglass();
    SetForm();
    Ui::defaultPointer();
}

frmDiagram::~frmDiagram() = default;

void frmDiagram::loadPicture()
{
    // A missing or unreadable file leaves the renderer invalid, and the window without a
    // picture.
    const QString path = Program::folder() + QStringLiteral("/Images/OMBREL_Diag.svg");
    if (QFileInfo::exists(path))
        picture_->load(path);
}

void frmDiagram::SetForm()
{
    const SimulationState& s = sim();
    Label1->setName(s.ChemName);
    Label12->setName(s.FishName);

    Label3->setText(flux(s.NV1U));
    Label4->setText(flux(s.NV2U));
    Label5->setText(flux(s.NMU));
    Label6->setText(flux(s.NGU));
    Label7->setText(flux(s.NAGU));
    Label8->setText(flux(s.NEGU));
    lblGutFlux[0]->setText(flux(s.NAU));
    lblGutFlux[1]->setText(flux(s.NANU));
    lblGutFlux[2]->setText(flux(s.NBGU));
    lblGutFlux[3]->setText(flux(s.NBGNU));
    lblGutFlux[4]->setText(flux(s.NEU));
    Label9->setText(fugacity("Fugacity = ", s.FFU));
    Label15->setText(concentration("Conc. (Whole Body) = ", s.CFGM));
    Label16->setText(concentration("Conc. (Lipids)  = ", s.CFLGM));
    Label2->setText(fugacity("Fugacity = ", s.FAU));
    Label17->setText(concentration("Conc. (Whole) = ", s.CAGM));
    Label23->setText(concentration("Conc. (Lipid) = ", s.CALGM));
    Label18->setText(fugacity("Fugacity = ", s.FWU));
    Label19->setText(concentration("Conc. (Total) = ", s.CWTGM));
    Label21->setText(concentration("Conc. (Diss.) = ", s.CWGM));
    Label22->setText(concentration("Conc. (Sorbed) = ", s.CPWGM));
    Label20->setText(fugacity("Gut Fugacity = ", s.FGU));
}

void frmDiagram::paintDiagram(QPainter& painter, const QRectF& target)
{
    ensurePolished();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / width(), target.height() / height());
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    paintPicture(painter);

    // The labels are drawn as text rather than through QWidget::render, which would turn
    // them into a bitmap: on a printer they stay sharp, and a PDF keeps them as text, every
    // character of it. The fonts are sized for this window's pixels whatever the device's
    // resolution.
    const double dpiRatio = double(logicalDpiY()) / painter.device()->logicalDpiY();
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isHidden())
            continue;
        auto* lb = qobject_cast<QLabel*>(w);
        if (!lb) {
            w->render(&painter, w->pos(), QRegion(), DrawWindowBackground | DrawChildren);
            continue;
        }
        if (lb->autoFillBackground())
            painter.fillRect(lb->geometry(), lb->palette().color(QPalette::Window));
        QFont f = lb->font();
        f.setPointSizeF(f.pointSizeF() * dpiRatio);
        painter.setFont(f);
        painter.setPen(lb->palette().color(QPalette::WindowText));
        // A name is cut with "…" where the printer's font needs it, on its own lines.
        if (const auto* name = dynamic_cast<const NameLabel*>(lb)) {
            name->paintLines(painter, lb->geometry());
            continue;
        }
        const int flags = int(lb->alignment()) | (lb->wordWrap() ? Qt::TextWordWrap : 0);
        TextDraw::drawText(painter, QRectF(lb->geometry()), flags, lb->text());
    }
    painter.restore();
}

void frmDiagram::paintPicture(QPainter& painter)
{
    if (!picture_->isValid())
        return;
    // The picture's units are twips: at its own size it covers the window.
    const QRectF box = picture_->viewBoxF();
    picture_->render(&painter, QRectF(0, 0, Ui::px(int(std::lround(box.width()))),
                                      Ui::px(int(std::lround(box.height())))));
}

void frmDiagram::paintEvent(QPaintEvent* event)
{
    {
        QPainter p(this);
        paintPicture(p);
    }
    Form::paintEvent(event);
}

void frmDiagram::cmdDiag_OK_Click()
{
    Forms::unload(QString::fromLatin1(FormName));
    if (frmMain* m = Forms::find<frmMain>())
        m->cmdCalcs->setFocus();
}

void frmDiagram::cmdDiag_Help_Click()
{
    Help::open(QStringLiteral("DIAG"));
}
