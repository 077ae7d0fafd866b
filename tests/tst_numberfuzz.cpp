// The kept inputs of the number-text fuzz target (its corpus and every input that once
// failed), run through the same checks in every locale, without libFuzzer.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QtTest>

#include "fuzz/numberchecks.h"

class TestNumberFuzz : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void keptInputs_data();
    void keptInputs();
};

void TestNumberFuzz::keptInputs_data() {
    QTest::addColumn<QByteArray>("input");
    const QDir dir(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
                   QStringLiteral("/../fuzz/corpus/numbers"));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QTest::newRow(qPrintable(name)) << f.readAll();
    }
}

// Every locale rather than the one the input picks: the pick follows Qt's list of locales,
// which changes from one Qt to the next.
void TestNumberFuzz::keptInputs() {
    QFETCH(QByteArray, input);
    const std::optional<double> value = NumberChecks::valueOf(input);
    QStringList textFailures, roundTripFailures;
    for (const QLocale& l : NumberChecks::locales()) {
        QLocale::setDefault(l);
        const QString t = NumberChecks::checkText(input);
        if (!t.isEmpty())
            textFailures << t;
        if (value) {
            const QString r = NumberChecks::checkRoundTrip(*value);
            if (!r.isEmpty())
                roundTripFailures << r;
        }
    }
    // The first few, each naming its locale: a list's size alone says nothing.
    QVERIFY2(textFailures.isEmpty(), qPrintable(textFailures.mid(0, 8).join(u'\n')));
    QVERIFY2(roundTripFailures.isEmpty(), qPrintable(roundTripFailures.mid(0, 8).join(u'\n')));
}

QTEST_MAIN(TestNumberFuzz)
#include "tst_numberfuzz.moc"
