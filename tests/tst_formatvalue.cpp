// The display text of model values, in a decimal-point and a decimal-comma locale.
#include <QLocale>
#include <QTest>
#include <limits>

#include "core/module2.h"

class TestFormatValue : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
};

void TestFormatValue::formats_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("point");  // en_US
    QTest::addColumn<QString>("comma");  // de_DE

    QTest::newRow("zero") << 0.0f << "0" << "0";
    QTest::newRow("negative zero") << -0.0f << "0" << "0";
    QTest::newRow("one") << 1.0f << "1.00" << "1,00";
    QTest::newRow("ten") << 10.0f << "10.0" << "10,0";
    QTest::newRow("hundred") << 100.0f << "100" << "100";
    QTest::newRow("99999") << 99999.0f << "99999" << "99999";
    QTest::newRow("thousands not grouped") << 12345.0f << "12345" << "12345";
    QTest::newRow("100000 is scientific") << 100000.0f << "1.00E+05" << "1,00E+05";
    QTest::newRow("a million") << 1000000.0f << "1.00E+06" << "1,00E+06";
    QTest::newRow("largest single") << std::numeric_limits<float>::max() << "3.40E+38"
                                    << "3,40E+38";
    QTest::newRow("-100") << -100.0f << "-100" << "-100";
    QTest::newRow("-100000") << -100000.0f << "-100000" << "-100000";
    QTest::newRow("-100001") << -100001.0f << "-1.00E+05" << "-1,00E+05";
    QTest::newRow("-99.5") << -99.5f << "-99.50" << "-99,50";
    QTest::newRow("-0.02") << -0.02f << "-0.02" << "-0,02";
    // The Single nearest -0.01 lies just above -0.01: scientific.
    QTest::newRow("single -0.01") << -0.01f << "-1.00E-02" << "-1,00E-02";
    QTest::newRow("-0.005") << -0.005f << "-5.00E-03" << "-5,00E-03";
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
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "" << "";
}

void TestFormatValue::formats()
{
    QFETCH(float, value);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(Module2::FormatValue(value), point);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Module2::FormatValue(value), comma);
}

QTEST_MAIN(TestFormatValue)
#include "tst_formatvalue.moc"
