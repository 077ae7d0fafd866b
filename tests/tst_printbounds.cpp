// What the screen and the paper must not cut: the diagram's names, the printed diagram's
// identifier and comments lines, the report's long lines and the notes' indents. The paper
// is a PDF read back with `pdftotext -bbox`, which gives each painted word's box, so text
// that is drawn but clipped away still shows up where it was put.
#include <sqlite3.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>

#include "core/declarscalcs.h"
#include "core/frmcalcs.h"
#include "output/frmdiagram.h"
#include "output/frmprint.h"
#include "output/report.h"
#include "platform/forms.h"
#include "platform/namelabel.h"
#include "platform/printing.h"
#include "platform/program.h"
#include "platform/textfit.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// One painted word of a PDF page, in points from the page's top left corner.
struct Word {
    // Number of page tags read before this word, so words on the first page carry 1.
    int page;
    // Built from the xMin/yMin and xMax/yMax corners, so left/top and right/bottom read straight
    // off pdftotext's numbers.
    QRectF box;
    QString text;
};

// Looked up on PATH. Each test that reads a PDF back skips, rather than fails, when this is false.
bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Runs `pdftotext -bbox` with "-" as output so its XHTML comes back on stdout, then walks page and
// word tags in document order. A run that times out after 20 s or exits non-zero gives an empty
// list, so a later find() comes back empty.
QList<Word> words(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Either alternative can match: a bare page opening, with no captures, or a whole word element
    // whose four numbers hold only digits and dots, with its text in capture 5.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
        "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> out;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The first alternative matched, so every later word belongs to the next page; the first
        // page's words get 1.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // pdftotext escapes the XML specials in word text; undoing the five entities lets the
        // words compare equal to the plain strings the tests search for.
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"));
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        out << Word{page, QRectF(from, to), text};
    }
    return out;
}

// A PDF printer at 1200 dpi whose device origin is the paper's corner.
void setUpPdf(QPrinter& printer, const QString& path)
{
    // setFullPage(true) puts the device origin at the paper's corner, the same origin pdftotext
    // measures from. Painter coordinates and read-back boxes then differ only by the
    // dots-to-points scale.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFullPage(true);
}

// The diagram printed to a PDF file as the Diagram window prints it: the window's picture
// enlarged to the printer's resolution from the paper's corner.
void printDiagram(frmDiagram* d, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, path);
    QPainter painter(&printer);
    // Printer dots per window pixel. At 1200 dpi over a 96 dpi window that is 12.5, so an 800 px
    // wide diagram is painted 10000 dots, or 8 inches, wide.
    const double k = double(printer.resolution()) / d->logicalDpiX();
    d->paintDiagram(painter, QRectF(0, 0, d->width() * k, d->height() * k));
}

// First column of every row of `table`, in rowid order, from a seed database under the program
// folder's DataFile. If the open or the prepare fails, the list comes back empty.
QStringList seedNames(const char* file, const char* table)
{
    QStringList names;
    const QString path = Program::folder() + QStringLiteral("/DataFile/") + QLatin1String(file);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The table name is pasted into the SQL. The callers pass only fixed table names.
        const QByteArray sql = QByteArray("SELECT * FROM ") + table + " ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        // sqlite3_finalize of a null statement does nothing, so this runs whether or not the
        // prepare succeeded; sqlite3_close of a null handle likewise does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return names;
}

// Where the words of `text` begin among the page's words, or -1.
int indexOf(const QList<Word>& all, const QString& text)
{
    // Split on blanks with empty parts skipped, so "Simulation ID:" is the two words "Simulation"
    // and "ID:". These must match two consecutive painted words exactly. A word with an ellipsis
    // glued to it does not match.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A blank `text` has no parts, so the first pass matches at once and the result is 0.
    for (int i = 0; i + parts.size() <= all.size(); ++i) {
        bool match = true;
        for (int j = 0; j < parts.size() && match; ++j)
            match = all[i + j].text == parts[j];
        if (match)
            return i;
    }
    return -1;
}

// The words of `text` among the page's words, in order, from the first word of it on.
QList<Word> find(const QList<Word>& all, const QString& text)
{
    const int i = indexOf(all, text);
    // The slice is as long as `text` has words. A blank `text` thus gives an empty list, the same
    // as text not found.
    return i < 0 ? QList<Word>() : all.mid(i, text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

// The Print Simulation window over a simulation with this identifier and these comments.
frmPrint* printWindowFor(const QString& id, const QString& comments)
{
    TestSupport::makePropertyStandIns(true);
    sim().SimID = id;
    sim().SimComments = comments;
    // The form is fetched only after sim() holds the identifier and comments.
    return Forms::get<frmPrint>();
}

}  // namespace

// Each slot with a _data twin runs once per row of its table. Qt Test calls init before and
// cleanup after each such run.
class TestPrintBounds : public QObject {
    Q_OBJECT

private slots:
    // Runs around every row, so each row starts from the state freshProgram sets up.
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }

    void elideAtWord_data();
    void elideAtWord();
    void wrapAtWords_data();
    void wrapAtWords();
    void seedNamesFitOnDiagram_data();
    void seedNamesFitOnDiagram();
    void longNamesCutOnPrintedDiagram_data();
    void longNamesCutOnPrintedDiagram();
    void printedNamesInReadingOrder_data();
    void printedNamesInReadingOrder();
    void printedIdentifierAndComments_data();
    void printedIdentifierAndComments();
    void reportWrapsLongTexts_data();
    void reportWrapsLongTexts();
    void printedTextsKeepEveryCharacter_data();
    void printedTextsKeepEveryCharacter();
    void printedNotesKeepTheirIndents_data();
    void printedNotesKeepTheirIndents();
};

// One unit per letter: the cases read as counts of letters.
static double letters(const QString& text)
{
    // The measure handed to TextFit counts UTF-16 units, so "one two three" measures 13. The rooms
    // in the rows are counts of letters.
    return text.size();
}

void TestPrintBounds::elideAtWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("room");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits") << "one two three" << 13.0 << "one two three";
    // 13 letters do not fit in 12, so "three" goes and the ellipsis, itself one unit, follows
    // "two": 8 in all.
    QTest::newRow("last word goes") << "one two three" << 12.0 << QString::fromUtf8("one two…");
    // The three blanks after "two" are dropped with the cut word, not kept before the ellipsis.
    QTest::newRow("blanks before the cut go") << "one two   three" << 12.0
                                              << QString::fromUtf8("one two…");
    // Dropping the too-long word would leave only "ab…", so it is cut between letters instead. "ab
    // " plus 8 x's plus "…" is exactly 12.
    QTest::newRow("word too long for the line") << "ab " + QString(20, 'x') << 12.0
                                                << QString::fromUtf8("ab xxxxxxxx…");
    // A lone word too long for the room keeps as many letters as fit beside the ellipsis: 4 + 1 =
    // 5.
    QTest::newRow("one long word") << QString(20, 'x') << 5.0 << QString::fromUtf8("xxxx…");
}

void TestPrintBounds::elideAtWord()
{
    QFETCH(QString, text);
    QFETCH(double, room);
    QFETCH(QString, shown);
    const QString out = TextFit::elideAtWord(text, room, letters);
    QCOMPARE(out, shown);
    // The elided text, ellipsis included, measures no more than the room under the same measure.
    QVERIFY(letters(out) <= room);
}

void TestPrintBounds::wrapAtWords_data()
{
    QTest::addColumn<QString>("text");
    // Room for the first line; `rest` is the room for every line after it.
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("rest");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "one two" << 7.0 << 7.0 << QStringList{"one two"};
    // Empty text wraps to one empty line, not to no lines.
    QTest::newRow("empty") << "" << 7.0 << 7.0 << QStringList{""};
    // "one two" is 7 and fits 8; adding " three" would make 13, so the line breaks there. "three
    // four" is 10, which fits the rest's 10.
    QTest::newRow("at words") << "one two three four" << 8.0 << 10.0
                              << QStringList{"one two", "three four"};
    QTest::newRow("short first line") << "one two three" << 4.0 << 20.0
                                      << QStringList{"one", "two three"};
    // No whole word fits 2, so "one" itself is broken between letters. The remainder "e" then
    // starts the next line and takes " two" after it.
    QTest::newRow("no room on the first line") << "one two" << 2.0 << 20.0
                                               << QStringList{"on", "e two"};
    // "a" fits but "a " plus ten x's does not. The ten x's break into 6 and 4, and " b" joins the
    // 4 to make "xxxx b", exactly 6.
    QTest::newRow("long word broken between letters")
        << "a xxxxxxxxxx b" << 6.0 << 6.0 << QStringList{"a", "xxxxxx", "xxxx b"};
    // Counted here in UTF-16 units, of which these letters take two.
    const QString marked = QString::fromUtf8("e\u0301");
    // "e" plus a combining acute is 2 units. Room 3 holds one such letter but not two (4), and the
    // mark is never parted from its letter.
    QTest::newRow("letters with marks kept whole")
        << marked.repeated(3) << 3.0 << 3.0 << QStringList{marked, marked, marked};
    const QString beyond = QString::fromUcs4(U"\U0001D400");
    // Each letter is a surrogate pair of 2 units. Room 5 holds two (4) but not three (6), and no
    // pair is split.
    QTest::newRow("letters beyond the first plane kept whole")
        << beyond.repeated(3) << 5.0 << 5.0 << QStringList{beyond.repeated(2), beyond};
}

void TestPrintBounds::wrapAtWords()
{
    QFETCH(QString, text);
    QFETCH(double, first);
    QFETCH(double, rest);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFit::wrapAtWords(text, first, rest, letters), lines);
}

void TestPrintBounds::seedNamesFitOnDiagram_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    const QStringList chemicals = seedNames("dbChem_Ombrel.sqlite", "Chemicals");
    const QStringList fish = seedNames("dbEnv_Ombrel.sqlite", "Env");
    // A failed open gives empty lists. Without this check the table would then have no rows and
    // the test would pass having checked nothing.
    QVERIFY(chemicals.size() >= 10 && fish.size() >= 5);
    for (const QString& n : chemicals)
        QTest::newRow(qPrintable(QStringLiteral("chemical ") + n)) << "Label1" << n;
    for (const QString& n : fish)
        QTest::newRow(qPrintable(QStringLiteral("fish ") + n)) << "Label12" << n;
}

void TestPrintBounds::seedNamesFitOnDiagram()
{
    QFETCH(QString, label);
    QFETCH(QString, name);
    TestSupport::makePropertyStandIns(true);
    frmDiagram* d = Forms::get<frmDiagram>();
    auto* lb = d->findChild<QLabel*>(label);
    QVERIFY(lb);
    // The fit is judged in the face the label is expected to have, 12 point bold italic. A
    // different font would make the widths below mean something else.
    QCOMPARE(lb->font().pointSizeF(), 12.0);
    QVERIFY(lb->font().bold() && lb->font().italic());
    lb->setText(name);

    // On screen: what the label paints in a box twice as wide lies inside its own box, so
    // nothing of it is cut off.
    const QSize own = lb->size();
    // Twice the width lets any text the label would overflow be painted past its own width instead
    // of clipped. Overflow then shows up as ink at or beyond own.width().
    lb->resize(own.width() * 2, own.height());
    QImage wide(lb->size(), QImage::Format_ARGB32);
    // Transparent, so any pixel with nonzero alpha was painted by the label.
    wide.fill(Qt::transparent);
    lb->render(&wide, QPoint(), QRegion(), QWidget::DrawChildren);
    lb->resize(own);
    int inkRight = -1;
    for (int y = 0; y < wide.height(); ++y) {
        // Each row is scanned from the right only down to the rightmost ink found so far, so later
        // rows look only for ink further right.
        for (int x = wide.width() - 1; x > inkRight; --x) {
            if (qAlpha(wide.pixel(x, y)) != 0)
                inkRight = x;
        }
    }
    QVERIFY2(inkRight >= 0, "nothing painted");
    // A 200 px label passes with ink up to x = 199.
    QVERIFY2(inkRight < own.width(), qPrintable(QStringLiteral("ink to x = %1 of a %2 px box")
                                                     .arg(inkRight)
                                                     .arg(own.width())));

    // On paper: the printed diagram's words end inside the label's box.
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diagram.pdf"));
    printDiagram(d, pdf);
    // Needs the whole name printed word for word. An elided or garbled name fails here, before any
    // bounds check.
    const QList<Word> printed = find(words(pdf), name);
    QVERIFY2(!printed.isEmpty(), qPrintable(name));
    // The diagram is printed at k dots per window pixel and pdftotext reports points. So one
    // window pixel is 72 / logicalDpiX points: 0.75 pt at 96 dpi.
    const double toPoints = 72.0 / d->logicalDpiX();
    const double right = (lb->x() + lb->width()) * toPoints;
    QVERIFY2(printed.last().box.right() <= right,
             qPrintable(QStringLiteral("printed to %1 pt, box ends at %2 pt")
                            .arg(printed.last().box.right())
                            .arg(right)));
    // Nor may the name start left of the label's box.
    QVERIFY(printed.first().box.left() >= lb->x() * toPoints);
}

void TestPrintBounds::longNamesCutOnPrintedDiagram_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    const QString fish =
        QStringLiteral("Rainbow trout, juvenile, hatchery-reared, Lake Ontario west basin");
    const QString chemical = QStringLiteral("Perfluorooctanesulfonic acid, potassium salt");
    // Each of these names is too long for its label, so each row expects an elided line.
    QTest::newRow("fish of 64 characters") << "Label12" << fish;
    QTest::newRow("chemical of some 45 characters") << "Label1" << chemical;
    QTest::newRow("chemical of one long word") << "Label1" << QStringLiteral("x").repeated(90);
    // Read from the right, drawn in upright faces slanted: no italic face has these letters.
    QTest::newRow("fish of some 80 Arabic characters")
        << "Label12"
        << QString::fromUtf8(
               "سمك السلمون المرقط، صغير، من المفرخة، بحيرة أونتاريو، الحوض "
               "الغربي، المياه العميقة");
}

void TestPrintBounds::longNamesCutOnPrintedDiagram() {
    QFETCH(QString, label);
    QFETCH(QString, name);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    TestSupport::makePropertyStandIns(true);
    // Both names get the string, so Label1 and Label12 each show it whichever the row checks.
    sim().ChemName = (name);
    sim().FishName = (name);
    frmDiagram* d = Forms::get<frmDiagram>();
    auto* lb = d->findChild<QLabel*>(label);
    QVERIFY(lb);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diagram.pdf"));
    printDiagram(d, pdf);
    const double toPoints = 72.0 / d->logicalDpiX();
    // The label's box on paper, in points, by the same pixel-to-point scale the diagram is printed
    // at.
    const QRectF box(lb->x() * toPoints, lb->y() * toPoints, lb->width() * toPoints,
                     lb->height() * toPoints);
    QList<Word> inBox;
    double right = 0;
    for (const Word& w : words(pdf)) {
        // A word counts as the label's if its vertical centre is in the box and its left edge
        // starts in it, with half a point of slack. The right edge is not filtered, so a word that
        // runs past the box still feeds `right`.
        if (w.box.center().y() < box.top() || w.box.center().y() > box.bottom() ||
            w.box.left() < box.left() - 0.5 || w.box.left() >= box.right())
            continue;
        inBox << w;
        right = qMax(right, w.box.right());
    }
    // One line: the name's start with "…" where its reading stops, inside the label's box, so
    // clear of the water's box to its right. A name read from the right is taken word by word
    // from the right, its joined letters read back in their plain forms.
    const bool fromRight = name.isRightToLeft();
    // Left to right for a left-to-right name, right to left otherwise, so `read` comes out in
    // reading order.
    std::sort(inBox.begin(), inBox.end(), [fromRight](const Word& a, const Word& b) {
        return fromRight ? a.box.left() > b.box.left() : a.box.left() < b.box.left();
    });
    QStringList read;
    for (const Word& w : inBox)
        read << w.text;
    // The right-to-left words are joined without blanks and the name's blanks are dropped too. The
    // prefix check below then does not depend on how pdftotext splits the joined letters into
    // words.
    const QString line = read.join(fromRight ? QString() : QStringLiteral(" "));
    const QString start = fromRight ? QString(name).remove(QLatin1Char(' ')) : name;
    QVERIFY2(line.endsWith(QChar(0x2026)), qPrintable(line));
    // The ellipsis is chopped and NFKC turns the joined presentation forms back into plain
    // letters. What is left must begin the name: "Rainbow trout, juvenile…" passes because
    // "Rainbow trout, juvenile" starts the name.
    QVERIFY2(start.startsWith(line.chopped(1).normalized(QString::NormalizationForm_KC).trimmed()),
             qPrintable(line));
    QVERIFY2(
        right <= box.right(),
        qPrintable(
            QStringLiteral("printed to %1 pt, box ends at %2 pt").arg(right).arg(box.right())));
    // lblMedium[1] is the water's box. The label must end at or left of where it begins.
    QVERIFY(box.right() <= d->lblMedium[1]->x() * toPoints);
}

void TestPrintBounds::printedNamesInReadingOrder_data() {
    QTest::addColumn<QString>("name");
    // Each piece must be found in a word of Label1's box, at a centre right of the piece before
    // it.
    QTest::addColumn<QStringList>("pieces");  // as they stand on the paper from the left
    // A number after Arabic letters stands to their left, its digits still read from the left;
    // the separator between them comes from an upright face.
    QTest::newRow("Arabic word, then a number")
        << QString::fromUtf8("بنزين 78\u066b11") << QStringList{"78", "11", QString::fromUtf8("ب")};
    QTest::newRow("Latin word, then Arabic with a number")
        << QString::fromUtf8("Benzol بنزين 78\u066b11")
        << QStringList{"Benzol", "78", "11", QString::fromUtf8("ب")};
    QTest::newRow("Arabic words") << QString::fromUtf8("سمك بحيرة")
                                  << QStringList{QString::fromUtf8("ب"), QString::fromUtf8("س")};
}

// The printed diagram orders a name's parts as bidi orders them, whatever faces they are
// drawn from.
void TestPrintBounds::printedNamesInReadingOrder() {
    QFETCH(QString, name);
    QFETCH(QStringList, pieces);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    TestSupport::makePropertyStandIns(true);
    sim().ChemName = (name);
    frmDiagram* d = Forms::get<frmDiagram>();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diagram.pdf"));
    printDiagram(d, pdf);
    const double toPoints = 72.0 / d->logicalDpiX();
    const QRectF box(d->Label1->x() * toPoints, d->Label1->y() * toPoints,
                     d->Label1->width() * toPoints, d->Label1->height() * toPoints);
    // Only words whose centre lies inside Label1's box are considered.
    QList<Word> inBox;
    for (const Word& w : words(pdf))
        if (box.contains(w.box.center()))
            inBox << w;
    double last = -1;
    for (const QString& piece : pieces) {
        // The leftmost centre among words that contain the piece after NFKC, or -1 if none. Each
        // piece's position must then rise strictly: "78" must lie right of "Benzol".
        double at = -1;
        for (const Word& w : inBox)
            if (w.text.normalized(QString::NormalizationForm_KC).contains(piece))
                at = at < 0 ? w.box.center().x() : qMin(at, w.box.center().x());
        QVERIFY2(at >= 0, qPrintable(piece + QStringLiteral(" not printed")));
        QVERIFY2(at > last, qPrintable(piece + QStringLiteral(" left of the piece before it")));
        last = at;
    }
}

void TestPrintBounds::printedIdentifierAndComments_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("comments");
    // Whether that printed line must end in an ellipsis.
    QTest::addColumn<bool>("idCut");
    QTest::addColumn<bool>("commentsCut");
    const QString longId = QStringLiteral(
        "Lake Ontario survey of juvenile rainbow trout at the western basin station 4");
    const QString veryLongId = longId + QStringLiteral(
        " repeated over three seasons with the autumn samples taken after the first storm");
    QTest::newRow("short texts") << "Run 7" << "north bay" << false << false;
    QTest::newRow("empty comments") << "Run 7" << "" << false << false;
    // Long enough to need cutting on the line beside "Simulation ID: ", while "north bay" fits.
    QTest::newRow("identifier of some 75 characters") << longId << "north bay" << true << false;
    QTest::newRow("identifier of some 150 characters")
        << veryLongId << "north bay" << true << false;
    QTest::newRow("both long") << veryLongId << veryLongId << true << true;
    QTest::newRow("one word longer than the line")
        << QStringLiteral("x").repeated(120) << "north bay" << true << false;
}

void TestPrintBounds::printedIdentifierAndComments()
{
    QFETCH(QString, id);
    QFETCH(QString, comments);
    QFETCH(bool, idCut);
    QFETCH(bool, commentsCut);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    frmPrint* print = printWindowFor(id, comments);
    print->chkDate->setChecked(false);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diagram.pdf"));
    QRectF box;  // lblSimID on the paper, in points
    {
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, pdf);
        QPainter p(&printer);
        Report::Document doc(p, printer);
        frmDiagram* d = Forms::get<frmDiagram>();
        const double toPoints = 72.0 / d->logicalDpiX();
        // The label's window geometry in points, taken as where PrintDiag puts lblSimID on the
        // paper.
        const QRect g = d->lblSimID->geometry();
        box = QRectF(g.x() * toPoints, g.y() * toPoints, g.width() * toPoints,
                     g.height() * toPoints);
        print->PrintDiag(doc);
    }
    QList<Word> all = words(pdf);
    QList<Word> inBox;
    // Words centred vertically inside the box and right of its left edge. There is no right-hand
    // filter, so a word that overflows is kept and fails the check below.
    for (const Word& w : all) {
        if (w.box.center().y() > box.top() && w.box.center().y() < box.bottom() &&
            w.box.center().x() > box.left())
            inBox << w;
    }
    const QList<Word> idWords = find(inBox, QStringLiteral("Simulation ID:"));
    const QList<Word> commentWords = find(inBox, QStringLiteral("Additional Comments:"));
    QVERIFY(!idWords.isEmpty());
    QVERIFY(!commentWords.isEmpty());
    // Two whole lines, one under the other, each inside the box.
    QVERIFY(commentWords.first().box.top() >= idWords.first().box.bottom() - 0.5);
    QVERIFY2(commentWords.first().box.bottom() <= box.bottom(),
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(commentWords.first().box.bottom())
                            .arg(box.bottom())));
    QString idLine, commentLine;
    for (const Word& w : inBox) {
        QVERIFY2(w.box.right() <= box.right(), qPrintable(w.text));
        QVERIFY2(w.box.bottom() <= box.bottom(), qPrintable(w.text));
        // Words whose top is within 1 pt of the identifier line's top belong to it. Every other
        // word in the box goes to the comments line.
        const bool onIdLine = qAbs(w.box.top() - idWords.first().box.top()) < 1;
        QString& line = onIdLine ? idLine : commentLine;
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += w.text;
    }
    const QChar ellipsis(0x2026);
    // simplified() collapses runs of blanks, as the words read back are joined with single blanks.
    // Trimming the comments line lets empty comments compare as "Additional Comments:" with no
    // trailing blank.
    const QString idFull = QStringLiteral("Simulation ID: ") + id.simplified();
    const QString commentFull =
        (QStringLiteral("Additional Comments: ") + comments.simplified()).trimmed();
    QCOMPARE(idLine.endsWith(ellipsis), idCut);
    QCOMPARE(commentLine.endsWith(ellipsis), commentsCut);
    // What shows is the text's start, cut at a word (a single word too long for the line
    // is cut between letters).
    auto shown = [&](const QString& line, const QString& full, bool cut) {
        if (!cut)
            return line == full;
        const QString head = line.chopped(1);
        if (!full.startsWith(head) || head.size() >= full.size())
            return false;
        // At a word, or inside a last word too long for the line.
        return full.at(head.size()) == QLatin1Char(' ') ||
               !full.mid(head.size()).contains(QLatin1Char(' '));
    };
    QVERIFY2(shown(idLine, idFull, idCut), qPrintable(idLine));
    QVERIFY2(shown(commentLine, commentFull, commentsCut), qPrintable(commentLine));
}

void TestPrintBounds::reportWrapsLongTexts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("comments");
    // Pages the report should fill, and the page on which RESULTS should open.
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("chemical");  // empty: the stand-in's own
    const QString sentence = QStringLiteral(
        "Juvenile rainbow trout of the western basin, sampled at station 4 after the storm; ");
    QTest::newRow("short texts") << "Run 7"
                                 << "north bay" << 2 << QString();
    QTest::newRow("identifier of some 170 characters")
        << sentence.repeated(2) << "" << 2 << QString();
    QTest::newRow("comments of some 400 characters")
        << "Run 7" << sentence.repeated(5) << 2 << QString();
    QTest::newRow("a word longer than the line")
        << QStringLiteral("Run-").repeated(60) << "north bay" << 2 << QString();
    // So long that page 1 runs over onto a page of its own before the results.
    QTest::newRow("comments of some 5000 characters")
        << "Run 7" << sentence.repeated(60) << 3 << QString();
    QTest::newRow("chemical name of some 120 characters")
        << "Run 7"
        << "north bay" << 2
        << QStringLiteral("Perfluorooctanesulfonic acid, potassium salt, ").repeated(2) +
               QStringLiteral("technical grade mixture");
    QTest::newRow("chemical name of one long word")
        << "Run 7"
        << "north bay" << 2 << QStringLiteral("Hexachloro-").repeated(12);
}

void TestPrintBounds::reportWrapsLongTexts()
{
    QFETCH(QString, id);
    QFETCH(QString, comments);
    QFETCH(int, pages);
    QFETCH(QString, chemical);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    frmPrint* print = printWindowFor(id, comments);
    if (!chemical.isEmpty())
        sim().ChemName = chemical;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QRectF printable;  // in points
    double left = 0;   // where every line starts, in points
    {
        // This printer keeps Qt's default page origin, unlike setUpPdf's. The bounds below are
        // taken from its pageRect.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The printable area in points, measured from the paper's corner as pdftotext measures.
        printable = printer.pageRect(QPrinter::Point);
        // Lines start 500 twips, that is 25 pt, right of the printable area's left edge.
        left = printable.left() + 500 / 20.0;
        QPainter p(&printer);
        Report::Document doc(p, printer);
        print->PrintSim(doc);
    }
    const QList<Word> all = words(pdf);
    // The last word's page number is the page count; a PDF read back as nothing counts 0.
    QCOMPARE(all.isEmpty() ? 0 : all.last().page, pages);
    for (const Word& w : all) {
        QVERIFY2(w.box.right() <= printable.right() && w.box.bottom() <= printable.bottom(),
                 qPrintable(QStringLiteral("page %1: \"%2\" at %3, %4")
                                .arg(w.page)
                                .arg(w.text)
                                .arg(w.box.right())
                                .arg(w.box.bottom())));
    }
    // The texts come out whole and in order; every line after the first starts at the
    // line's start, below the one before.
    auto check = [&](const QString& label, const QString& text) {
        const QList<Word> head = find(all, label);
        QVERIFY2(!head.isEmpty(), qPrintable(label));
        // The first word after the label's last word.
        int i = indexOf(all, label) + int(head.size());
        QString joined;
        const Word* previous = &head.last();
        // Words are read until the joined text is as long as the simplified text. A word broken
        // between letters reads back as two words, adding a blank.
        while (joined.size() < text.simplified().size() && i < all.size()) {
            const Word& w = all[i++];
            // A word whose top is below the previous word's bottom, less 1 pt, or that starts a
            // new page, begins a new line. It must then start within 1 pt of `left`.
            if (w.box.top() > previous->box.bottom() - 1 || w.page != previous->page)
                QVERIFY2(qAbs(w.box.left() - left) < 1, qPrintable(w.text));
            joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
            previous = &w;
        }
        // A word broken between letters reads back without its blank.
        QCOMPARE(joined.remove(QLatin1Char(' ')), text.simplified().remove(QLatin1Char(' ')));
    };
    check(QStringLiteral("Simulation ID:"), id);
    if (!comments.isEmpty())
        check(QStringLiteral("Addition Description/Comments:"), comments);
    check(QStringLiteral("CHEMICAL NAME:"), sim().ChemName);
    // The results still open the last page, at its top.
    const QList<Word> results = find(all, QStringLiteral("RESULTS"));
    // find() returns the first match's words only, so a size of 1 means "RESULTS" was printed, not
    // that it was printed once.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().page, pages);
    const QList<Word> nameLine = find(all, QStringLiteral("CHEMICAL NAME:"));
    // Two words means the label "CHEMICAL NAME:" was found.
    QCOMPARE(nameLine.size(), 2);
    const QList<Word> last = find(all, QStringLiteral("Suspended Particle Volume Fraction"));
    // The last line before the results sits on the page before them.
    QCOMPARE(last.first().page, pages - 1);
}

void TestPrintBounds::printedTextsKeepEveryCharacter_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("locale");  // empty: the run's own
    // Every one of these characters, blanks aside, must print as often as the printed texts hold
    // it.
    QTest::addColumn<QString>("characters");
    QTest::newRow("report, Arabic decimal separator") << "report"
                                                      << "ar_EG" << QStringLiteral("\u066b");
    QTest::newRow("report, Persian decimal separator") << "report"
                                                       << "fa_IR" << QStringLiteral("\u066b");
    QTest::newRow("report, names in other scripts") << "report"
                                                    << "en_US" << QString::fromUtf8("ж");
    // No bold italic face here has Arabic letters or the Arabic decimal separator.
    QTest::newRow("diagram, names in Arabic") << "diagram"
                                              << "" << QString::fromUtf8("بنزين \u066b سمك بحيرة");
}

// Where the face of a printed text has no glyph for a character, the printed text takes it
// from a face that has one, as the screen does: nothing is dropped.
void TestPrintBounds::printedTextsKeepEveryCharacter() {
    QFETCH(QString, document);
    QFETCH(QString, locale);
    QFETCH(QString, characters);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QString expected;
    if (document == QLatin1String("diagram")) {
        // The chemical's name holds the separator between letters and digits, the fish's
        // two words of Arabic letters after a Latin one.
        const QString chemical = QString::fromUtf8("Benzol بنزين 78\u066b11");
        const QString fish = QString::fromUtf8("Lake سمك بحيرة");
        TestSupport::makePropertyStandIns(true);
        sim().ChemName = (chemical);
        sim().FishName = (fish);
        frmDiagram* d = Forms::get<frmDiagram>();
        printDiagram(d, pdf);
        // Counts are taken over both names together, so a separator in either name counts once.
        expected = chemical + fish;
    } else {
        frmPrint* print = printWindowFor(QStringLiteral("Run 7"), QStringLiteral("north bay"));
        sim().ChemName = QString::fromUtf8("Бензол, ") + characters + QStringLiteral(" grade");
        // A decimal number in the report, for the locale's separator to appear in.
        sim().MW = 78.11f;
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QPainter p(&printer);
            Report::Document doc(p, printer);
            print->PrintSim(doc);
        }
        // This printer is never painted on. It only gives Report::items the page metrics it
        // computes its texts with.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("measure.pdf")));
        const Report::PrinterMetrics metrics(printer);
        Report::Options o;
        // Fixed date and time, so the expected texts do not depend on the clock.
        o.date = QStringLiteral("1");
        o.time = QStringLiteral("2");
        // The texts the report is made of, joined. They give the expected count of each character.
        for (const Report::PrintItem& i : Report::items(sim(), o, metrics))
            expected += i.text;
    }
    QString printed;
    for (const Word& w : words(pdf))
        printed += w.text;
    // Arabic letters come back in the joined forms the face draws them in.
    printed = printed.normalized(QString::NormalizationForm_KC);
    // Blanks are skipped because pdftotext returns words without them.
    for (const QChar c : characters) {
        if (c == QLatin1Char(' '))
            continue;
        // The character must be in what should print, or the equal counts below would prove
        // nothing.
        QVERIFY(expected.count(c) > 0);
        QVERIFY2(printed.count(c) == expected.count(c),
                 qPrintable(QStringLiteral("U+%1 printed %2 times of %3: %4")
                                .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                .arg(printed.count(c))
                                .arg(expected.count(c))
                                .arg(printed)));
    }
    // The system locale goes back as default for the tests that follow.
    QLocale::setDefault(QLocale::system());
}

void TestPrintBounds::printedNotesKeepTheirIndents_data()
{
    QTest::addColumn<QString>("word");  // the first word of the paragraph
    // Twips are 1440 to the inch and 20 to the point.
    QTest::addColumn<int>("twips");     // where its first line starts, right of the margin
    QTest::newRow("no indent") << "Alpha" << 0;
    QTest::newRow("quarter inch") << "Bravo" << 360;
    // \li720 with \fi-360 puts the first line at 720 - 360 = 360 twips.
    QTest::newRow("hanging first line") << "Charlie" << 360;
    // Echo follows a \line break in Charlie's paragraph, so it sits at the left indent of 720
    // without the first-line offset.
    QTest::newRow("hanging, second line") << "Echo" << 720;
    QTest::newRow("one inch") << "Delta" << 1440;
}

void TestPrintBounds::printedNotesKeepTheirIndents()
{
    QFETCH(QString, word);
    QFETCH(int, twips);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    QTemporaryDir folder;
    // A HelpFile folder in a temporary program folder, holding the Calcs.rtf the notes window
    // loads.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("HelpFile")));
    QFile rtf(folder.filePath(QStringLiteral("HelpFile/Calcs.rtf")));
    QVERIFY(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Alpha plain paragraph.\\par\n"
              "\\pard\\li360 Bravo a quarter inch in.\\par\n"
              "\\pard\\li720\\fi-360 Charlie hangs its first line\\line Echo\\par\n"
              "\\pard\\li1440 Delta an inch in.\\par}");
    rtf.close();
    // The program folder points at the temporary one only while frmCalcs is created, then is
    // reset.
    Program::setFolder(folder.path());
    auto* c = Forms::get<frmCalcs>();
    Program::setFolder(QString());

    // On screen, in the screen's pixels.
    const QTextDocument* doc = c->RichTextBox1->document();
    // The block holding the row's word. For Echo that is Charlie's paragraph.
    const QTextBlock block = doc->find(word).block();
    QVERIFY(block.isValid());
    const QTextBlockFormat f = block.blockFormat();
    // textIndent applies only when the word opens the block; Echo, after the line break, gets only
    // the left margin.
    const bool firstLine = block.text().startsWith(word);
    const double screen = f.leftMargin() + (firstLine ? f.textIndent() : 0);
    // 360 twips at 96 dpi is 360 × 96 / 1440 = 24 px.
    QCOMPARE(qRound(screen), qRound(twips * c->logicalDpiX() / 1440.0));

    // On paper, 1200 dpi: the same distance from the margin, in points.
    const QString pdf = folder.filePath(QStringLiteral("notes.pdf"));
    TestSupport::printJobsToPdf(pdf);
    // The print goes to `pdf` through the handler set just before; the empty handler afterwards
    // replaces it.
    QVERIFY(c->PrintCalcs());
    Printing::setHandler({});
    const QList<Word> all = words(pdf);
    const QList<Word> margin = find(all, QStringLiteral("Alpha"));
    const QList<Word> at = find(all, word);
    QVERIFY(!margin.isEmpty() && !at.isEmpty());
    // Measured from Alpha, which has no indent, so the page margin cancels out. 360 twips must
    // come out 18 pt in, within 1 pt.
    const double indent = at.first().box.left() - margin.first().box.left();
    QVERIFY2(qAbs(indent - twips / 20.0) < 1.0,
             qPrintable(QStringLiteral("%1 pt in, %2 pt wanted").arg(indent).arg(twips / 20.0)));
}

QTEST_MAIN(TestPrintBounds)
#include "tst_printbounds.moc"
