// The flux diagram window: every label for one computed simulation in a decimal-point and a
// decimal-comma locale, the places of its controls, the way in from and back to the main
// window, a fresh fill at every load, help, the picture (present, missing, unreadable) and
// the rendering of the hidden window that the printed diagram relies on, and the one palette
// its buttons are drawn with at every load.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cmath>
#include <iterator>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "output/frmdiagram.h"
#include "platform/forms.h"
#include "platform/namelabel.h"
#include "platform/program.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// A light chemical in a mid-sized fish; the names the inputs were accepted under differ
// from the names the lists show, so that the wrong source shows.
void setFixture(SimulationState& s)
{
    // The name overrides come after the shared input helper so that they replace whatever names it
    // set; the labels test then expects these names rather than any text the property lists show.
    TestSupport::setFixtureInputs(s);
    s.ChemName = QStringLiteral("Accepted chemical");
    s.FishName = QStringLiteral("Accepted fish");
    // lblVersion is expected to show this text unchanged at every load.
    s.VersionText = QStringLiteral("Version 2.00");
}

// Runs the model on the shared simulation state. A failed QVERIFY here returns from this helper
// only, so the calling test goes on and fails at its own checks on the labels.
void compute()
{
    DeclarsCalcs::HenryInput henry;  // derived from solubility and vapour pressure
    // The Henry input is default-constructed and passed as it is; only the ok flag of the result
    // is checked.
    QVERIFY(DeclarsCalcs::CalcModel(sim(), henry).ok);
}

// The main window after Compute on the fixture, its output buttons enabled.
frmMain* computedMain()
{
    // Takes the main window from the shared helper and puts the fixture into sim() before Compute
    // is clicked, so that Compute works on the fixture.
    frmMain* m = TestSupport::shownMain();
    setFixture(sim());
    // A disabled button ignores mouse clicks, so the button is enabled first; otherwise the click
    // would run nothing and cmdDiag would stay as it was.
    m->cmdRunSm->setEnabled(true);
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    return m;
}

// Returns null for a null window, and also when no child has that name; labels() turns a null into
// a failure with QVERIFY.
QLabel* labelOf(QWidget* w, const QString& name)
{
    return w ? w->findChild<QLabel*>(name) : nullptr;
}

// One row of the table: a label's object name and the text it must show under each of the two
// locales.
struct Expected {
    const char* label;
    const char* point;  // en_US
    const char* comma;  // de_DE
};

// Every label of the window loaded after Compute on the fixture.
const Expected expectedLabels[] = {
    {"Label11", "Ombrel", "Ombrel"},
    {"lblVersion", "Version 2.00", "Version 2.00"},
    {"Label14", "Chemical:", "Chemical:"},
    {"Label1", "Accepted chemical", "Accepted chemical"},
    {"Label13", "Fish:", "Fish:"},
    {"Label12", "Accepted fish", "Accepted fish"},
    {"lblMedium(0)", "Food", "Food"},
    {"lblMedium(1)", "Water", "Water"},
    {"lblMedium(2)", "Gill", "Gill"},
    {"lblMedium(3)", "Growth Dilution", "Growth Dilution"},
    {"lblMedium(4)", "Metabolism", "Metabolism"},
    {"lblMedium(5)", "Egestion", "Egestion"},
    {"lblMedium(6)", "Gut/Body", "Gut/Body"},
    {"lblMedium(7)", "Food", "Food"},
    {"Label3", "5026 \u00b5g/day", "5026 \u00b5g/day"},
    {"Label4", "4867 \u00b5g/day", "4867 \u00b5g/day"},
    {"Label5", "160 \u00b5g/day", "160 \u00b5g/day"},
    {"Label6", "1.84 \u00b5g/day", "1,84 \u00b5g/day"},
    {"Label7", "4.28 \u00b5g/day", "4,28 \u00b5g/day"},
    {"Label8", "2.52 \u00b5g/day", "2,52 \u00b5g/day"},
    {"lblGutFlux(0)", "2.37 \u00b5g/day", "2,37 \u00b5g/day"},
    {"lblGutFlux(1)", "1.91 \u00b5g/day", "1,91 \u00b5g/day"},
    {"lblGutFlux(2)", "1.38 \u00b5g/day", "1,38 \u00b5g/day"},
    {"lblGutFlux(3)", "0.764 \u00b5g/day", "0,764 \u00b5g/day"},
    {"lblGutFlux(4)", "0.613 \u00b5g/day", "0,613 \u00b5g/day"},
    {"Label9", "Fugacity = 948 \u00b5Pa", "Fugacity = 948 \u00b5Pa"},
    {"Label15", "Conc. (Whole Body) = 0.542 g/m\u00b3", "Conc. (Whole Body) = 0,542 g/m\u00b3"},
    {"Label16", "Conc. (Lipids)  = 6.77 g/m\u00b3", "Conc. (Lipids)  = 6,77 g/m\u00b3"},
    {"Label2", "Fugacity = 1468 \u00b5Pa", "Fugacity = 1468 \u00b5Pa"},
    {"Label17", "Conc. (Whole) = 0.420 g/m\u00b3", "Conc. (Whole) = 0,420 g/m\u00b3"},
    {"Label23", "Conc. (Lipid) = 10.5 g/m\u00b3", "Conc. (Lipid) = 10,5 g/m\u00b3"},
    {"Label18", "Fugacity = 979 \u00b5Pa", "Fugacity = 979 \u00b5Pa"},
    {"Label19", "Conc. (Total) = 3.00E-03 g/m\u00b3", "Conc. (Total) = 3,00E-03 g/m\u00b3"},
    {"Label21", "Conc. (Diss.) = 2.98E-03 g/m\u00b3", "Conc. (Diss.) = 2,98E-03 g/m\u00b3"},
    {"Label22", "Conc. (Sorbed) = 1.72E-05 g/m\u00b3", "Conc. (Sorbed) = 1,72E-05 g/m\u00b3"},
    {"Label20", "Gut Fugacity = 2159 \u00b5Pa", "Gut Fugacity = 2159 \u00b5Pa"},
    {"lblSimID", "Simulation ID and Additional Comments          ...for printing only",
     "Simulation ID and Additional Comments          ...for printing only"},
    {"lblDate", "Date...for printing only", "Date...for printing only"},
};

// The 22 labels that show computed numbers, in the same order as in expectedLabels; rendering()
// requires dark text pixels inside each of them.
const char* const valueLabels[] = {
    "Label3",        "Label4",        "Label5",        "Label6",        "Label7",        "Label8",
    "lblGutFlux(0)", "lblGutFlux(1)", "lblGutFlux(2)", "lblGutFlux(3)", "lblGutFlux(4)", "Label9",
    "Label15",       "Label16",       "Label2",        "Label17",       "Label23",       "Label18",
    "Label19",       "Label21",       "Label22",       "Label20",
};

// Every number the window shows, set to the longest text the display format gives.
void setLongestNumbers(SimulationState& s)
{
    // All 22 fields get the same value; the order of the list does not matter. Call this after
    // compute() so that the model does not overwrite the values before the window loads.
    for (float* v : {&s.NV1U,  &s.NV2U,  &s.NMU,   &s.NGU,  &s.NAGU,  &s.NEGU,  &s.NAU, &s.NANU,
                     &s.NBGU,  &s.NBGNU, &s.NEU,   &s.FFU,  &s.CFGM,  &s.CFLGM, &s.FAU, &s.CAGM,
                     &s.CALGM, &s.FWU,   &s.CWTGM, &s.CWGM, &s.CPWGM, &s.FGU})
        *v = -8.88e-8f;
}

// Where a label draws its text, in the window's pixels.
QRect textRect(const QLabel* l)
{
    // The width comes from the label's own font and text, and the height is one line of that font.
    // The top is always the label's top, whatever its vertical alignment.
    const QFontMetrics fm(l->font());
    const int w = fm.horizontalAdvance(l->text());
    int x = l->x();
    // Right alignment moves the text to the label's right edge. For example, a 100 px label with
    // 60 px of text starts 40 px in; centred, it starts 20 px in. Any other alignment leaves the
    // text at the label's left.
    if (l->alignment() & Qt::AlignRight)
        x += l->width() - w;
    else if (l->alignment() & Qt::AlignHCenter)
        x += (l->width() - w) / 2;
    return QRect(x, l->y(), w, fm.height());
}

bool isDark(QRgb c)
{
    // A pixel counts as text only when each of its channels is below 90, so the light fills of the
    // picture and the background never count.
    return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
}

int darkPixels(const QImage& img, const QRect& r)
{
    int n = 0;
    // The rectangle is clipped to the image first, so a scaled rectangle that hangs over an edge
    // is counted only where it lies inside, and no pixel outside the image is read.
    const QRect inside = r.intersected(img.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += isDark(img.pixel(x, y));
    }
    return n;
}

QRect scaled(const QRect& r, double f, QPointF offset = {})
{
    // Scales position and size by f, adds the offset, then rounds outward. For example, QRect(10,
    // 20, 30, 5) at f 2.5 with offset (40, 30) gives (65, 80, 75, 12.5), which becomes (65, 80,
    // 75, 13).
    return QRectF(offset.x() + r.x() * f, offset.y() + r.y() * f, r.width() * f, r.height() * f)
        .toAlignedRect();
}

// A point of the picture, given in twips, where no label lies.
QPoint at(int leftTwips, int topTwips)
{
    // Ui::px converts twips to window pixels, the same conversion the layout checks use for the
    // controls' places.
    return QPoint(Ui::px(leftTwips), Ui::px(topTwips));
}

bool near(QRgb a, QColor b)
{
    // Each channel may differ by up to 3, so small rounding from smoothing or scaling still counts
    // as the same colour.
    return std::abs(qRed(a) - b.red()) <= 3 && std::abs(qGreen(a) - b.green()) <= 3 &&
           std::abs(qBlue(a) - b.blue()) <= 3;
}

QColor background()
{
    // Reads the application palette's HighlightedText role; window() checks that the diagram's
    // Window colour equals it, and the picture checks compare uncovered spots with it.
    return QApplication::palette().color(QPalette::HighlightedText);
}

bool allBackground(const QImage& img, const QRect& r)
{
    // Unlike darkPixels, nothing is clipped here, so r must lie inside the image. The loop stops
    // at the first pixel that is not near the background.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!near(img.pixel(x, y), background()))
                return false;
        }
    }
    return true;
}

// The palettes that the style is given to draw push buttons with.
class SeenPalettes : public QProxyStyle {
public:
    // Mutable because drawControl is const; callers clear it before each grab and read it
    // afterwards.
    mutable QList<QPalette> seen;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Only the whole push-button element is recorded. Parts of the button that reach
        // drawControl under other element values are not recorded, so one grab of one button is
        // expected to add exactly one palette.
        if (element == CE_PushButton)
            seen << option->palette;
        // Always hands on to the base style, so the button is drawn just as it would be without
        // the recording.
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

// Each test function here is fed by the data function of the same name. Qt Test calls init before
// each run and cleanup after it, once for every data row.
class TestDiagram : public QObject {
    Q_OBJECT

private slots:
    // Every run starts from a freshly reset program and simulation state, so the locale, names and
    // loaded windows left by one row cannot carry into the next.
    void init() { TestSupport::freshProgram(); }
    void cleanup()
    {
        // The folder is cleared before the reset, so that the temporary folder set by picture()
        // does not survive into the next test.
        Program::setFolder(QString());
        TestSupport::freshProgram();
    }

    void labels_data();
    void labels();
    void layout_data();
    void layout();
    void window();
    void names_data();
    void names();
    void textsFit_data();
    void textsFit();
    void openFromMain_data();
    void openFromMain();
    void reopenShowsNewCompute_data();
    void reopenShowsNewCompute();
    void help();
    void picture_data();
    void picture();
    void rendering_data();
    void rendering();
    void printOnlyControls();
    void pdfKeepsText();
    void buttonsDrawnWithOnePalette();
};

void TestDiagram::labels_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // Each table row becomes two test rows, one per locale. The row tag is "label locale", and the
    // expected text is chosen by comparing the locale string with en_US.
    for (const char* locale : {"en_US", "de_DE"}) {
        for (const Expected& e : expectedLabels) {
            const bool point = QByteArray(locale) == "en_US";
            QTest::addRow("%s %s", e.label, locale)
                << locale << e.label << QString::fromUtf8(point ? e.point : e.comma);
        }
    }
}

void TestDiagram::labels()
{
    QFETCH(QString, locale);
    QFETCH(QString, label);
    QFETCH(QString, text);
    // Set before compute and before the window loads, because the window formats its numbers when
    // it is filled; de_DE gives the decimal comma.
    QLocale::setDefault(QLocale(locale));
    // Called with true before the diagram loads, as in almost every test here; only the "property
    // windows not loaded" row of names() leaves it out.
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    // Loading the window is what fills its labels from the computed state; no show is needed to
    // read the texts.
    frmDiagram* d = Forms::get<frmDiagram>();
    QLabel* l = labelOf(d, label);
    QVERIFY(l);
    QCOMPARE(l->text(), text);
    // The hourglass cursor must be cleared once the load has finished.
    QVERIFY(!Ui::isHourglass());
    // Every label of the window is in the table.
    int withText = 0;
    // Counts every label with text, the hidden print-only labels included. The count must equal
    // the 38 rows of the table, so a label missing from the table also fails here.
    for (const QLabel* any : d->findChildren<QLabel*>())
        withText += !any->text().isEmpty();
    QCOMPARE(withText, int(std::size(expectedLabels)));
}

void TestDiagram::layout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("place");  // left, top, width, height in twips; -1: sized to text
    QTest::addColumn<double>("points");     // 0: not checked
    QTest::addColumn<QString>("style");     // b bold, i italic, r right, c centred, o opaque
    // The control's name serves both as the row tag and as the control column.
    auto row = [](const char* name, QList<int> place, double points, const char* style) {
        QTest::newRow(name) << name << place << points << style;
    };
    // The name's point size gives way to the Chemical caption (see textsFit).
    row("Label11", {255, 0, -1, -1}, 0, "co");
    row("lblVersion", {240, 600, 1095, 255}, 8.25, "c");
    row("Label14", {1395, 120, -1, -1}, 13.5, "ro");
    // 3600 rather than 2535 wide: the stand-in font sets the longer seed names wider.
    row("Label1", {2760, 120, 3600, 375}, 12, "bi");
    row("Label13", {2040, 480, -1, -1}, 13.5, "ro");
    row("Label12", {2760, 480, 3600, 375}, 12, "bi");
    row("lblMedium(0)", {480, 6240, -1, -1}, 12, "");
    row("lblMedium(1)", {6840, 480, -1, -1}, 12, "");
    row("lblMedium(2)", {1680, 1320, -1, -1}, 9.75, "");
    row("lblMedium(3)", {6120, 2280, -1, -1}, 9.75, "");
    row("lblMedium(4)", {4560, 5880, -1, -1}, 9.75, "");
    row("lblMedium(5)", {6840, 5400, -1, -1}, 9.75, "");
    row("lblMedium(6)", {3515, 3600, -1, -1}, 9.75, "");
    row("lblMedium(7)", {1680, 3840, -1, -1}, 9.75, "");
    row("Label3", {0, 1560, 1575, 255}, 8.25, "r");
    row("Label4", {2040, 1560, 1695, 255}, 8.25, "");
    row("Label5", {4560, 6120, 1695, 255}, 8.25, "");
    row("Label6", {6120, 2520, 1695, 255}, 8.25, "");
    row("Label7", {240, 5640, 1695, 255}, 8.25, "");
    row("Label8", {6840, 5640, 1695, 255}, 8.25, "");
    row("lblGutFlux(0)", {1560, 4080, 1695, 255}, 8.25, "");
    row("lblGutFlux(1)", {3360, 4560, 1695, 255}, 8.25, "");
    row("lblGutFlux(2)", {1670, 3240, 1695, 255}, 8.25, "r");
    row("lblGutFlux(3)", {4590, 3240, 1695, 255}, 8.25, "");
    row("lblGutFlux(4)", {4440, 3960, 1695, 255}, 8.25, "");
    // 1950 rather than 1815 wide: the stand-in font sets a long fugacity wider.
    row("Label9", {2160, 2280, 1950, 255}, 8.25, "");
    row("Label15", {2160, 2520, 2775, 255}, 8.25, "");
    row("Label16", {2160, 2760, 2415, 255}, 8.25, "");
    row("Label2", {360, 6600, 2175, 255}, 8.25, "");
    row("Label17", {240, 6840, 2535, 255}, 8.25, "");
    row("Label23", {240, 7080, 2295, 255}, 8.25, "");
    row("Label18", {6360, 840, 2295, 255}, 8.25, "");
    row("Label19", {6360, 1080, 2295, 255}, 8.25, "");
    row("Label21", {6360, 1320, 2295, 255}, 8.25, "");
    row("Label22", {6360, 1560, 2415, 255}, 8.25, "");
    row("Label20", {2640, 5040, 2535, 255}, 8.25, "");
    row("lblSimID", {3840, 6720, 5055, 495}, 8.25, "");
    row("lblDate", {3840, 7320, 3855, 255}, 8.25, "");
    row("cmdDiag_OK", {6480, 7200, 1095, 375}, 8.25, "b");
    row("cmdDiag_Help", {7800, 7200, 1095, 375}, 8.25, "b");
}

void TestDiagram::layout()
{
    QFETCH(QString, control);
    QFETCH(QList<int>, place);
    QFETCH(double, points);
    QFETCH(QString, style);
    TestSupport::makePropertyStandIns(true);
    frmDiagram* d = Forms::get<frmDiagram>();
    // The control is found by name among every child widget, buttons included, and then it must be
    // a direct child of the diagram, so its position is in the window's coordinates.
    QWidget* w = d->findChild<QWidget*>(control);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), d);
    QCOMPARE(w->pos(), at(place[0], place[1]));
    // -1 sizes mean the control is sized to its content, so its size must equal its own size hint.
    if (place[2] < 0)
        QCOMPARE(w->size(), w->sizeHint());
    else
        QCOMPARE(w->size(), QSize(Ui::px(place[2]), Ui::px(place[3])));
    // A size of 0 skips the point check; Label11 uses this because textsFit computes its size.
    if (points > 0)
        QCOMPARE(w->font().pointSizeF(), points);
    // Bold and italic are checked on every control, so the "b" on the two buttons is tested as
    // well.
    QCOMPARE(w->font().bold(), style.contains('b'));
    QCOMPARE(w->font().italic(), style.contains('i'));
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // Plain text makes markup in the names show as typed, as the "markup shown as typed" row
        // of names() expects.
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(bool(l->alignment() & Qt::AlignRight), style.contains('r'));
        QCOMPARE(bool(l->alignment() & Qt::AlignHCenter), style.contains('c'));
        // Transparent labels let the picture show through; three hide it behind white.
        QCOMPARE(l->autoFillBackground(), style.contains('o'));
        // Only the three opaque labels, Label11, Label14 and Label13, must fill with white.
        if (style.contains('o'))
            QCOMPARE(l->palette().color(QPalette::Window), QColor(Qt::white));
    }
}

void TestDiagram::window()
{
    TestSupport::makePropertyStandIns(true);
    frmDiagram* d = Forms::get<frmDiagram>();
    // 9000 by 7650 twips; pdfKeepsText paints the printed page at these same twip sizes.
    QCOMPARE(d->size(), QSize(Ui::px(9000), Ui::px(7650)));
    QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(d->isModal());
    // The window's Window colour must equal background(); the picture and rendering checks expect
    // this colour wherever nothing is drawn.
    QCOMPARE(d->palette().color(QPalette::Window), background());
    QVERIFY(d->cmdDiag_OK->isDefault());
    QVERIFY(!d->cmdDiag_Help->isDefault());
    // The two print-only labels are hidden on load and shown only while a print image is made (see
    // printOnlyControls).
    QVERIFY(d->lblSimID->isHidden());
    QVERIFY(d->lblDate->isHidden());
    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::center rounds, so a window or screen of odd size may sit 1 px off; a difference of up
    // to 1 px is allowed.
    QVERIFY(std::abs(d->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(d->geometry().center().y() - screen.center().y()) <= 1);
}

void TestDiagram::names_data()
{
    // The names are those the simulation accepted, whatever the property windows show.
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("chemical");
    QTest::addColumn<QString>("fish");
    QTest::newRow("the accepted names, not the lists' texts") << true << "Pyrene"
                                                              << "Carp, Pond B";
    // Empty names must give empty labels, with no text put in their place.
    QTest::newRow("empty names") << true << ""
                                 << "";
    QTest::newRow("markup shown as typed") << true << "<b>1,4-Dioxane</b>"
                                           << "Trout & Perch";
    // Without the property windows the names still come from the simulation state.
    QTest::newRow("property windows not loaded") << false << "Pyrene"
                                                 << "Carp, Pond B";
}

void TestDiagram::names()
{
    QFETCH(bool, windows);
    QFETCH(QString, chemical);
    QFETCH(QString, fish);
    setFixture(sim());
    if (windows)
        TestSupport::makePropertyStandIns(true);
    // The names are written after setFixture and before the load, so the window must read them
    // from sim() at load time.
    sim().ChemName = chemical;
    sim().FishName = fish;
    frmDiagram* d = Forms::get<frmDiagram>();
    QCOMPARE(d->Label1->text(), chemical);
    QCOMPARE(d->Label12->text(), fish);
}

void TestDiagram::textsFit_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("longest");
    QTest::newRow("fixture, decimal point") << "en_US" << false;
    QTest::newRow("fixture, decimal comma") << "de_DE" << false;
    QTest::newRow("longest numbers, decimal point") << "en_US" << true;
    QTest::newRow("longest numbers, decimal comma") << "de_DE" << true;
}

void TestDiagram::textsFit()
{
    QFETCH(QString, locale);
    QFETCH(bool, longest);
    // The expected widths hold only for this font, so the test skips elsewhere rather than fail on
    // other font metrics.
    if (Ui::sansFont(8.25).family() != QLatin1String("Liberation Sans"))
        QSKIP("the widths are measured for Liberation Sans");
    QLocale::setDefault(QLocale(locale));
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    // The longest numbers are written after compute, so nothing recomputes them before the window
    // loads and formats them.
    if (longest)
        setLongestNumbers(sim());
    frmDiagram* d = Forms::get<frmDiagram>();
    QList<QLabel*> shown;
    // Hidden labels are left out, so the two print-only labels drop from the 38 rows, which leaves
    // 36.
    for (QLabel* l : d->findChildren<QLabel*>()) {
        if (!l->isHidden() && !l->text().isEmpty())
            shown << l;
    }
    QCOMPARE(shown.size(), int(std::size(expectedLabels)) - 2);
    for (QLabel* l : shown) {
        // Whole inside its label and inside the window.
        const QRect t = textRect(l);
        // The text must start at or after the label's left edge and end at or before its right
        // edge; the message gives the width needed against the width available.
        QVERIFY2(t.left() >= l->x() && t.right() <= l->geometry().right(),
                 qPrintable(QStringLiteral("%1 \"%2\" needs %3 px of %4")
                                .arg(l->objectName(), l->text())
                                .arg(t.width())
                                .arg(l->width())));
        // Label geometry is in the window's coordinates because layout() proves each label is a
        // direct child, so it can be compared with d->rect().
        QVERIFY2(d->rect().contains(t), qPrintable(l->objectName()));
    }
    // No two texts run into each other.
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            QVERIFY2(!textRect(shown[i]).intersects(textRect(shown[j])),
                     qPrintable(shown[i]->objectName() + QStringLiteral(" and ") +
                                shown[j]->objectName()));
        }
    }
    // The name takes the largest size that fits, never more than its 24 points: of the sizes
    // in steps of 0.75 pt, the first at which it clears "Chemical:".
    QLabel probe(d->Label11->text());
    // Starts at 24 points and steps down by 0.75. Both numbers are exact in binary, so the exact
    // QCOMPARE below holds; 8.25 is reached after 21 steps.
    double largest = 24;
    // The for's step lowers largest and sets the font to it; the first pass uses the 24-point
    // font.
    for (QFont f = Ui::sansFont(24);; f.setPointSizeF(largest -= 0.75)) {
        probe.setFont(f);
        probe.adjustSize();
        // The name must end at least 45 twips left of Label14, which starts at 1395. The search
        // stops at 8.25 points even if nothing fits.
        if (d->Label11->x() + probe.width() <= Ui::px(1395 - 45) || largest <= 8.25)
            break;
    }
    QCOMPARE(d->Label11->font().pointSizeF(), largest);
    // Even the longest names must keep the name at 12 points or more.
    QVERIFY(largest >= 12);
}

void TestDiagram::openFromMain_data()
{
    // How each opening closes the window: a click on OK, Enter as the default button, or Esc
    // followed by a click, since Esc must not close it.
    QTest::addColumn<QString>("close");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter presses OK") << "enter";
    QTest::newRow("Esc does nothing, then OK") << "escape";
}

void TestDiagram::openFromMain()
{
    QFETCH(QString, close);
    TestSupport::makePropertyStandIns(true);
    frmMain* m = computedMain();
    // Compute must have enabled the Diagram button, or the clicks below would do nothing.
    QVERIFY(m->cmdDiag->isEnabled());

    // Twice: each opening loads afresh and moves the focus again.
    for (int opening = 0; opening < 2; ++opening) {
        QString seen, value;
        bool visible = false, printOnlyHidden = false, buttonsShown = false;
        // hourglass starts true and stayedAfterEsc false, so if the callback never runs these two
        // checks fail.
        bool hourglass = true, stayedAfterEsc = false;
        // Registered before the click; TestSupport runs it when the next modal window comes up. It
        // reads the state while the window is open, then closes it.
        TestSupport::onNextModal([&](QWidget* w) {
            // dynamic_cast makes sure the modal window really is the diagram before its members
            // are read.
            auto* d = dynamic_cast<frmDiagram*>(w);
            QVERIFY(d);
            seen = w->objectName();
            visible = w->isVisible();
            value = d->Label3->text();
            printOnlyHidden = d->lblSimID->isHidden() && d->lblDate->isHidden();
            buttonsShown = d->cmdDiag_OK->isVisible() && d->cmdDiag_Help->isVisible();
            hourglass = Ui::isHourglass();
            if (close == QLatin1String("escape")) {
                QTest::keyClick(w, Qt::Key_Escape);
                // After Esc the window must still be loaded and visible; the click on OK below
                // then closes it.
                stayedAfterEsc = Forms::isLoaded(QStringLiteral("frmDiagram")) && w->isVisible();
            }
            if (close == QLatin1String("enter"))
                QTest::keyClick(w, Qt::Key_Return);
            else
                QTest::mouseClick(d->cmdDiag_OK, Qt::LeftButton);
        });
        QTest::mouseClick(m->cmdDiag, Qt::LeftButton);
        // Fails if the callback did not run, which happens when no modal window came up.
        QVERIFY(TestSupport::modalActionsDone());
        QCOMPARE(seen, QStringLiteral("frmDiagram"));
        QVERIFY(visible);
        QCOMPARE(value, QStringLiteral("5026 \u00b5g/day"));
        QVERIFY(printOnlyHidden);
        QVERIFY(buttonsShown);
        QVERIFY(!hourglass);
        if (close == QLatin1String("escape"))
            QVERIFY(stayedAfterEsc);
        // Closing the window unloads it; it is not just hidden.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmDiagram")));
        // The focus goes back to cmdCalcs, not to the cmdDiag button that opened the window. QTRY
        // waits for the window to be activated.
        QCOMPARE(m->focusWidget(), m->cmdCalcs);
        QApplication::setActiveWindow(m);
        QTRY_COMPARE(QApplication::focusWidget(), m->cmdCalcs);
        // Deferred deletions run now, so the second opening finds no old window left behind.
        TestSupport::flushDeletes();
        // Putting the focus back on cmdDiag lets the second opening prove again that the focus is
        // moved to cmdCalcs.
        m->cmdDiag->setFocus();
    }
}

void TestDiagram::reopenShowsNewCompute_data()
{
    QTest::addColumn<bool>("printedBetween");
    QTest::newRow("shown, computed again, shown") << false;
    QTest::newRow("loaded unseen and unloaded as a print does, then computed again") << true;
}

void TestDiagram::reopenShowsNewCompute()
{
    QFETCH(bool, printedBetween);
    TestSupport::makePropertyStandIns(true);
    frmMain* m = computedMain();

    // Opens the window from the main window, reads three labels, closes it with OK and lets the
    // deletions run, so every call loads the window anew.
    auto openAndRead = [&](QStringList& texts) {
        TestSupport::onNextModal([&](QWidget* w) {
            auto* d = static_cast<frmDiagram*>(w);
            texts = QStringList{d->Label19->text(), d->Label18->text(), d->Label3->text()};
            QTest::mouseClick(d->cmdDiag_OK, Qt::LeftButton);
        });
        QTest::mouseClick(m->cmdDiag, Qt::LeftButton);
        QVERIFY(TestSupport::modalActionsDone());
        TestSupport::flushDeletes();
    };
    QStringList first, second;
    openAndRead(first);
    QCOMPARE(first, (QStringList{"Conc. (Total) = 3.00E-03 g/m\u00b3", "Fugacity = 979 \u00b5Pa",
                                 "5026 \u00b5g/day"}));

    // Does what a print does: loads the window without showing it, paints it into an image, then
    // unloads it.
    if (printedBetween) {
        QImage img(Forms::get<frmDiagram>()->size(), QImage::Format_RGB32);
        QPainter p(&img);
        Forms::get<frmDiagram>()->paintDiagram(p, img.rect());
        p.end();
        Forms::unload(QStringLiteral("frmDiagram"));
        TestSupport::flushDeletes();
    }
    // Doubling this field from the fixture's value is expected to change all three labels:
    // 3.00E-03 becomes 6.00E-03, the fugacity goes from 979 to 1957 and the food flux from 5026 to
    // 10053.
    sim().CWTGM = 0.006f;
    // cmdRunSm is still enabled from computedMain, so this click computes again.
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    QVERIFY(m->cmdDiag->isEnabled());
    openAndRead(second);
    QCOMPARE(second, (QStringList{"Conc. (Total) = 6.00E-03 g/m\u00b3", "Fugacity = 1957 \u00b5Pa",
                                  "10053 \u00b5g/day"}));
}

void TestDiagram::help()
{
    TestSupport::makePropertyStandIns(true);
    frmDiagram* d = Forms::get<frmDiagram>();
    d->show();
    QString viewer, topic, caption, text;
    TestSupport::onNextModal([&](QWidget* v) {
        viewer = v->objectName();
        // The topic is read inside the callback because it is cleared once the viewer closes, as
        // the check below shows.
        topic = sim().HelpTopic;
        if (auto* l = v->findChild<QLabel*>(QStringLiteral("Label1")))
            caption = l->text();
        if (auto* box = v->findChild<QTextBrowser*>())
            text = box->toPlainText();
        // Clicking Command1 closes the help viewer so that control returns to the test.
        QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    QTest::mouseClick(d->cmdDiag_Help, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(viewer, QStringLiteral("frmHelpSmall"));
    QCOMPARE(topic, QStringLiteral("DIAG"));
    QCOMPARE(caption, QStringLiteral("Help  -  Diagram"));
    QVERIFY(!text.trimmed().isEmpty());
    // Once the viewer closes the topic must be empty again.
    QVERIFY(sim().HelpTopic.isEmpty());
    // Help must leave the diagram loaded and visible.
    QVERIFY(Forms::isLoaded(QStringLiteral("frmDiagram")));
    QVERIFY(d->isVisible());
}

void TestDiagram::picture_data()
{
    QTest::addColumn<QString>("file");  // what Images/OMBREL_Diag.svg holds; empty: no file
    QTest::addColumn<bool>("drawn");
    QTest::newRow("the program's picture") << "program" << true;
    QTest::newRow("missing") << "" << false;
    QTest::newRow("not a picture") << "<svg><path d=" << false;
}

void TestDiagram::picture()
{
    QFETCH(QString, file);
    QFETCH(bool, drawn);
    QTemporaryDir dir;
    // The "program" row uses the program's own folder. The other rows point the program at a
    // temporary folder with an Images subfolder; the "missing" row writes no file there.
    if (file != QLatin1String("program")) {
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Images"));
        if (!file.isEmpty()) {
            QFile f(dir.filePath(QStringLiteral("Images/OMBREL_Diag.svg")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file.toUtf8());
        }
        // cleanup() clears this folder again after the run.
        Program::setFolder(dir.path());
    }
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    frmDiagram* d = Forms::get<frmDiagram>();
    // The window opens and is filled either way.
    QCOMPARE(d->Label19->text(), QStringLiteral("Conc. (Total) = 3.00E-03 g/m\u00b3"));
    QVERIFY(!Ui::isHourglass());
    d->show();
    // The window must be exposed before it is grabbed, or the grab could miss what is painted.
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QImage shot = d->grab().toImage();

    // Spots of water, body and food where no label lies.
    const struct {
        QPoint where;
        QColor colour;
    } spots[] = {
        {at(8300, 4000), QColor(0xe4, 0xf1, 0xfb)},
        {at(5200, 2500), QColor(0xfd, 0xe6, 0xc6)},
        {at(2600, 6400), QColor(0xe3, 0xf1, 0xd2)},
    };
    // Each spot must have the picture's colour when the picture loads, and the plain background
    // when it is missing or unreadable.
    for (const auto& s : spots) {
        const QRgb seen = shot.pixel(s.where);
        QVERIFY2(near(seen, drawn ? s.colour : background()),
                 qPrintable(QStringLiteral("at (%1, %2): %3")
                                .arg(s.where.x())
                                .arg(s.where.y())
                                .arg(QColor(seen).name())));
    }
    // The labels are there with or without the picture.
    QVERIFY(darkPixels(shot, textRect(d->Label19)) > 0);
}

void TestDiagram::rendering_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("scale");
    QTest::newRow("QWidget::render of the hidden window") << "render" << 1.0;
    QTest::newRow("paintDiagram at the window's size") << "paint" << 1.0;
    QTest::newRow("paintDiagram enlarged and offset, as on a page") << "paint" << 2.5;
}

void TestDiagram::rendering()
{
    QFETCH(QString, how);
    QFETCH(double, scale);
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    frmDiagram* d = Forms::get<frmDiagram>();
    QVERIFY(!d->isVisible());

    // Only the enlarged paint row gets an offset, (40, 30), so that paintDiagram is shown to
    // honour the target's origin as well as its size.
    const QPointF offset =
        how == QLatin1String("render") || scale == 1.0 ? QPointF() : QPointF(40, 30);
    const QSizeF size = QSizeF(d->size()) * scale;
    // The image is larger than the target by twice the offset, which leaves an unpainted margin on
    // all four sides.
    QImage img((size + QSizeF(2 * offset.x(), 2 * offset.y())).toSize(), QImage::Format_RGB32);
    const QRgb unpainted = qRgb(255, 0, 255);
    // The fill marks pixels that nothing painted; the corner checks below look for this colour.
    img.fill(unpainted);
    QPainter p(&img);
    if (how == QLatin1String("render")) {
        d->render(&p);
    } else {
        // paintDiagram must leave the painter's transform exactly as it found it; the check after
        // the call enforces this.
        const QTransform before = p.transform();
        d->paintDiagram(p, QRectF(offset, size));
        QCOMPARE(p.transform(), before);
    }
    p.end();
    // Neither way of painting may show the window.
    QVERIFY(!d->isVisible());

    // The whole target is painted, nothing outside it.
    const QRect target = QRectF(offset, size).toAlignedRect();
    // The corners are checked 1 px inside the target, so rounding at the edge cannot decide the
    // result.
    QVERIFY(img.pixel(target.topLeft() + QPoint(1, 1)) != unpainted);
    QVERIFY(img.pixel(target.bottomRight() - QPoint(1, 1)) != unpainted);
    // The margin corners can stay unpainted only when there is an offset; at 1.0 the target fills
    // the whole image.
    if (!offset.isNull()) {
        QCOMPARE(img.pixel(0, 0), unpainted);
        QCOMPARE(img.pixel(img.width() - 1, img.height() - 1), unpainted);
    }
    // The picture is there ...
    QVERIFY(near(img.pixel(scaled(QRect(at(8300, 4000), QSize(1, 1)), scale, offset).center()),
                 QColor(0xe4, 0xf1, 0xfb)));
    // ... with every label's text over it.
    for (const char* name : valueLabels) {
        QLabel* l = labelOf(d, QString::fromLatin1(name));
        QVERIFY2(darkPixels(img, scaled(textRect(l), scale, offset)) > 0, name);
    }
    // Beside the value labels, the name, chemical, fish, Growth Dilution and version must show
    // text too.
    for (QLabel* l : std::initializer_list<QLabel*>{d->Label11, d->Label1, d->Label12,
                                                    d->lblMedium[3], d->lblVersion})
        QVERIFY2(darkPixels(img, scaled(textRect(l), scale, offset)) > 0,
                 qPrintable(l->objectName()));
    // The printed image has no window border: its left edge is the background.
    if (how == QLatin1String("paint")) {
        // The middle of the left edge, scaled, must be the plain background when the diagram is
        // painted; the render way is not checked here.
        const QPoint edge = scaled(QRect(0, d->height() / 2, 1, 1), scale, offset).topLeft();
        QVERIFY(near(img.pixel(edge), background()));
    }
}

void TestDiagram::printOnlyControls()
{
    // What the print does: the hidden window, its buttons hidden and the print-only labels
    // shown while the image is made, then everything put back.
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    frmDiagram* d = Forms::get<frmDiagram>();
    // Paints the hidden window at its own size into a new image, the same way the print path does.
    auto paint = [d] {
        QImage img(d->size(), QImage::Format_RGB32);
        QPainter p(&img);
        d->paintDiagram(p, img.rect());
        return img;
    };
    const QRect ok = d->cmdDiag_OK->geometry();
    const QRect simId = d->lblSimID->geometry();
    // The date label runs on under the OK button; its own part is left of it.
    QRect date = d->lblDate->geometry();
    // The date's rectangle is cut to end 1 px left of OK, so OK's dark pixels do not count as date
    // text.
    date.setRight(ok.left() - 1);

    QImage onScreen = paint();
    // Before the changes, OK must be drawn and both print-only areas must be blank.
    QVERIFY(darkPixels(onScreen, ok) > 0);
    QCOMPARE(darkPixels(onScreen, simId), 0);
    QCOMPARE(darkPixels(onScreen, date), 0);

    d->cmdDiag_OK->hide();
    d->cmdDiag_Help->hide();
    // The multi-line identifier text lets the check below prove that both lines are drawn.
    d->lblSimID->setText(QStringLiteral("Simulation ID:  Lake run 7\nAdditional Comments:  "));
    d->lblSimID->show();
    d->lblDate->setText(QStringLiteral("Date:  1/2/2024   Time:  10:00:00 AM"));
    d->lblDate->show();
    const QImage printed = paint();
    // Changing which controls are shown must not show the window.
    QVERIFY(!d->isVisible());
    // Plain background where the buttons were; for OK above the date line, where the date
    // may run on.
    const QRect okAbove = ok.adjusted(0, 0, 0, date.top() - ok.bottom() - 1);
    QVERIFY(!allBackground(onScreen, okAbove));
    // Hidden buttons must leave only background, while the unchanged image shows something there.
    QVERIFY(allBackground(printed, okAbove));
    QVERIFY(!allBackground(onScreen, d->cmdDiag_Help->geometry()));
    QVERIFY(allBackground(printed, d->cmdDiag_Help->geometry()));
    // Both lines of the identifier label.
    QVERIFY(darkPixels(printed, simId.adjusted(0, 0, 0, -simId.height() / 2)) > 0);
    QVERIFY(darkPixels(printed, simId.adjusted(0, simId.height() / 2, 0, 0)) > 0);
    QVERIFY(darkPixels(printed, date) > 0);
}

void TestDiagram::pdfKeepsText()
{
    // A printed page read back: the labels are text on it, not a bitmap of the window.
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    frmDiagram* d = Forms::get<frmDiagram>();
    d->cmdDiag_OK->hide();
    d->cmdDiag_Help->hide();
    d->lblSimID->setText(QStringLiteral("Simulation ID:  Lake run 7\nAdditional Comments:  "));
    d->lblSimID->show();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("diagram.pdf"));
    {
        QPdfWriter writer(pdf);
        // At 1200 dpi and 1440 twips per inch, perTwip is about 0.833, so the diagram lands 625
        // units down, 7500 wide and 6375 high.
        writer.setResolution(1200);
        QPainter p(&writer);
        const double perTwip = writer.resolution() / 1440.0;
        d->paintDiagram(p, QRectF(0, 750 * perTwip, 9000 * perTwip, 7650 * perTwip));
    }
    QProcess reader;
    // Runs pdftotext on the file and sends the text to standard output ("-"), which the test then
    // reads.
    reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // A reader that never started is taken to mean that the tool is missing, so the test skips.
    if (!reader.waitForStarted())
        QSKIP("pdftotext is not installed");
    QVERIFY(reader.waitForFinished());
    // simplified() folds line breaks and double spaces, so the expected texts are folded the same
    // way below before they are compared.
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    QVERIFY(!text.isEmpty());
    for (const Expected& e : expectedLabels) {
        const QString label = QString::fromLatin1(e.label);
        // The print-only labels' table texts are skipped: the identifier was given new text above,
        // and the date label stays hidden here.
        if (label == QLatin1String("lblSimID") || label == QLatin1String("lblDate"))
            continue;
        const QString shown = QString::fromUtf8(e.point).simplified();
        QVERIFY2(text.contains(shown), qPrintable(shown));
    }
    QVERIFY(text.contains(QStringLiteral("Simulation ID: Lake run 7 Additional Comments:")));
    // Neither placeholder text may be printed.
    QVERIFY(!text.contains(QStringLiteral("for printing only")));
    // The text is checked as whole words, so the button captions are caught while words that only
    // contain them are not.
    const QStringList words = text.split(QLatin1Char(' '));
    QVERIFY(!words.contains(QStringLiteral("OK")));
    QVERIFY(!words.contains(QStringLiteral("Help")));
}

// Load after load, the window's buttons are drawn with one palette in the window's own
// colours: the style keeps its pictures of a button under its palette's key, so a palette made
// anew at every load would leave a new set of pictures behind at every load.
void TestDiagram::buttonsDrawnWithOnePalette()
{
    TestSupport::makePropertyStandIns(true);
    // One recording style serves both buttons in both loads; the loop clears its list before each
    // grab.
    SeenPalettes style;
    QList<qint64> keys;
    for (int load = 0; load < 2; ++load) {
        // Each pass loads a new window, because the one before was unloaded and its deletion run.
        frmDiagram* d = Forms::get<frmDiagram>();
        for (VbButton* b : {d->cmdDiag_OK, d->cmdDiag_Help}) {
            b->setStyle(&style);
            style.seen.clear();
            b->grab();
            // One grab must draw the button exactly once.
            QCOMPARE(style.seen.size(), 1);
            QCOMPARE(style.seen[0].color(QPalette::Window), background());
            // cacheKey is the same for palettes that share their data; the keys are stored in
            // order OK and Help for each load.
            keys << style.seen[0].cacheKey();
        }
        Forms::unload(QStringLiteral("frmDiagram"));
        TestSupport::flushDeletes();
    }
    // Keys 0 and 1 come from the first load, 2 and 3 from the second, so each button must get the
    // same palette both times.
    QCOMPARE(keys[2], keys[0]);
    QCOMPARE(keys[3], keys[1]);
}

// QTEST_MAIN makes the QApplication the widgets need and runs every test slot in order.
QTEST_MAIN(TestDiagram)
#include "tst_diagram.moc"
