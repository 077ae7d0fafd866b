// The one reading of a number text and the texts the program writes, in the locales that
// the program meets: what it writes reads back to the same value in every locale Qt knows.
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/numbers.h"

// Registering QLocale as a metatype lets it serve as a column of test data.
Q_DECLARE_METATYPE(QLocale)

namespace {

using Kind = Loc::Reading::Kind;

// Texts are given with "." and "," standing for the decimal and the group separator of en_US.
struct Case {
    const char* name;
    const char* text;
    Kind kind;
    // The value read, checked only where kind is Number.
    double value = 0;
    // Whether the reading must report that a nonzero text fell below the double range and was read
    // as zero.
    bool underflow = false;
    // Where the group separator is a blank, which is ignored at either end, the value read.
    std::optional<double> whereBlank = std::nullopt;
};

// These cases are written with en_US separators, and addRows swaps "." and "," for the locale's
// own, so one list checks every locale. The expected value is the nearest double, as with "many
// digits". "1000000000e-330" reading as 1e-321 shows the digit count and the exponent are weighed
// together before the range is judged. "0e400" shows a zero mantissa never overflows.
const Case anyLocale[] = {
    {"integer", "42", Kind::Number, 42},
    {"blanks around", "  42\t ", Kind::Number, 42},
    {"leading zeros", "0007", Kind::Number, 7},
    {"ASCII minus", "-42", Kind::Number, -42},
    {"plus sign", "+42", Kind::Number, 42},
    {"negative zero", "-0", Kind::Number, 0},
    {"exponent", "1e3", Kind::Number, 1000},
    {"capital exponent", "1E3", Kind::Number, 1000},
    {"signed exponent", "1e+3", Kind::Number, 1000},
    {"negative exponent", "-2.5E-5", Kind::Number, -2.5e-5},
    {"no-degradation half-life", "1E+11", Kind::Number, 1e11},
    {"many digits", "123456789012345678901234567890", Kind::Number, 1.2345678901234568e29},
    {"largest double", "1.7976931348623157e308", Kind::Number, std::numeric_limits<double>::max()},
    {"subnormal", "5e-324", Kind::Number, std::numeric_limits<double>::denorm_min()},
    {"beyond the double range", "1e400", Kind::Overflow},
    {"beyond the double range, negative", "-1e400", Kind::Overflow},
    {"just beyond the double range", "1.8e308", Kind::Overflow},
    {"exponent of twenty digits", "1e99999999999999999999", Kind::Overflow},
    {"below the double range", "1e-400", Kind::Number, 0, true},
    {"below the double range, negative", "-1e-400", Kind::Number, 0, true},
    {"just below the subnormals", "2e-324", Kind::Number, 0, true},
    {"negative exponent of twenty digits", "1e-99999999999999999999", Kind::Number, 0, true},
    {"zero with a huge exponent", "0e400", Kind::Number, 0},
    {"zero with fraction and tiny exponent", "0.000e-400", Kind::Number, 0},
    {"digits lifted by the exponent", "0.00000000001e400", Kind::Overflow},
    {"digits pulled back into range", "1000000000e-330", Kind::Number, 1e-321},
    {"empty", "", Kind::NotNumber},
    {"blanks only", "   ", Kind::NotNumber},
    {"dash of a box out of use", "-", Kind::NotNumber},
    {"plus alone", "+", Kind::NotNumber},
    {"decimal separator alone", ".", Kind::NotNumber},
    {"letters after the digits", "2abc", Kind::NotNumber},
    {"letters", "abc", Kind::NotNumber},
    {"two numbers", "1 2", Kind::NotNumber},
    {"blank after the sign", "- 5", Kind::NotNumber},
    {"two signs", "--5", Kind::NotNumber},
    {"sign at the end", "5-", Kind::NotNumber},
    {"exponent without digits", "1e", Kind::NotNumber},
    {"exponent sign without digits", "1e+", Kind::NotNumber},
    {"exponent with two signs", "1e+-3", Kind::NotNumber},
    {"exponent alone", "e3", Kind::NotNumber},
    {"exponent with a fraction", "1e3.5", Kind::NotNumber},
    {"blank before the exponent", "1 e3", Kind::NotNumber},
    {"hexadecimal prefix", "&H10", Kind::NotNumber},
    {"C hexadecimal", "0x10", Kind::NotNumber},
    {"infinity", "inf", Kind::NotNumber},
    {"not a number", "nan", Kind::NotNumber},
    {"line feed after", "5\n", Kind::NotNumber},
    {"no-break spaces around, as pasted", "\u00a042\u202f", Kind::Number, 42},
    {"no-break space after the sign", "-\u00a042", Kind::NotNumber},
    {"decimal point", "1.5", Kind::Number, 1.5},
    {"no digit before the decimal separator", ".5", Kind::Number, 0.5},
    {"no digit after the decimal separator", "5.", Kind::Number, 5},
    {"two decimal separators", "1.5.5", Kind::NotNumber},
    {"grouped thousand", "1,000", Kind::Number, 1000},
    {"grouped with decimals", "-1,234.5", Kind::Number, -1234.5},
    {"grouped million", "1,000,000", Kind::Number, 1e6},
    // No locale writes a grouped number in scientific form: a point number copied from
    // elsewhere is refused, not read a thousandfold.
    {"grouped with exponent", "1,000e3", Kind::NotNumber},
    {"grouped mantissa of a Henry's law constant", "1,234E-05", Kind::NotNumber},
    {"grouped with decimals and exponent", "1,234.5E+3", Kind::NotNumber},
    {"grouped million with exponent", "1,000,000e-3", Kind::NotNumber},
    {"group of two", "1,00", Kind::NotNumber},
    {"group of four", "1,0000", Kind::NotNumber},
    {"first group of four", "1000,000", Kind::NotNumber},
    {"group separator first", ",500", Kind::NotNumber, 0, false, 500},
    {"two group separators", "1,,000", Kind::NotNumber},
    {"group separator last", "1,", Kind::NotNumber, 0, false, 1},
    {"zero before a group separator", "0,001", Kind::NotNumber},
    {"leading zero in the first group", "01,000", Kind::NotNumber},
    {"zero grouped", "0,000", Kind::NotNumber},
    {"group separator after the decimal one", "0.000,5", Kind::NotNumber},
    {"group separator in the exponent", "1e1,000", Kind::NotNumber},
};

// Texts of one locale only, as typed.
struct LocaleCase {
    // A Qt locale name, matched against QLocale::name() in addRows. The distinct names also set
    // the locales under which reading_data runs the whole anyLocale list.
    const char* locale;
    const char* name;
    // UTF-8 text, used as is without any separator swap.
    const char* text;
    Kind kind;
    double value = 0;
};

// Every locale named here also gets the full anyLocale list, so a row with a new name adds a whole
// set of rows. The hi_IN, en_IN, ta_IN and bn_BD rows accept groups of two above a last group of
// three, as well as plain groups of three, but refuse mixed or short groups.
const LocaleCase ownForms[] = {
    {"en_US", "decimal comma", "1,5", Kind::NotNumber},
    {"en_US", "comma after the point", "1.000,5", Kind::NotNumber},
    {"de_DE", "decimal point", "1.5", Kind::NotNumber},
    {"de_DE", "point before a comma", "1,000.5", Kind::NotNumber},
    {"de_DE", "blank as group separator", "1 000", Kind::NotNumber},
    {"sv_SE", "the locale's minus sign", "\u22122,5", Kind::Number, -2.5},
    {"sv_SE", "ASCII minus", "-2,5", Kind::Number, -2.5},
    {"en_US", "blank as group separator", "1 000", Kind::NotNumber},
    {"en_US", "apostrophe as group separator", "1'000", Kind::NotNumber},
    {"en_US", "no-break space as group separator", "1\u00a0000", Kind::NotNumber},
    {"de_DE", "no-break space as group separator", "1\u00a0000,5", Kind::NotNumber},
    {"de_DE", "point number from elsewhere", "1.234E-05", Kind::NotNumber},
    {"de_DE", "gill resistance from elsewhere", "1.000E-05", Kind::NotNumber},
    {"de_DE", "ungrouped decimal comma with exponent", "1,234E-05", Kind::Number, 1.234e-5},
    {"sv_SE", "no-break space between groups", "1\u00a0000,5", Kind::Number, 1000.5},
    {"sv_SE", "blank between groups", "1 000,5", Kind::Number, 1000.5},
    {"sv_SE", "narrow no-break space between groups", "1\u202f000,5", Kind::Number, 1000.5},
    {"sv_SE", "the locale's exponent", "1,5\u00d710^\u221205", Kind::NotNumber},
    {"sv_SE", "minus sign in the exponent", "1,5E\u221205", Kind::Number, 1.5e-5},
    {"fr_FR", "narrow no-break space between groups", "1\u202f234,5", Kind::Number, 1234.5},
    {"fr_FR", "blank between groups", "1 234,5", Kind::Number, 1234.5},
    {"fr_FR", "no-break space between groups", "1\u00a0234,5", Kind::Number, 1234.5},
    {"fr_FR", "blanks of two kinds between groups", "-1 234\u00a0567", Kind::Number, -1234567},
    {"fr_FR", "blanks around grouped digits", " 1 234 ", Kind::Number, 1234},
    {"fr_FR", "blank between groups of two", "1 23,5", Kind::NotNumber},
    {"fr_FR", "two blanks between groups", "1  234", Kind::NotNumber},
    {"fr_FR", "tab between groups", "1\t234", Kind::NotNumber},
    {"fr_FR", "blank-grouped with exponent", "1 234E-05", Kind::NotNumber},
    {"fr_FR", "ungrouped with exponent", "1,234E-05", Kind::Number, 1.234e-5},
    {"fr_FR", "apostrophe is no separator", "1'234,5", Kind::NotNumber},
    {"de_CH", "apostrophe between groups", "1\u2019234.5", Kind::Number, 1234.5},
    {"de_CH", "ASCII apostrophe between groups", "1'234.5", Kind::Number, 1234.5},
    {"de_CH", "apostrophes of both kinds", "1'234\u2019567", Kind::Number, 1234567},
    {"de_CH", "apostrophe-grouped with exponent", "1'234E-05", Kind::NotNumber},
    {"de_CH", "point number with exponent", "1.234E-05", Kind::Number, 1.234e-5},
    {"de_CH", "blank is no separator", "1 234.5", Kind::NotNumber},
    {"de_CH", "grave accent is no separator", "1`234.5", Kind::NotNumber},
    {"ar_EG", "native digits", "\u0661\u066b\u0665", Kind::Number, 1.5},
    {"ar_EG", "native minus sign and digits", "\u061c-\u0661\u066c\u0662\u0663\u0664\u066b\u0665",
     Kind::Number, -1234.5},
    {"ar_EG", "ASCII digits and separator", "1\u066b5", Kind::Number, 1.5},
    {"ar_EG", "a decimal point is no separator", "1.5", Kind::NotNumber},
    {"bn_BD", "native digits", "\u09e7.\u09eb", Kind::Number, 1.5},
    {"fa_IR", "native minus sign", "\u200e\u2212\u06f2", Kind::Number, -2},
    {"en_US", "pasted with a no-break space after", "78.11\u00a0", Kind::Number, 78.11},
    {"de_DE", "pasted with a no-break space after", "78,11\u00a0", Kind::Number, 78.11},
    {"de_DE", "narrow no-break space before", "\u202f78,11", Kind::Number, 78.11},
    {"en_US", "grouped the Indian way", "1,00,000", Kind::NotNumber},
    {"de_DE", "grouped the Indian way", "12.34.567,8", Kind::NotNumber},
    {"hi_IN", "lakh", "1,00,000", Kind::Number, 1e5},
    {"hi_IN", "groups of two before the last three", "12,34,567.8", Kind::Number, 1234567.8},
    {"hi_IN", "crore, negative", "-1,00,00,000", Kind::Number, -1e7},
    {"hi_IN", "ten thousand", "10,000", Kind::Number, 1e4},
    {"hi_IN", "groups of three as well", "1,234,567", Kind::Number, 1234567},
    {"hi_IN", "groups of two and three mixed", "1,234,56,789", Kind::NotNumber},
    {"hi_IN", "last group of two", "1,23,45", Kind::NotNumber},
    {"hi_IN", "first group of three before twos", "123,45,678", Kind::NotNumber},
    {"hi_IN", "group of one", "1,2,345", Kind::NotNumber},
    {"hi_IN", "grouped by two with exponent", "1,23,456E-05", Kind::NotNumber},
    {"en_IN", "lakh with decimals", "1,00,000.5", Kind::Number, 100000.5},
    {"en_IN", "groups of two before the last three", "12,34,567", Kind::Number, 1234567},
    {"en_IN", "group of four before the last three", "1,2345,678", Kind::NotNumber},
    {"bn_BD", "native digits grouped by two", "\u09e7,\u09e6\u09e6,\u09e6\u09e6\u09e6",
     Kind::Number, 1e5},
    {"ta_IN", "lakh", "1,00,000", Kind::Number, 1e5},
};

// Values as the windows hold them, and as the database gives them.
const float singles[] = {0.0f,     -2.0f,      1.5f,    -1.25f,    78.11f,      0.001f, 1e-5f,
                         0.0006f,  123.4568f,  1.5e11f, 1e11f,     -0.0001234f, 3e38f,  3e-38f,
                         -3.4e38f, 1234567.0f, 0.05f,   99999.99f, 1.18e-38f};
// Unlike the singles, these must read back as exactly the same double. They span from 1e-300 to
// 1.5e300 and include 0.1 and a value with fifteen significant digits.
const double doubles[] = {0.0,   -2.0, 78.11,  0.05,    128.17, -1.25e-5, 1e11,
                          3e-38, 3e38, 1e-300, 1.5e300, 0.1,    -273.15,  123456789.012345};

}  // namespace

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void roundTrip_data();
    void roundTrip();
    // timeOfDay runs over every locale, reusing the rows of roundTrip.
    void timeOfDay_data();
    void timeOfDay();
    void timeOfDayOwnForms_data();
    void timeOfDayOwnForms();
};

namespace {

// The cases of every locale, with the separators swapped for the locale's, and its own.
void addRows(const char* label, const QLocale& l) {
    // Each case is rewritten character by character for the locale, so a text without "." or ","
    // is left unchanged. For example, "-1,234.5" becomes "-1.234,5" in de_DE, whose decimal
    // separator is "," and group separator ".".
    for (const Case& c : anyLocale) {
        QString text;
        for (QChar ch : QString::fromUtf8(c.text)) {
            if (ch == u'.')
                text += l.decimalPoint();
            else if (ch == u',')
                text += l.groupSeparator();
            else
                text += ch;
        }
        const QString group = l.groupSeparator();
        // The separator counts as a blank only when it is a single character of the
        // space-separator category, such as a no-break space.
        const bool blank = group.size() == 1 && group[0].category() == QChar::Separator_Space;
        // Where the group separator is a blank, a separator at either end is dropped as a blank.
        // ",500" is then read as 500 and "1," as 1, as given by whereBlank, and such rows never
        // expect underflow.
        if (blank && c.whereBlank)
            QTest::addRow("%s: %s", label, c.name)
                << l << text << int(Kind::Number) << *c.whereBlank << false;
        else
            QTest::addRow("%s: %s", label, c.name)
                << l << text << int(c.kind) << c.value << c.underflow;
    }
    // Own-form rows are added only under the locale they name.
    for (const LocaleCase& c : ownForms)
        if (l.name() == QLatin1String(c.locale))
            QTest::addRow("%s: %s", label, c.name)
                << l << QString::fromUtf8(c.text) << int(c.kind) << c.value << false;
}

}  // namespace

// The kind is stored as an int so the column needs no metatype of its own.
void TestNumbers::reading_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("underflow");

    // Distinct locale names are collected in first-seen order, so each locale runs the full list
    // once, however many own-form rows it has.
    QStringList named;
    for (const LocaleCase& c : ownForms)
        if (!named.contains(QLatin1String(c.locale)))
            named << QLatin1String(c.locale);
    for (const QString& name : named)
        addRows(qPrintable(name), QLocale(name));
    // The same again in the locale the suite runs under, as the system gives it.
    const QLocale system = QLocale::system();
    // The system locale may repeat a named one. Its rows carry a "system " prefix, so the labels
    // stay distinct.
    addRows(qPrintable(QStringLiteral("system ") + system.name()), system);
}

void TestNumbers::reading() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(double, value);
    QFETCH(bool, underflow);
    // The Loc calls below take no locale, and each row sets the default locale before them.
    QLocale::setDefault(locale);

    const Loc::Reading r = Loc::read(text);
    QCOMPARE(int(r.kind), kind);
    QCOMPARE(r.underflow, underflow);
    // The numeric test and the readings are the one grammar.
    QCOMPARE(Loc::isNumeric(text), kind != Kind::NotNumber);
    // For a Number, all three readers give the value. Otherwise readNumber gives nothing, while
    // readOrZero gives 0 for text that is no number and nothing only for an overflow.
    if (kind == Kind::Number) {
        QCOMPARE(r.value, value);
        QCOMPARE(Loc::readNumber(text), std::optional<double>(value));
        QCOMPARE(Loc::readOrZero(text), std::optional<double>(value));
    } else {
        QCOMPARE(Loc::readNumber(text), std::nullopt);
        QCOMPARE(Loc::readOrZero(text),
                 kind == Kind::Overflow ? std::nullopt : std::optional<double>(0.0));
    }
}

void TestNumbers::roundTrip_data() {
    QTest::addColumn<QLocale>("locale");
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // The count guards against a short list of locales silently shrinking the test.
    QVERIFY(all.size() > 300);
    for (const QLocale& l : all)
        QTest::addRow("%s", qPrintable(l.bcp47Name() + QLatin1Char(' ') + l.name())) << l;
}

// The pattern allows ASCII digits, "-", the locale's decimal separator and an "E" with a signed
// exponent of two or three digits, and nothing else. Written texts must therefore carry no
// grouping and no native digits.
void TestNumbers::roundTrip() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const QString point = locale.decimalPoint();
    // ASCII digits, "-", "+" and "E" whatever the locale; only the separator is its own.
    const QRegularExpression written(QStringLiteral("^-?[0-9]+(%1[0-9]+)?(E[-+][0-9]{2,3})?$")
                                         .arg(QRegularExpression::escape(point)));

    for (float v : singles) {
        const QString t = Loc::plain(v);
        QVERIFY2(written.match(t).hasMatch(), qPrintable(t));
        const std::optional<double> back = Loc::readNumber(t);
        // The value read back is narrowed to float before comparing, since a float only has to
        // return as the same float.
        QVERIFY2(back && float(*back) == v, qPrintable(t));
        const QString f = Loc::fixed(v, 2);
        QVERIFY2(written.match(f).hasMatch(), qPrintable(f));
    }
    for (double v : doubles) {
        const QString t = Loc::plain(v);
        QVERIFY2(written.match(t).hasMatch(), qPrintable(t));
        // A double must come back exactly, for example 0.1 or 123456789.012345.
        QVERIFY2(Loc::readNumber(t) == std::optional<double>(v), qPrintable(t));
        const QString e = Loc::scientific(v, 2);
        QVERIFY2(written.match(e).hasMatch(), qPrintable(e));
        // With two digits the scientific text loses precision, so only its form and that it reads
        // as a number are checked, not its value.
        QVERIFY2(Loc::isNumeric(e), qPrintable(e));
    }
    // What the locale itself writes, native digits, minus sign and grouping included, is read
    // too: the grouping of the locales that group by two above the first three as well.
    for (double v : {-1234.5, 0.25, 98765.0, -7.0}) {
        // The locale's own fixed text with two decimals, which may be grouped and use native
        // digits, must read back to the same value. For example, -1234.5 becomes "-1.234,50" in
        // de_DE.
        const QString own = locale.toString(v, 'f', 2);
        QVERIFY2(Loc::readNumber(own) == std::optional<double>(v), qPrintable(own));
    }
    // (Qt 6.4 writes "1234 567" where a locale wants a longer first group, pl_PL for one:
    // a first group of four, which is no grouping of the locale's. These have a full one.)
    for (qint64 v : {Q_INT64_C(100000), Q_INT64_C(-123456789), Q_INT64_C(100000000),
                     Q_INT64_C(123456789012345)}) {
        // The integers are large enough for several levels of grouping. In a locale that groups by
        // two above the last three, 100000 is the lakh form read in the hi_IN rows.
        const QString own = locale.toString(v);
        QVERIFY2(Loc::readNumber(own) == std::optional<double>(double(v)), qPrintable(own));
    }
}

void TestNumbers::timeOfDay_data() {
    // timeOfDay reuses the every-locale rows of roundTrip.
    roundTrip_data();
}

// Whatever stood for the zone in the locale's long form goes with it; the time stays whole.
void TestNumbers::timeOfDay() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const QString format = Loc::timeOfDayFormat(locale);
    QString unquoted = format;
    // Quoted literal text is removed first, so a "t" inside quotes does not count as the time-zone
    // field of a Qt time format.
    unquoted.remove(QRegularExpression(QStringLiteral("'[^']*'")));
    QVERIFY2(!unquoted.contains(u't'), qPrintable(format));

    // The time 16:28:39 keeps hour, minute and second apart. The hour may be written as 16 or, on
    // a 12-hour clock, as 4.
    const QString t = Loc::timeOfDay(QTime(16, 28, 39));
    QVERIFY2(!t.isEmpty(), qPrintable(format));
    QString packed = t;
    packed.remove(QRegularExpression(QStringLiteral("\\s")));
    // Blanks are removed first, so an empty bracket pair left where a zone stood is found even
    // with a space inside, in ASCII and fullwidth forms alike.
    for (const char* empty : {"()", "[]", "{}", "\uff08\uff09", "\uff3b\uff3d"})
        QVERIFY2(!packed.contains(QString::fromUtf8(empty)), qPrintable(t));
    QVERIFY2(!t.front().isSpace() && !t.back().isSpace(), qPrintable(t));
    // Punctuation that ends a word is the locale's writing ("16:28:39 \u0447."); none stands
    // after a blank or a digit, where a zone's separator or bracket would be left.
    const QChar beforeLast = t.size() > 1 ? t.at(t.size() - 2) : QChar();
    const bool endsWord = beforeLast.isLetter() || beforeLast.isMark();
    QVERIFY2(!t.back().isPunct() || endsWord, qPrintable(t));
    QVERIFY2(t.contains(locale.toString(28)), qPrintable(t));
    QVERIFY2(t.contains(locale.toString(39)), qPrintable(t));
    // Each number is written by the locale, so native digits are matched as well.
    QVERIFY2(t.contains(locale.toString(16)) || t.contains(locale.toString(4)), qPrintable(t));
}

// Each row gives the exact expected text for one locale, and its name says where the zone stood in
// that locale's long form.
void TestNumbers::timeOfDayOwnForms_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("time");
    QTest::newRow("en_US") << "en_US"
                           << "4:28:39 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "16:28:39";
    QTest::newRow("zone in brackets") << "es_ES"
                                      << "16:28:39";
    QTest::newRow("zone in square brackets") << "zh_TW" << QString::fromUtf8("下午4:28:39");
    QTest::newRow("zone after a comma") << "be_BY"
                                        << "16:28:39";
    QTest::newRow("zone after the day period and a comma")
        << "sq_AL" << QString::fromUtf8("4:28:39 E PASDITES");
    QTest::newRow("zone first") << "zh_CN"
                                << "16:28:39";
    QTest::newRow("zone after unit words") << "fr_CA"
                                           << "16 h 28 min 39 s";
    QTest::newRow("abbreviated hour word") << "bg_BG" << QString::fromUtf8("16:28:39 ч.");
}

void TestNumbers::timeOfDayOwnForms() {
    QFETCH(QString, locale);
    QFETCH(QString, time);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(Loc::timeOfDay(QTime(16, 28, 39)), time);
}

// QTEST_GUILESS_MAIN runs these tests without creating widgets.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
