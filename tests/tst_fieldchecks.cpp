// The field check: the chain of tests one box goes through, the refusal steps, the order
// of a field list and the change handler that removes a highlight.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "core/declarscalcs.h"
#include "core/fieldchecks.h"
#include "platform/forms.h"
#include "platform/ui.h"
#include "support/testsupport.h"

using FieldChecks::Field;
using FieldChecks::Rule;

// Registers Rule with Qt's meta-type system so it can be a data column in chain_data and be read
// back by QFETCH in chain; without it addColumn<Rule> does not compile.
Q_DECLARE_METATYPE(Rule)

namespace {

// What CheckValue holds before a check: a refusal before the reading leaves it so.
constexpr double Before = -777.25;

// The outcome a single check can give: None for an accepted field, otherwise the refusal whose
// title and text the message must carry. Data rows store it as an int and chain casts it back.
enum class Msg {
    None,
    Incomplete,
    NonNumeric,
    Exponent,
    Zero,
    HalfLife,
    Negative,
    ZeroToOne,
    Percent,
    LogKow
};

// Maps a refusal to the MessageTable member that holds its text, so chain can compare the shown
// text with sim().Messages.*entry(msg). None gives a null member pointer; chain returns before
// using it on accepted rows, so only refusals reach the dereference.
QString MessageTable::*entry(Msg m) {
    switch (m) {
        case Msg::Incomplete:
            return &MessageTable::MsgIncomplete;
        case Msg::NonNumeric:
            return &MessageTable::MsgNonNumeric;
        case Msg::Exponent:
            return &MessageTable::MsgExponent;
        case Msg::Zero:
            return &MessageTable::MsgZero;
        case Msg::HalfLife:
            return &MessageTable::MsgHalfLife;
        case Msg::Negative:
            return &MessageTable::MsgNegative;
        case Msg::ZeroToOne:
            return &MessageTable::MsgZeroToOne;
        case Msg::Percent:
            return &MessageTable::MsgPercent;
        case Msg::LogKow:
            return &MessageTable::MsgLogKow;
        case Msg::None:
            break;
    }
    return nullptr;
}

// Expected message title for each refusal. Zero and HalfLife share one title even though their
// texts differ. Exponent, ZeroToOne, Percent and LogKow all read "Outside Reasonable Bounds". None
// gives an empty string.
QString titleOf(Msg m) {
    switch (m) {
        case Msg::Incomplete:
            return QStringLiteral("Incomplete Field");
        case Msg::NonNumeric:
            return QStringLiteral("Non-Numeric Value");
        case Msg::Zero:
        case Msg::HalfLife:
            return QStringLiteral("Zero Not Permitted");
        case Msg::Negative:
            return QStringLiteral("Negative Value");
        case Msg::Exponent:
        case Msg::ZeroToOne:
        case Msg::Percent:
        case Msg::LogKow:
            return QStringLiteral("Outside Reasonable Bounds");
        case Msg::None:
            break;
    }
    return QString();
}

// A widget counts as refused when its Base palette colour equals the highlight colour from Ui. The
// other palette roles are not looked at here.
bool highlighted(QWidget* w) {
    return w->palette().color(QPalette::Base) == Ui::vbColour(Ui::HighlightColour);
}

// A window with two number boxes and a name list, each with the usual change handler.
struct Fixture : QWidget {
    // The box each check is run on; the tests fill it and read back its text, highlight and focus.
    QLineEdit* box = new QLineEdit(this);
    // Holds focus before each check, so a refusal that moves focus to box can be told apart from
    // one that leaves focus where it was.
    QLineEdit* other = new QLineEdit(this);
    // Editable combo box standing in for a name list; it is checked either directly or through its
    // line edit.
    QComboBox* name = new QComboBox(this);

    // Gives each control a visible place so it can take focus once the window is active. It also
    // hooks the colour-restoring change handler to all three, which changeRestoresColour and
    // nameInComboBox rely on.
    Fixture() {
        // Editable, so the combo has a lineEdit() for nameInComboBox to pass and for keyClicks to
        // type into.
        name->setEditable(true);
        resize(240, 120);
        box->setGeometry(10, 10, 200, 24);
        other->setGeometry(10, 44, 200, 24);
        name->setGeometry(10, 78, 200, 24);
        Ui::restoreColourOnChange(box);
        Ui::restoreColourOnChange(other);
        Ui::restoreColourOnChange(name);
    }
};

}  // namespace

// Each slot runs on a fresh Fixture and a fresh program state made in init, so highlights, focus
// and CheckValue do not carry over between rows.
class tst_FieldChecks : public QObject {
    Q_OBJECT

private:
    // Created in init and destroyed in cleanup for every data row.
    std::unique_ptr<Fixture> f;

private slots:
    // Shows the fixture and waits until it is the active window; otherwise setFocus and the later
    // focusWidget comparisons would have nothing to work on. CheckValue is set to Before so a
    // refusal that comes before the reading shows as an unchanged value. FieldError is reset so
    // each row sees only its own result.
    void init() {
        TestSupport::freshProgram();
        f = std::make_unique<Fixture>();
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->other->setFocus();
        sim().CheckValue = Before;
        sim().FieldError = false;
    }
    // Destroying the fixture deletes its child widgets, including the extra untouched widget made
    // in restoreKeepsPalette.
    void cleanup() { f.reset(); }

    void chain_data();
    void chain();
    void firstFailureStops_data();
    void firstFailureStops();
    void conditionSkipsField_data();
    void conditionSkipsField();
    void passingCheckTouchesNothing();
    void nameInComboBox_data();
    void nameInComboBox();
    void changeRestoresColour_data();
    void changeRestoresColour();
    void restoreKeepsPalette_data();
    void restoreKeepsPalette();
    void fieldThatCannotTakeFocus();
    void styleReadAtEachUse();
    void windowBoxes_data();
    void windowBoxes();
};

// Each row gives a locale, a rule, whether the zero refusal uses the half-life message, the text
// typed, the expected refusal and the expected CheckValue afterwards.
void tst_FieldChecks::chain_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<bool>("halfLife");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refusal");  // Msg, None when accepted
    QTest::addColumn<double>("value");

    // Both rows run in the two locales, Dot rows only in en_US and Comma rows only in de_DE.
    enum Where { Both, Dot, Comma };
    struct Case {
        const char* name;
        Where where;
        Rule rule;
        const char* text;
        Msg refusal;
        double value;
        bool halfLife = false;
    };
    // Short names keep the case table one row per line.
    const Rule P = Rule::Positive, N = Rule::NonNegative, F = Rule::Fraction, C = Rule::Percentage,
               K = Rule::LogKow;
    // The value column records what CheckValue holds afterwards. It is Before when the refusal
    // comes before the reading (empty, non-numeric, outside the double range), and the value read
    // when a rule refuses it afterwards. For example, "3.1e38" is read and then refused as
    // Exponent, so CheckValue is 3.1e38.
    const Case cases[] = {
        {"empty box", Both, P, "", Msg::Incomplete, Before},
        {"blanks only", Both, P, "  ", Msg::NonNumeric, Before},
        {"letters after the digits", Both, P, "2abc", Msg::NonNumeric, Before},
        {"two numbers", Both, P, "1 2", Msg::NonNumeric, Before},
        {"leading blank", Both, P, " 2", Msg::None, 2},
        {"trailing blank", Both, P, "2 ", Msg::None, 2},
        {"exponent", Both, P, "1e3", Msg::None, 1000},
        {"no-degradation half-life", Both, P, "1E+11", Msg::None, 1e11, true},
        {"upper magnitude end", Both, P, "3e38", Msg::None, 3e38},
        {"lower magnitude end", Both, P, "3e-38", Msg::None, 3e-38},
        {"above the upper end", Both, P, "3.1e38", Msg::Exponent, 3.1e38},
        {"below the lower end", Both, P, "2.9e-38", Msg::Exponent, 2.9e-38},
        {"tiny fraction is no fraction", Both, F, "1e-40", Msg::Exponent, 1e-40},
        {"beyond double range", Both, P, "1e400", Msg::Exponent, Before},
        {"beyond double range, negative", Both, N, "-1e400", Msg::Exponent, Before},
        {"negative upper end reaches the rule", Both, P, "-3e38", Msg::Negative, -3e38},
        {"positive zero", Both, P, "0", Msg::Zero, 0},
        {"positive negative zero", Both, P, "-0", Msg::Zero, 0},
        {"half-life zero", Both, P, "0", Msg::HalfLife, 0, true},
        {"half-life negative zero", Both, P, "-0", Msg::HalfLife, 0, true},
        {"positive negative", Both, P, "-5", Msg::Negative, -5},
        {"non-negative zero", Both, N, "0", Msg::None, 0},
        {"non-negative large", Both, N, "3e38", Msg::None, 3e38},
        {"non-negative negative", Both, N, "-1", Msg::Negative, -1},
        {"fraction zero", Both, F, "0", Msg::None, 0},
        {"fraction one", Both, F, "1", Msg::None, 1},
        {"fraction above one", Both, F, "1.01", Msg::ZeroToOne, 1.01},
        {"fraction negative", Both, F, "-0.1", Msg::ZeroToOne, -0.1},
        {"percentage zero", Both, C, "0", Msg::None, 0},
        {"percentage hundred", Both, C, "100", Msg::None, 100},
        {"percentage above hundred", Both, C, "100.5", Msg::Percent, 100.5},
        {"percentage negative", Both, C, "-1", Msg::Percent, -1},
        {"log Kow lower end", Both, K, "-3", Msg::None, -3},
        {"log Kow zero", Both, K, "0", Msg::None, 0},
        {"log Kow upper end", Both, K, "12", Msg::None, 12},
        {"log Kow below", Both, K, "-3.01", Msg::LogKow, -3.01},
        {"log Kow above", Both, K, "12.01", Msg::LogKow, 12.01},
        {"name of one blank", Both, Rule::Name, " ", Msg::None, Before},
        {"name of any text", Both, Rule::Name, "2abc", Msg::None, Before},
        {"empty name", Both, Rule::Name, "", Msg::Incomplete, Before},
        // A non-zero number too small for a double is no zero, however small.
        {"below the double range", Both, N, "1e-400", Msg::Exponent, Before},
        {"below the double range, negative", Both, F, "-1e-400", Msg::Exponent, Before},
        {"below the double range, long", Both, N, "0.0000001e-99999", Msg::Exponent, Before},
        {"subnormal", Both, N, "1e-320", Msg::Exponent, 1e-320},
        {"zero with a huge exponent", Both, N, "0e400", Msg::None, 0},
        {"zero with a huge exponent is zero", Both, P, "0.000e-400", Msg::Zero, 0},
        {"exponent without digits", Both, P, "1e", Msg::NonNumeric, Before},
        {"exponent alone", Both, P, "e5", Msg::NonNumeric, Before},
        {"plus sign", Both, P, "+5", Msg::None, 5},
        {"blank after the sign", Both, P, "- 5", Msg::NonNumeric, Before},
        {"sign at the end", Both, P, "5-", Msg::NonNumeric, Before},
        {"sign alone", Both, N, "-", Msg::NonNumeric, Before},
        // The numeric test and the reading are one grammar, the locale's.
        {"grouped thousand", Dot, P, "1,000", Msg::None, 1000},
        {"grouped with decimals", Dot, P, "1,000,000.5", Msg::None, 1000000.5},
        {"decimal point", Dot, P, "1.5", Msg::None, 1.5},
        {"no digit before the point", Dot, P, ".5", Msg::None, 0.5},
        {"comma after the point", Dot, P, "1.000,5", Msg::NonNumeric, Before},
        {"decimal comma is no number", Dot, P, "1,5", Msg::NonNumeric, Before},
        {"group of four", Dot, P, "1,0000", Msg::NonNumeric, Before},
        {"first group of four", Dot, P, "1000,000", Msg::NonNumeric, Before},
        {"group separator first", Dot, P, ",500", Msg::NonNumeric, Before},
        {"comma after a zero is no decimal one", Dot, P, "0,001", Msg::NonNumeric, Before},
        {"group separator after the point", Dot, P, "0.000,500", Msg::NonNumeric, Before},
        {"grouped mantissa with exponent", Dot, P, "1,234E-05", Msg::NonNumeric, Before},
        {"decimal comma", Comma, P, "1,5", Msg::None, 1.5},
        {"decimal comma below one", Comma, P, "0,5", Msg::None, 0.5},
        {"no digit before the comma", Comma, P, ",5", Msg::None, 0.5},
        {"point is a group separator", Comma, P, ".5", Msg::NonNumeric, Before},
        {"decimal point is no number", Comma, P, "1.5", Msg::NonNumeric, Before},
        {"grouped with decimal comma", Comma, P, "1.000,5", Msg::None, 1000.5},
        {"grouped million", Comma, P, "1.000.000", Msg::None, 1e6},
        {"group of two", Comma, P, "1.00", Msg::NonNumeric, Before},
        {"point after a zero is no decimal one", Comma, P, "0.001", Msg::NonNumeric, Before},
        {"point number with exponent", Comma, P, "1.234E-05", Msg::NonNumeric, Before},
        {"point-grouped gill resistance", Comma, P, "1.000E-05", Msg::NonNumeric, Before},
        {"comma number with exponent", Comma, P, "1,234E-05", Msg::None, 1.234e-5},
    };
    // Expands each case into one row per locale it applies to.
    for (const Case& c : cases) {
        for (const char* locale : {"en_US", "de_DE"}) {
            // en_US is the locale with a decimal point; de_DE uses a decimal comma.
            const bool dot = QByteArray(locale) == "en_US";
            // A Dot row runs only in en_US and a Comma row only in de_DE.
            if ((c.where == Dot && !dot) || (c.where == Comma && dot))
                continue;
            // A text of both locales is written with the locale's decimal separator.
            QString text = QString::fromLatin1(c.text);
            // For example, "1.01" becomes "1,01" and "3.1e38" becomes "3,1e38" in de_DE. Texts
            // without a point, such as "-5", stay as they are.
            if (c.where == Both && !dot)
                text.replace(QLatin1Char('.'), QLatin1Char(','));
            // Rows are named like de_DE: fraction above one "1,01". The refusal goes in as an int
            // because Msg is not a registered meta-type.
            QTest::addRow("%s: %s \"%s\"", locale, c.name, qPrintable(text))
                << QString::fromLatin1(locale) << c.rule << c.halfLife << text << int(c.refusal)
                << c.value;
        }
    }
    // Where the locale groups by two above the first three digits, the boxes take its
    // grouping and refuse groups of other sizes; a pasted no-break space at an end is a blank.
    struct OwnCase {
        // Locale name for QLocale; the row name carries it too.
        const char* locale;
        const char* name;
        // UTF-16, so the no-break space and the narrow no-break space can be written in the text.
        const char16_t* text;
        Msg refusal;
        double value;
    };
    // All of these run under Rule::Positive without the half-life message, so a refusal here can
    // only be NonNumeric.
    const OwnCase own[] = {
        {"hi_IN", "lakh", u"1,00,000", Msg::None, 1e5},
        {"en_IN", "grouped by two with decimals", u"12,34,567.5", Msg::None, 1234567.5},
        {"hi_IN", "group of one", u"1,0,000", Msg::NonNumeric, Before},
        {"en_IN", "last group of two", u"1,00,00", Msg::NonNumeric, Before},
        {"en_US", "grouped the Indian way", u"1,00,000", Msg::NonNumeric, Before},
        {"de_DE", "pasted with a no-break space after", u"78,11\u00a0", Msg::None, 78.11},
        {"hi_IN", "narrow no-break space before", u"\u202f78.11", Msg::None, 78.11},
    };
    // Appended after the two-locale rows, with fixed rule and halfLife columns.
    for (const OwnCase& c : own)
        QTest::addRow("%s: %s", c.locale, c.name)
            << QString::fromLatin1(c.locale) << Rule::Positive << false
            << QString::fromUtf16(c.text) << int(c.refusal) << c.value;
}

// Runs one field through FieldChecks::run under the row's locale. It then checks the returned
// flag, FieldError, CheckValue, the highlight, the message, the text left in the box and where
// focus ended up.
void tst_FieldChecks::chain() {
    QFETCH(QString, locale);
    QFETCH(Rule, rule);
    QFETCH(bool, halfLife);
    QFETCH(QString, text);
    QFETCH(int, refusal);
    QFETCH(double, value);
    const Msg msg = Msg(refusal);
    const bool accepted = msg == Msg::None;
    // The default locale stays set after the row, so every row sets its own before the check reads
    // the text.
    QLocale::setDefault(QLocale(locale));

    f->box->setText(text);
    // The third member of a field is the message for a zero refusal. Half-life rows pass
    // MsgHalfLife, so "half-life zero" expects Msg::HalfLife, with the same title as MsgZero.
    const bool passed = FieldChecks::run(
        {{f->box, rule, halfLife ? &MessageTable::MsgHalfLife : &MessageTable::MsgZero}});

    QCOMPARE(passed, accepted);
    QCOMPARE(sim().FieldError, !accepted);
    QCOMPARE(sim().CheckValue, value);
    // Only the checked box may be highlighted; other is never in the list.
    QCOMPARE(highlighted(f->box), !accepted);
    QCOMPARE(highlighted(f->other), false);
    // An accepted field shows no message, keeps its text as typed (blanks included, as in "2 ")
    // and does not take focus from other.
    if (accepted) {
        QCOMPARE(TestSupport::messages().size(), 0);
        QCOMPARE(f->box->text(), text);
        QCOMPARE(QApplication::focusWidget(), f->other);
        return;
    }
    // Exactly one message per refusal.
    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest& m = TestSupport::messages().first();
    QCOMPARE(m.title, titleOf(msg));
    QCOMPARE(m.text, sim().Messages.*entry(msg));
    // Style 48 is what a fresh program gives; styleReadAtEachUse shows it follows sim().MsgStyle.
    QCOMPARE(m.style, 48);
    // The message leaves its answer in MsgAnswer, and after these refusals that answer is "1".
    QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));
    // Refused as empty leaves the text alone; every other refusal empties the box.
    QCOMPARE(f->box->text(), msg == Msg::Incomplete ? text : QString());
    // A refused box takes focus, as long as it can take it (see fieldThatCannotTakeFocus).
    QCOMPARE(QApplication::focusWidget(), f->box);
}

// refused names which of the two fields is refused: 0 for neither, 1 for the first, 2 for the
// second.
void tst_FieldChecks::firstFailureStops_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("refused");  // 0 none, 1 or 2

    // "" is refused as Incomplete, so the second field, "2abc", is never reached.
    QTest::newRow("both wrong: only the first is refused") << ""
                                                           << "2abc" << 1;
    // "5" passes Positive; "-1" fails NonNegative as Negative.
    QTest::newRow("first good, second wrong") << "5"
                                              << "-1" << 2;
    // NonNegative accepts "0", so both pass.
    QTest::newRow("both good") << "5"
                               << "0" << 0;
}

// The second field's condition counts how often it is asked, which shows whether the list went on
// past the first field. It returns ++secondReached, so it is 1, true, and the field is still
// checked.
void tst_FieldChecks::firstFailureStops() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, refused);

    f->box->setText(first);
    f->other->setText(second);
    int secondReached = 0;
    const bool passed = FieldChecks::run(
        {{f->box, Rule::Positive},
         {f->other, Rule::NonNegative, &MessageTable::MsgZero, [&] { return ++secondReached; }}});

    QCOMPARE(passed, refused == 0);
    QCOMPARE(sim().FieldError, refused != 0);
    QCOMPARE(TestSupport::messages().size(), refused ? 1 : 0);
    // The condition of a later field is not even asked once an earlier field is refused.
    QCOMPARE(secondReached, refused == 1 ? 0 : 1);
    QCOMPARE(highlighted(f->box), refused == 1);
    QCOMPARE(highlighted(f->other), refused == 2);
    // Only the refused box is emptied; "" stays "" for row 1, and a passing box keeps its text.
    QCOMPARE(f->box->text(), refused == 1 ? QString() : first);
    QCOMPARE(f->other->text(), refused == 2 ? QString() : second);
    // Focus goes to whichever box was refused.
    if (refused)
        QCOMPARE(QApplication::focusWidget(), refused == 1 ? f->box : f->other);
}

void tst_FieldChecks::conditionSkipsField_data() {
    QTest::addColumn<bool>("condition");
    QTest::newRow("condition false: the box is not looked at") << false;
    QTest::newRow("condition true: the box is checked") << true;
}

// box holds "-", which Positive refuses as non-numeric, and other holds "7". A false condition
// skips box entirely: no refusal, text and colour untouched, and the check goes on to read 7 from
// other. A true condition refuses box before any reading, so CheckValue stays Before and other is
// never read.
void tst_FieldChecks::conditionSkipsField() {
    QFETCH(bool, condition);
    f->box->setText(QStringLiteral("-"));
    f->other->setText(QStringLiteral("7"));

    const bool passed = FieldChecks::run(
        {{f->box, Rule::Positive, &MessageTable::MsgZero, [condition] { return condition; }},
         {f->other, Rule::Positive}});

    QCOMPARE(passed, !condition);
    QCOMPARE(f->box->text(), condition ? QString() : QStringLiteral("-"));
    QCOMPARE(highlighted(f->box), condition);
    QCOMPARE(sim().CheckValue, condition ? Before : 7.0);
    if (condition)
        QCOMPARE(TestSupport::messages().first().title, QStringLiteral("Non-Numeric Value"));
}

void tst_FieldChecks::passingCheckTouchesNothing() {
    // A box refused earlier and left out of this check keeps its highlight; a passing check
    // leaves FieldError as the caller set it.
    f->box->setText(QString());
    // An empty box is refused as Incomplete and highlighted.
    QVERIFY(!FieldChecks::run({{f->box, Rule::Positive}}));
    QVERIFY(highlighted(f->box));
    // Clears the recorded messages so the second run's count starts at zero.
    TestSupport::messages().clear();

    f->other->setText(QStringLiteral("4"));
    // box is left out through a false condition, so the second run only looks at other.
    QVERIFY(
        FieldChecks::run({{f->box, Rule::Positive, &MessageTable::MsgZero, [] { return false; }},
                          {f->other, Rule::Positive}}));
    // Still true from the first run: a check that passes does not reset FieldError.
    QCOMPARE(sim().FieldError, true);
    QVERIFY(highlighted(f->box));
    QCOMPARE(TestSupport::messages().size(), 0);
    QCOMPARE(sim().CheckValue, 4.0);
}

// Runs the name check once with the combo box itself and once with its line edit as the listed
// control.
void tst_FieldChecks::nameInComboBox_data() {
    QTest::addColumn<bool>("passEdit");
    QTest::newRow("combo box in the list") << false;
    QTest::newRow("its line edit in the list") << true;
}

// Whichever control is listed, the highlight, focus and change handler must act on the combo box.
void tst_FieldChecks::nameInComboBox() {
    QFETCH(bool, passEdit);
    QComboBox* combo = f->name;
    QWidget* control = passEdit ? static_cast<QWidget*>(combo->lineEdit()) : combo;
    f->box->setText(QStringLiteral("abc"));

    // One blank is a name; Rule::Name refuses only an empty text.
    combo->setEditText(QStringLiteral(" "));
    QVERIFY(FieldChecks::run({{control, Rule::Name}}));
    QVERIFY(!highlighted(combo));

    combo->setEditText(QString());
    // The empty name stops the list, so box's "abc" is neither refused nor emptied.
    QVERIFY(!FieldChecks::run({{control, Rule::Name}, {f->box, Rule::Positive}}));
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages().first().title, QStringLiteral("Incomplete Field"));
    // The highlight lands on the combo even when its line edit was the listed control.
    QVERIFY(highlighted(combo));
    QVERIFY(combo->hasFocus());
    QCOMPARE(f->box->text(), QStringLiteral("abc"));

    // Typing into the combo fires its change handler, which removes the highlight.
    QTest::keyClicks(combo, QStringLiteral("Trout"));
    QCOMPARE(combo->currentText(), QStringLiteral("Trout"));
    QVERIFY(!highlighted(combo));
    // Nothing of the highlight is left, the drop-down button included.
    QCOMPARE(combo->palette().color(QPalette::Button),
             QApplication::palette(combo).color(QPalette::Button));
}

// Covers both ways a text can change: typed by the user or set by the program.
void tst_FieldChecks::changeRestoresColour_data() {
    QTest::addColumn<bool>("typed");
    QTest::newRow("typing a character") << true;
    QTest::newRow("a program write") << false;
}

// "x" is refused as non-numeric, so the box is emptied and highlighted before the change.
void tst_FieldChecks::changeRestoresColour() {
    QFETCH(bool, typed);
    f->box->setText(QStringLiteral("x"));
    QVERIFY(!FieldChecks::run({{f->box, Rule::Positive}}));
    QVERIFY(highlighted(f->box));
    QCOMPARE(f->box->text(), QString());

    // Either kind of change must clear the highlight, so the handler reacts to program writes as
    // well as typing.
    if (typed)
        QTest::keyClick(f->box, Qt::Key_5);
    else
        f->box->setText(QStringLiteral("5"));
    QCOMPARE(f->box->text(), QStringLiteral("5"));
    QVERIFY(!highlighted(f->box));
}

// Crosses the two kinds of control with whether a highlight was ever set on them.
void tst_FieldChecks::restoreKeepsPalette_data() {
    QTest::addColumn<bool>("nameList");
    QTest::addColumn<bool>("refused");
    QTest::newRow("number box, never refused") << false << false;
    QTest::newRow("number box, refused") << false << true;
    QTest::newRow("name list, never refused") << true << false;
    QTest::newRow("name list, refused") << true << true;
}

// A change of text that has no highlight to take away leaves the box's palette as it is: a
// box never refused keeps the one it inherits, as an untouched box of its kind, and a box
// already back to normal keeps its own. The style keeps its pictures of a control under its
// palette's key, so a palette set anew at every change would leave one more set behind each
// time.
void tst_FieldChecks::restoreKeepsPalette() {
    QFETCH(bool, nameList);
    QFETCH(bool, refused);
    // The control whose palette is followed: the name list or the number box.
    QWidget* box = nameList ? static_cast<QWidget*>(f->name) : f->box;
    // A fresh widget of the same kind, parented to the fixture so it is deleted with it. Its
    // palette cacheKey is the inherited palette a never-refused box must still share.
    QWidget* untouched =
        nameList ? static_cast<QWidget*>(new QComboBox(f.get())) : new QLineEdit(f.get());
    // Writes through the call that fires each control's own change handler.
    const auto write = [&](const QString& text) {
        if (nameList)
            f->name->setEditText(text);
        else
            f->box->setText(text);
    };
    // Text that its rule refuses: a name list may not be empty, a number box takes numbers.
    write(nameList ? QString() : QStringLiteral("x"));
    // A refused control gets its own highlight palette, which the next write must take away.
    if (refused) {
        QVERIFY(!FieldChecks::run({{box, nameList ? Rule::Name : Rule::Positive}}));
        QVERIFY(highlighted(box));
    } else {
        // A never-refused control has no palette of its own and shares the inherited one, the same
        // as an untouched widget.
        QVERIFY(!box->testAttribute(Qt::WA_SetPalette));
        QCOMPARE(box->palette().cacheKey(), untouched->palette().cacheKey());
    }

    // The first write removes the highlight, or finds none to remove.
    write(QStringLiteral("5"));
    QVERIFY(!highlighted(box));
    // Any later write must leave this palette in place.
    const qint64 key = box->palette().cacheKey();
    write(QStringLiteral("6"));
    QCOMPARE(box->palette().cacheKey(), key);
    // Only a control that was highlighted ends up with a palette of its own, set when the
    // highlight was removed.
    QCOMPARE(box->testAttribute(Qt::WA_SetPalette), refused);
    // A never-refused control still shares the inherited palette after both writes.
    if (!refused)
        QCOMPARE(key, untouched->palette().cacheKey());
}

// A disabled box is still checked, refused, emptied and highlighted, and the message is still
// shown. It cannot take focus, so focus stays on other.
void tst_FieldChecks::fieldThatCannotTakeFocus() {
    f->box->setText(QStringLiteral("abc"));
    f->box->setEnabled(false);

    QVERIFY(!FieldChecks::run({{f->box, Rule::Positive}}));
    QCOMPARE(sim().FieldError, true);
    QCOMPARE(f->box->text(), QString());
    QVERIFY(highlighted(f->box));
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(QApplication::focusWidget(), f->other);
}

// MsgStyle is changed after init and the next message carries it, so the style is read when the
// message is shown. The fixture's box is empty, so the check refuses it as Incomplete.
void tst_FieldChecks::styleReadAtEachUse() {
    sim().MsgStyle = QStringLiteral("64");
    QVERIFY(!FieldChecks::run({{f->box, Rule::Positive}}));
    QCOMPARE(TestSupport::messages().first().style, 64);
}

// Each row names a loaded window by its form name and a line edit in it by object name. freeText
// marks boxes that take text of any length.
void tst_FieldChecks::windowBoxes_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("freeText");
    QTest::newRow("Simulation ID, name") << "frmSimID"
                                         << "txtUseNm" << true;
    QTest::newRow("Simulation ID, comments") << "frmSimID"
                                             << "txtComments" << true;
    QTest::newRow("Print, ID") << "frmPrint"
                               << "Text2" << true;
    QTest::newRow("Print, comments") << "frmPrint"
                                     << "Text1" << true;
    QTest::newRow("Concentrations, water") << "frmConc"
                                           << "Text1" << false;
    QTest::newRow("Chemical Properties, molar mass") << "frmChemProp"
                                                     << "Text1" << false;
    QTest::newRow("Chemical Properties, Kaw") << "frmChemProp"
                                              << "Text6" << false;
    QTest::newRow("New Chemical, name") << "frmNewChem"
                                        << "txtChemName" << false;
    QTest::newRow("Fish Properties, fish lipid") << "frmFishProp"
                                                 << "Text4" << false;
    QTest::newRow("Fish Properties, particles") << "frmFishProp"
                                                << "Text7" << false;
    QTest::newRow("New Fish, name") << "frmNewFish"
                                    << "txtNewEnv" << false;
    QTest::newRow("New Fish, carbon") << "frmNewFish"
                                      << "Text9" << false;
}

// Free-text boxes take a text of any length; value boxes keep the usual limit, and a
// highlighted one loses its highlight as soon as its text changes.
void tst_FieldChecks::windowBoxes() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(bool, freeText);
    // Loads the window by name, making it if it is not loaded yet.
    QWidget* w = Forms::get(window);
    QVERIFY(w);
    auto* e = w->findChild<QLineEdit*>(box);
    QVERIFY(e);
    // Longer than QLineEdit's default maximum length of 32767.
    const QString longText(40000, QLatin1Char('7'));
    e->setText(longText);
    // Value boxes keep the default limit and cut the text to 32767 characters; free-text boxes
    // keep all 40000.
    QCOMPARE(e->text().size(), freeText ? longText.size() : 32767);
    if (freeText)
        return;
    // Sets the highlight directly, without a check, so only the box's change handler can remove
    // it.
    Ui::setBackColour(e, Ui::HighlightColour);
    e->setText(QStringLiteral("1.5"));
    QVERIFY(!highlighted(e));
}

// Creates the QApplication that the widgets need and runs every private slot in turn.
QTEST_MAIN(tst_FieldChecks)
#include "tst_fieldchecks.moc"
