// Printing through the print system itself, with no test printer in its place: a print server
// of the suite's own (on a socket in a folder of its own, started and stopped by the suite)
// with PDF printer queues, whose printed files the suite reads back. Each kind of print, a
// queue that refuses jobs, a queue whose paper is Letter with margins, and a server that is
// up but does not answer.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "core/declarscalcs.h"
#include "core/frmcalcs.h"
#include "core/frmmain.h"
#include "output/frmprint.h"
#include "platform/forms.h"
#include "platform/printing.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

const QString Ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

QString tool(const QString& name) {
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// Runs a tool to its end; its exit code, with what it wrote in `output`.
int runTool(const QString& name, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Their answers are read in English.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(tool(name), args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The Letter sheet of the Letter queue has margins, as most printers' sheets do: in points,
// left, bottom, right and top of its printable area.
constexpr double LetterArea[4] = {18, 36, 594, 756};

// A print server of the suite's own: its configuration, spool, logs and socket lie in one
// temporary folder; it listens on that socket alone. Each queue prints to PDF files in a
// folder of its own.
class PrintServer {
public:
    ~PrintServer() { stop(); }

    bool start(QString* why) {
        if (!dir_.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        // The server's filters run as its own user, who must reach the spool and the
        // temporary files below this folder.
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        for (const char* sub : {"root", "state", "cache", "spool", "log", "tmp"})
            QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
        ::chmod(QFile::encodeName(path("tmp")).constData(), 01777);
        write("cupsd.conf",
              QStringLiteral("Listen %1\n"
                             "Browsing No\n"
                             "DefaultPaperSize None\n"
                             "WebInterface No\n"
                             "LogLevel debug\n"
                             "DefaultAuthType None\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                             "<Policy default>\n<Limit All>\nOrder deny,allow\n"
                             "</Limit>\n</Policy>\n")
                  .arg(socket()));
        write("cups-files.conf",
              QStringLiteral("ServerRoot %1\nStateDir %2\nCacheDir %3\nRequestRoot %4\n"
                             "TempDir %5\nServerBin /usr/lib/cups\nAccessLog %6/access_log\n"
                             "ErrorLog %6/error_log\nPageLog %6/page_log\nPrintcap %7\n")
                  .arg(path("root"), path("state"), path("cache"), path("spool"), path("tmp"),
                       path("log"), path("printcap")));
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(tool(QStringLiteral("cupsd")),
                     {QStringLiteral("-f"), QStringLiteral("-c"), path("cupsd.conf"),
                      QStringLiteral("-s"), path("cups-files.conf")});
        if (!cupsd_.waitForStarted(10000)) {
            *why = QStringLiteral("cupsd did not start");
            return false;
        }
        if (!waitAnswering()) {
            *why = QStringLiteral("cupsd does not answer: ") +
                   QString::fromLocal8Bit(cupsd_.readAll()) + errorLog();
            return false;
        }
        return true;
    }

    void stop() {
        if (cupsd_.state() != QProcess::NotRunning) {
            resume();
            ::kill(pid_t(cupsd_.processId()), SIGTERM);
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished();
            }
        }
        for (const QString& f : configs_)
            QFile::remove(f);
        configs_.clear();
    }

    QString socket() const { return path("cups.sock"); }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString outDir(const QString& queue) const {
        return dir_.filePath(QStringLiteral("out-") + queue);
    }

    // A PDF queue from the PPD `ppd`. The PDF printer reads a configuration file named after
    // the queue from the system's folder only: the queue's name is this server's own.
    bool addQueue(const QString& queue, const QString& ppd, QString* why) {
        QDir().mkpath(outDir(queue));
        const QString config = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue);
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *why = QStringLiteral("cannot write ") + config;
            return false;
        }
        configs_ << config;
        f.write(
            QStringLiteral("Out %1\nAnonDirName %1\nSpool %2\nLog %3\nLogType 3\n")
                .arg(outDir(queue), dir_.filePath(QStringLiteral("spool-") + queue), path("log"))
                .toLocal8Bit());
        f.close();
        QString out;
        if (admin(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("cups-pdf:/") + queue, QStringLiteral("-P"), ppd},
                  &out) != 0) {
            *why = QStringLiteral("lpadmin failed: ") + out;
            return false;
        }
        return true;
    }

    // A tool of the print system, run on this server.
    int admin(const QString& name, QStringList args, QString* output = nullptr) {
        args.prepend(socket());
        args.prepend(QStringLiteral("-h"));
        return runTool(name, args, output);
    }

    bool waitAnswering() {
        QElapsedTimer t;
        t.start();
        QString out;
        while (t.elapsed() < 15000) {
            if (QFile::exists(socket()) &&
                admin(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out) == 0 &&
                out.contains(QStringLiteral("is running")))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // Waits until the server holds no unfinished job; false when one is still there.
    bool waitIdle() {
        QElapsedTimer t;
        t.start();
        QString out;
        while (t.elapsed() < 60000) {
            if (admin(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &out) == 0 &&
                out.trimmed().isEmpty())
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    void pause() { ::kill(pid_t(cupsd_.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(cupsd_.processId()), SIGCONT); }

    QString errorLog() const {
        QFile f(dir_.filePath(QStringLiteral("log/error_log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = f.readAll();
        return QString::fromLocal8Bit(all.right(3000));
    }

private:
    void write(const char* name, const QString& text) {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toLocal8Bit());
    }

    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/ombrel-cups-XXXXXX")};
    QProcess cupsd_;
    QStringList configs_;
};

// A printed page as the PDF reader sees it: its size in points and its words with their
// boxes, measured from the top left corner.
struct Word {
    QRectF box;
    QString text;
};
struct Page {
    QSizeF size;
    QList<Word> words;
    QString text() const {
        QStringList all;
        for (const Word& w : words)
            all << w.text;
        return all.join(QLatin1Char(' '));
    }
};

QList<Page> readPdf(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression item(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
                       "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Page> pages;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1)) {
            pages.append(Page{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
            pages.last().words.append(Word{QRectF(from, to), m.captured(7)});
        }
    }
    return pages;
}

QStringList pdfFiles(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// A light chemical in a mid-sized fish, computed as Compute does.
frmMain* computedMain() {
    TestSupport::makePropertyStandIns(true);
    frmMain* m = TestSupport::shownMain();
    TestSupport::setFixtureInputs(sim());
    sim().VersionText = QStringLiteral("Version 2.0");
    sim().SimID = QStringLiteral("Lake A, June");
    sim().SimComments = QStringLiteral("Second sampling");
    sim().ChemName = QStringLiteral("Naphthalene");
    sim().FishName = QStringLiteral("Trout, Lake A");
    m->cmdRunSm->setEnabled(true);
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    return m;
}

// What is printed: the three choices of Print Simulation, and the calculation notes.
enum Kind { Tables = 0, Diagram = 1, TablesAndDiagram = 2, Notes = 3 };

const QString EditedId = QStringLiteral("Edited at Print");

// What a press of Print left behind.
struct Outcome {
    bool windowShown = false;
    bool hourglass = false;
    QString shownId;
    QList<MsgRequest> boxes;
    qint64 ms = 0;
};

// Presses Print in the window of `kind`, with the identifier edited first in Print
// Simulation; `during` runs in that window just before the press.
Outcome pressPrint(Kind kind, const std::function<void(QWidget*)>& during = {}) {
    Outcome out;
    QElapsedTimer clock;
    if (kind == Notes) {
        auto* c = Forms::get<frmCalcs>();
        c->show();
        if (during)
            during(c);
        clock.start();
        QTest::mouseClick(c->cmdPrint, Qt::LeftButton);
        out.ms = clock.elapsed();
        out.windowShown = c->isVisible();
    } else {
        frmMain* m = computedMain();
        TestSupport::onNextModal([&](QWidget* w) {
            auto* f = dynamic_cast<frmPrint*>(w);
            QVERIFY(f);
            f->Text2->setText(EditedId);
            f->optPrint[kind]->setChecked(true);
            if (during)
                during(f);
            clock.start();
            QTest::mouseClick(f->Command1, Qt::LeftButton);
            out.ms = clock.elapsed();
            out.windowShown = f->isVisible();
            out.shownId = f->Text2->text();
            if (f->isVisible())
                f->Command2->click();
        });
        QTest::mouseClick(m->cmdPrint, Qt::LeftButton);
        if (!TestSupport::modalActionsDone())
            qWarning("the Print Simulation window did not come up");
    }
    out.hourglass = Ui::isHourglass();
    out.boxes = TestSupport::messages();
    return out;
}

void kindRows() {
    QTest::addColumn<int>("kind");
    QTest::newRow("tables") << int(Tables);
    QTest::newRow("diagram") << int(Diagram);
    QTest::newRow("tables and diagram") << int(TablesAndDiagram);
    QTest::newRow("calculation notes") << int(Notes);
}

}  // namespace

class TestCupsPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void printsEachKind_data() { kindRows(); }
    void printsEachKind();
    void refusedJob_data() { kindRows(); }
    void refusedJob();
    void letterPaper_data();
    void letterPaper();
    void serverNotAnswering_data();
    void serverNotAnswering();

private:
    // The new PDF file that the queue printed since `before`, once the server is idle.
    QString printedFile(const QString& queue, const QStringList& before);

    PrintServer server;
    QString a4Queue, letterQueue;
};

void TestCupsPrint::initTestCase() {
    if (tool(QStringLiteral("cupsd")).isEmpty())
        QSKIP("cupsd is not installed");
    if (::geteuid() != 0)
        QSKIP("the PDF printer's backend runs only under a print server started as root");
    QVERIFY2(!tool(QStringLiteral("pdftotext")).isEmpty(), "pdftotext is not installed");
    QVERIFY2(QFile::exists(Ppd), "the PDF printer's driver is not installed");
    // Every call of the program's print path goes to this server alone.
    qputenv("CUPS_SERVER", QFile::encodeName(server.socket()));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    const QString stem = QStringLiteral("ombrel%1").arg(::getpid());
    a4Queue = stem + QStringLiteral("a4");
    letterQueue = stem + QStringLiteral("letter");
    QVERIFY2(server.addQueue(a4Queue, Ppd, &why), qPrintable(why));

    // The same printer on Letter paper with margins all round.
    QFile in(Ppd);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QString ppd = QString::fromLatin1(in.readAll());
    for (const char* key : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension"}) {
        ppd.replace(QRegularExpression(QStringLiteral("^\\*Default%1: .*$").arg(QLatin1String(key)),
                                       QRegularExpression::MultilineOption),
                    QStringLiteral("*Default%1: Letter").arg(QLatin1String(key)));
    }
    const QString area = QStringLiteral("*ImageableArea Letter/US Letter: \"%1 %2 %3 %4\"")
                             .arg(LetterArea[0])
                             .arg(LetterArea[1])
                             .arg(LetterArea[2])
                             .arg(LetterArea[3]);
    ppd.replace(QRegularExpression(QStringLiteral("^\\*ImageableArea Letter/.*$"),
                                   QRegularExpression::MultilineOption),
                area);
    QVERIFY(ppd.contains(area));
    const QString letterPpd = server.path("letter.ppd");
    QFile out(letterPpd);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(ppd.toLatin1());
    out.close();
    QVERIFY2(server.addQueue(letterQueue, letterPpd, &why), qPrintable(why));
}

void TestCupsPrint::cleanupTestCase() {
    server.stop();
}

void TestCupsPrint::init() {
    TestSupport::freshProgram();
    Printing::setHandler({});  // the real print path
    QCOMPARE(server.admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), a4Queue}), 0);
}

void TestCupsPrint::cleanup() {
    server.resume();
    TestSupport::freshProgram();
    TestSupport::flushDeletes();
}

QString TestCupsPrint::printedFile(const QString& queue, const QStringList& before) {
    if (!server.waitIdle())
        return {};
    QStringList now = pdfFiles(server.outDir(queue));
    for (const QString& f : before)
        now.removeAll(f);
    return now.size() == 1 ? QDir(server.outDir(queue)).filePath(now.first()) : QString();
}

void TestCupsPrint::printsEachKind() {
    QFETCH(int, kind);
    const QStringList before = pdfFiles(server.outDir(a4Queue));
    const Outcome o = pressPrint(Kind(kind));
    QVERIFY2(o.boxes.isEmpty(), qPrintable(o.boxes.value(0).text));
    QCOMPARE(o.windowShown, kind == Notes);  // Print Simulation closes, the notes stay
    QVERIFY(!o.hourglass);
    const QString file = printedFile(a4Queue, before);
    QVERIFY2(!file.isEmpty(), qPrintable(server.errorLog()));
    const QList<Page> pages = readPdf(file);
    const int expected[] = {2, 1, 3, 0};
    if (kind == Notes)
        QVERIFY(!pages.isEmpty());
    else
        QCOMPARE(pages.size(), expected[kind]);
    for (const Page& p : pages) {
        QVERIFY2(qAbs(p.size.width() - 595) < 1.5 && qAbs(p.size.height() - 842) < 1.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(p.size.width()).arg(p.size.height())));
    }
    // The PDF printer takes the pages through PostScript, which keeps where each word
    // stands but not which letters it has: the words are placed, not read.
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(!pages[i].words.isEmpty(),
                 qPrintable(QStringLiteral("page %1 is blank").arg(i + 1)));
}

void TestCupsPrint::refusedJob() {
    QFETCH(int, kind);
    QCOMPARE(server.admin(QStringLiteral("cupsreject"), {a4Queue}), 0);
    const QStringList before = pdfFiles(server.outDir(a4Queue));
    const Outcome o = pressPrint(Kind(kind));
    QCOMPARE(server.admin(QStringLiteral("cupsaccept"), {a4Queue}), 0);
    QCOMPARE(o.boxes.size(), 1);
    QCOMPARE(o.boxes[0].style, 48);
    QVERIFY(o.windowShown);
    QVERIFY(!o.hourglass);
    if (kind == Notes) {
        QVERIFY2(o.boxes[0].text.contains(QStringLiteral("could not be printed")),
                 qPrintable(o.boxes[0].text));
    } else {
        QVERIFY2(o.boxes[0].text.startsWith(QStringLiteral("Nothing was printed")),
                 qPrintable(o.boxes[0].text));
        QCOMPARE(o.shownId, EditedId);
        QCOMPARE(sim().SimID, EditedId);  // taken from the box before printing, as always
    }
    QVERIFY(server.waitIdle());
    QCOMPARE(pdfFiles(server.outDir(a4Queue)), before);
}

void TestCupsPrint::letterPaper_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("tables and diagram") << int(TablesAndDiagram);
    QTest::newRow("calculation notes") << int(Notes);
}

void TestCupsPrint::letterPaper() {
    QFETCH(int, kind);
    QCOMPARE(server.admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), letterQueue}), 0);
    const QStringList before = pdfFiles(server.outDir(letterQueue));
    const Outcome o = pressPrint(Kind(kind));
    QVERIFY2(o.boxes.isEmpty(), qPrintable(o.boxes.value(0).text));
    const QString file = printedFile(letterQueue, before);
    QVERIFY2(!file.isEmpty(), qPrintable(server.errorLog()));
    const QList<Page> pages = readPdf(file);
    QVERIFY(!pages.isEmpty());
    if (kind == TablesAndDiagram)
        QCOMPARE(pages.size(), 3);
    // The printable area in the reader's terms: from the top left corner.
    const QRectF printable(QPointF(LetterArea[0], 792 - LetterArea[3]),
                           QPointF(LetterArea[2], 792 - LetterArea[1]));
    // The reader sizes a word by its font's box, which the PostScript pass makes larger than
    // the letters; the middle of each word stands where the letters stand.
    const QRectF& tolerant = printable;
    for (int i = 0; i < pages.size(); ++i) {
        const Page& p = pages[i];
        QVERIFY2(qAbs(p.size.width() - 612) < 1 && qAbs(p.size.height() - 792) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(p.size.width()).arg(p.size.height())));
        QVERIFY(!p.words.isEmpty());
        for (const Word& w : p.words) {
            QVERIFY2(tolerant.contains(w.box.center()),
                     qPrintable(QStringLiteral("page %1: \"%2\" at %3,%4 - %5,%6")
                                    .arg(i + 1)
                                    .arg(w.text)
                                    .arg(w.box.left())
                                    .arg(w.box.top())
                                    .arg(w.box.right())
                                    .arg(w.box.bottom())));
        }
        if (kind == Notes) {
            // The page number is the lowest line of each page of the notes, alone at the right.
            const Word* lowest = &p.words.first();
            for (const Word& w : p.words) {
                if (w.box.top() > lowest->box.top())
                    lowest = &w;
            }
            QCOMPARE(lowest->text.size(), QString::number(i + 1).size());
            QVERIFY2(lowest->box.left() > 612 / 2, qPrintable(QString::number(lowest->box.left())));
        }
    }
}

void TestCupsPrint::serverNotAnswering_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("tables") << int(Tables);
    QTest::newRow("calculation notes") << int(Notes);
}

void TestCupsPrint::serverNotAnswering() {
    QFETCH(int, kind);
    const auto fields = TestSupport::modelFields();
    std::vector<float> valuesBefore;

    // During the wait: the window repaints when asked, timers run, and a typed key and a
    // click on Cancel (or Close) act on nothing.
    int paints = 0;
    bool timerRan = false, hourglassDuring = false;
    QString textDuring;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    const auto during = [&](QWidget* w) {
        for (const auto& f : fields)
            valuesBefore.push_back(sim().*f.member);
        server.pause();
        QTimer::singleShot(1000, w, [&, w] {
            timerRan = true;
            hourglassDuring = Ui::isHourglass();
            paints = 0;
            w->installEventFilter(&counter);
            w->update();
            if (auto* f = dynamic_cast<frmPrint*>(w)) {
                TestSupport::queueKey(f->Text2, Qt::Key_X);
                TestSupport::queueClick(f->Command2);
            } else if (auto* c = dynamic_cast<frmCalcs*>(w)) {
                TestSupport::queueClick(c->cmdClose);
            }
        });
        QTimer::singleShot(3000, w, [&, w] {
            if (auto* f = dynamic_cast<frmPrint*>(w))
                textDuring = f->Text2->text();
            w->removeEventFilter(&counter);
        });
    };
    const Outcome o = pressPrint(Kind(kind), during);
    server.resume();
    QVERIFY2(o.ms < 15000, qPrintable(QString::number(o.ms)));
    QVERIFY2(o.ms > 3000, qPrintable(QString::number(o.ms)));  // the wait checks ran in it
    QVERIFY(timerRan);
    QVERIFY(hourglassDuring);
    QVERIFY2(paints > 0, "the window did not repaint while the print waited");
    QCOMPARE(o.boxes.size(), 1);
    QCOMPARE(o.boxes[0].style, 48);
    QVERIFY(o.windowShown);
    QVERIFY(!o.hourglass);
    if (kind != Notes) {
        QVERIFY2(o.boxes[0].text.startsWith(QStringLiteral("Nothing was printed")),
                 qPrintable(o.boxes[0].text));
        QCOMPARE(textDuring, EditedId);
        QCOMPARE(o.shownId, EditedId);
        QCOMPARE(sim().SimID, EditedId);
        QCOMPARE(sim().SimComments, QStringLiteral("Second sampling"));
    }
    for (size_t i = 0; i < fields.size(); ++i)
        QCOMPARE(sim().*fields[i].member, valuesBefore[i]);
    QVERIFY(server.waitAnswering());
}

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
