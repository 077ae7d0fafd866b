// The display text of model values, in a decimal-point and a decimal-comma locale.
#include <QLocale>
#include <QTest>
#include <limits>

#include "core/module2.h"
#include "platform/numbers.h"

// Lets QTest hold QLocale values in a data column, which everyLocale_data needs for its only
// column.
Q_DECLARE_METATYPE(QLocale)

class TestFormatValue : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot fills a table, and QTest runs the matching slot once per row; the column
    // order there must match the QFETCH calls.
    void formats_data();
    void formats();
    void plainText_data();
    void plainText();
    void everyLocale_data();
    void everyLocale();
};

void TestFormatValue::formats_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("point");  // en_US
    QTest::addColumn<QString>("comma");  // de_DE

    // Zero of either sign is a bare "0" with no decimals, while 1.0 gets two.
    QTest::newRow("zero") << 0.0f << "0" << "0";
    QTest::newRow("negative zero") << -0.0f << "0" << "0";
    QTest::newRow("one") << 1.0f << "1.00" << "1,00";
    // From 1 up to 100 the text keeps three significant digits: 1 has two decimals, 10 has one,
    // and 100 and above have none.
    QTest::newRow("ten") << 10.0f << "10.0" << "10,0";
    QTest::newRow("hundred") << 100.0f << "100" << "100";
    QTest::newRow("99999") << 99999.0f << "99999" << "99999";
    QTest::newRow("thousands not grouped") << 12345.0f << "12345" << "12345";
    // 99999 is the last whole number shown plainly; from 100000 up, the mantissa keeps two
    // decimals and the exponent keeps a sign and two digits.
    QTest::newRow("100000 is scientific") << 100000.0f << "1.00E+05" << "1,00E+05";
    QTest::newRow("a million") << 1000000.0f << "1.00E+06" << "1,00E+06";
    QTest::newRow("largest single") << std::numeric_limits<float>::max() << "3.40E+38"
                                    << "3,40E+38";
    QTest::newRow("-100") << -100.0f << "-100" << "-100";
    // The negative bound sits one step further out: -100000 is still shown whole, while -100001
    // turns scientific.
    QTest::newRow("-100000") << -100000.0f << "-100000" << "-100000";
    QTest::newRow("-100001") << -100001.0f << "-1.00E+05" << "-1,00E+05";
    QTest::newRow("-99.5") << -99.5f << "-99.50" << "-99,50";
    QTest::newRow("-0.02") << -0.02f << "-0.02" << "-0,02";
    // The Single nearest -0.01 lies just above -0.01: scientific.
    QTest::newRow("single -0.01") << -0.01f << "-1.00E-02" << "-1,00E-02";
    QTest::newRow("-0.005") << -0.005f << "-5.00E-03" << "-5,00E-03";
    // Below 1 the fixed form keeps three significant digits, so 0.05 needs four decimals; below
    // 0.01, as 0.0099 shows, the text turns scientific.
    QTest::newRow("0.05") << 0.05f << "0.0500" << "0,0500";
    QTest::newRow("0.5") << 0.5f << "0.500" << "0,500";
    QTest::newRow("0.0099") << 0.0099f << "9.90E-03" << "9,90E-03";
    QTest::newRow("0.000123") << 0.000123f << "1.23E-04" << "1,23E-04";
    // The Single nearest 0.01 lies just below 0.01, the one nearest 0.1 just above 0.1.
    QTest::newRow("single 0.01") << 0.01f << "1.00E-02" << "1,00E-02";
    QTest::newRow("single 0.1") << 0.1f << "0.100" << "0,100";
    QTest::newRow("smallest subnormal") << std::numeric_limits<float>::denorm_min()
                                        << "1.40E-45" << "1,40E-45";
    // Rounding may carry past a bound; the rule chosen before rounding stands.
    QTest::newRow("99.96") << 99.96f << "100.0" << "100,0";
    QTest::newRow("0.09996") << 0.09996f << "0.1000" << "0,1000";
    QTest::newRow("9.996e-3") << 0.009996f << "1.00E-02" << "1,00E-02";
    // Not a number yields an empty string in both locales.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "" << "";
}

void TestFormatValue::formats()
{
    QFETCH(float, value);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    // FormatValue takes no locale argument, so each check first sets the process-wide default, and
    // the same value is run under a point locale and then a comma locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(Module2::FormatValue(value), point);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Module2::FormatValue(value), comma);
}

// The plain number-to-text conversion used where no display pattern applies.
void TestFormatValue::plainText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    QTest::newRow("whole") << 300.0f << "300" << "300";
    QTest::newRow("decimals") << 128.17f << "128.17" << "128,17";
    // Trailing zeros are dropped, so 1.5 shows one decimal.
    QTest::newRow("typed 1.50") << 1.5f << "1.5" << "1,5";
    QTest::newRow("zero") << 0.0f << "0" << "0";
    QTest::newRow("negative") << -2.25f << "-2.25" << "-2,25";
    QTest::newRow("seven digits") << 1234567.0f << "1234567" << "1234567";
    // Past seven significant digits the plain form turns scientific, with the mantissa rounded to
    // seven digits: 12345678 gives 1.234568E+07.
    QTest::newRow("eight digits rounded") << 12345678.0f << "1.234568E+07" << "1,234568E+07";
    QTest::newRow("no degradation") << 1e11f << "1E+11" << "1E+11";
    QTest::newRow("small") << 0.0001f << "0.0001" << "0,0001";
    // 0.0001 is still fixed, while 0.00002 is written as 2E-05 with no mantissa decimals.
    QTest::newRow("smaller") << 0.00002f << "2E-05" << "2E-05";
    QTest::newRow("single of 0.1") << 0.1f << "0.1" << "0,1";
}

void TestFormatValue::plainText()
{
    QFETCH(float, value);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(Loc::plain(value), point);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Loc::plain(value), comma);
}

// Every locale Qt knows keeps the patterns: ASCII digits, "-", "+" and "E", only the decimal
// separator its own, and the text reads back as a number there.
void TestFormatValue::everyLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    // Adds one row for each locale Qt matches, named by its BCP 47 tag and its name so that a
    // failing locale can be told apart.
    for (const QLocale& l :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        QTest::addRow("%s", qPrintable(l.bcp47Name() + QLatin1Char(' ') + l.name())) << l;
}

void TestFormatValue::everyLocale()
{
    QFETCH(QLocale, locale);
    const struct {
        float value;
        const char* point;
    } cases[] = {
        {-1234567.0f, "-1.23E+06"},
        {-100.0f, "-100"},
        {-99.5f, "-99.50"},
        {-0.005f, "-5.00E-03"},
        {0.0f, "0"},
        {0.000123f, "1.23E-04"},
        {0.05f, "0.0500"},
        {0.5f, "0.500"},
        {1.0f, "1.00"},
        {10.0f, "10.0"},
        {99999.0f, "99999"},
        {1e11f, "1.00E+11"},
    };
    QLocale::setDefault(locale);
    for (const auto& c : cases) {
        QString expected = QString::fromLatin1(c.point);
        // The expected text is the point pattern with only "." swapped for the locale's decimal
        // point, so digits, signs and the exponent letter must stay ASCII in every locale.
        expected.replace(QLatin1Char('.'), locale.decimalPoint());
        const QString shown = Module2::FormatValue(c.value);
        QCOMPARE(shown, expected);
        // Besides matching, the shown text must pass Loc::isNumeric, and the text is printed on
        // failure.
        QVERIFY2(Loc::isNumeric(shown), qPrintable(shown));
    }
}

// QTEST_MAIN supplies main(), and the moc include supplies the meta-object code that the private
// slots need, since the class is declared in this .cpp file.
QTEST_MAIN(TestFormatValue)
#include "tst_formatvalue.moc"
