// The rich-text reader: files as word processors save them, the control words one by one,
// hostile input, and the program's own help files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtfreader.h"

namespace {

// `__FILE__` is the path the compiler was given for this source file. Test data is therefore found
// beside the source tree, whatever the working directory is when the tests run.
QString sourceDir() { return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath(); }
// The fixture word-processor files live here, and regressionInputs reads the "regress" folder
// below it.
QString dataDir() { return sourceDir() + QStringLiteral("/data/rtf"); }

// The paragraphs' own texts joined by newlines: line separators, no-break spaces and the
// like stay as they are.
QString blocksText(const QTextDocument& doc)
{
    // Walking the blocks one by one keeps U+2028 and U+00A0 in the result, which toPlainText would
    // turn into a newline and a space. Only paragraph boundaries become newlines, so `\line` and
    // `\par` can be told apart.
    QStringList parts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        parts << b.text();
    return parts.join(QLatin1Char('\n'));
}

// Finds the first case-sensitive match from the document start, so a needle must be unique enough
// to hit the intended run. For example, "Steady State" and "steady state" reach different runs
// only because case matters. A miss gives a null cursor and a warning rather than stopping the
// test.
QTextCursor found(QTextDocument& doc, const QString& needle)
{
    const QTextCursor c = doc.find(needle, 0, QTextDocument::FindCaseSensitively);
    if (c.isNull())
        qWarning("text not found: %s", qPrintable(needle));
    return c;
}

// The format of the first character of the text.
QTextCharFormat charAt(QTextDocument& doc, const QString& needle)
{
    // charFormat reports the character before the cursor position, so the cursor goes one past the
    // match start to read the needle's first character. A missing needle falls back to position 0,
    // the document start.
    const QTextCursor c = found(doc, needle);
    QTextCursor k(&doc);
    k.setPosition(c.isNull() ? 0 : c.selectionStart() + 1);
    return k.charFormat();
}

// RTF lengths are in twips, 1440 to the inch. At 96 logical dots per inch this is 96 / 1440 ≈
// 0.0667 pixels per twip, so 720 twips compare as 48 pixels. Without a screen it assumes 96.
double pixelsPerTwip()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return (s ? s->logicalDotsPerInch() : 96.0) / 1440.0;
}

// Gives each snippet a minimal document header with `\ansi` and font 0 as default, so the rows
// that use it expect code page 1252 text.
QByteArray wrap(const QByteArray& body) { return "{\\rtf1\\ansi\\deff0 " + body + "}"; }

// Checks one property of the text's first character or of its paragraph.
void checkFormat(QTextDocument& doc, const QString& needle, const QString& what,
                 const QVariant& expected)
{
    const QTextCharFormat f = charAt(doc, needle);
    // The paragraph format comes from the needle's match cursor, which lies inside the paragraph
    // that holds the text.
    const QTextBlockFormat b = found(doc, needle).blockFormat();
    if (what == QLatin1String("bold")) {
        // Bold is checked by weight, so any weight other than QFont::Bold counts as not bold.
        QCOMPARE(f.fontWeight() == QFont::Bold, expected.toBool());
    } else if (what == QLatin1String("italic")) {
        QCOMPARE(f.fontItalic(), expected.toBool());
    } else if (what == QLatin1String("underline")) {
        QCOMPARE(f.fontUnderline(), expected.toBool());
    } else if (what == QLatin1String("strike")) {
        QCOMPARE(f.fontStrikeOut(), expected.toBool());
    } else if (what == QLatin1String("super")) {
        QCOMPARE(f.verticalAlignment() == QTextCharFormat::AlignSuperScript, expected.toBool());
    } else if (what == QLatin1String("points")) {
        // QCOMPARE on doubles compares fuzzily, so half-point sizes such as 10.5 match exactly
        // enough.
        QCOMPARE(f.fontPointSize(), expected.toDouble());
    } else if (what == QLatin1String("family")) {
        // Only the first family counts; a format with no family gives an empty string. The row
        // "unknown font leaves the family" relies on that.
        QCOMPARE(f.fontFamilies().toStringList().value(0), expected.toString());
    } else if (what == QLatin1String("colour")) {
        // An empty name: the automatic colour, no colour of its own.
        if (expected.toString().isEmpty())
            QVERIFY(!f.hasProperty(QTextFormat::ForegroundBrush));
        else
            QCOMPARE(f.foreground().color().name(), expected.toString());
    } else if (what == QLatin1String("background")) {
        // As with the foreground, an empty expected name means the format must carry no background
        // property at all, not a white or transparent brush.
        if (expected.toString().isEmpty())
            QVERIFY(!f.hasProperty(QTextFormat::BackgroundBrush));
        else
            QCOMPARE(f.background().color().name(), expected.toString());
    } else if (what == QLatin1String("align")) {
        // Masking drops any vertical or absolute bits, so only the left, right, centre or justify
        // choice is compared with the int made from a Qt::Alignment value.
        QCOMPARE(int(b.alignment() & Qt::AlignHorizontal_Mask), expected.toInt());
    } else if (what == QLatin1String("left")) {
        // Expected margins are given in twips and converted here. For example, `\li720` becomes
        // 720 × 96 / 1440 = 48 pixels at 96 dpi.
        QCOMPARE(b.leftMargin(), expected.toInt() * pixelsPerTwip());
    } else if (what == QLatin1String("right")) {
        QCOMPARE(b.rightMargin(), expected.toInt() * pixelsPerTwip());
    } else if (what == QLatin1String("indent")) {
        QCOMPARE(b.textIndent(), expected.toInt() * pixelsPerTwip());
    } else if (what == QLatin1String("before")) {
        QCOMPARE(b.topMargin(), expected.toInt() * pixelsPerTwip());
    } else if (what == QLatin1String("after")) {
        QCOMPARE(b.bottomMargin(), expected.toInt() * pixelsPerTwip());
    } else {
        // QFAIL and the compare macros return from this helper, not from the calling test. The
        // failure is still recorded, and the test function then ends with nothing after the call.
        QFAIL(qPrintable(QStringLiteral("unknown property ") + what));
    }
}

}  // namespace

// Each slot pair follows the QTest convention: the `_data` slot declares columns and rows, and the
// slot of the same name runs once per row, reading it with QFETCH.
class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void savedFiles_data();
    void savedFiles();
    void savedFileFormats_data();
    void savedFileFormats();
    void controlWords_data();
    void controlWords();
    void skippedDestinations_data();
    void skippedDestinations();
    void formats_data();
    void formats();
    void lineBreakStaysInParagraph();
    void replacesEarlierContents();
    void hostileInput_data();
    void hostileInput();
    void regressionInputs_data();
    void regressionInputs();
    void unreadableFile_data();
    void unreadableFile();
    void helpFiles_data();
    void helpFiles();
};

void TestRtfReader::savedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    // Paragraphs are joined by `\n`. U+2028 marks a line break kept inside one paragraph, and the
    // bullet's list text arrives as a middle dot followed by a tab.
    QTest::newRow("WordPad") << "wordpad.rtf"
                             << QStringLiteral(
                                    "Fish Uptake Notes\n"
                                    "The caf\u00e9 costs \u20ac5 \u2013 not much.\n"
                                    "Italic words and red text and underlined here.\n"
                                    "First line\u2028second line\n"
                                    "\u00b7\tBullet item\n"
                                    "Right aligned in Arial");
    QTest::newRow("Word") << "word.rtf"
                          << QStringLiteral(
                                 "Steady State\n"
                                 "The fish reaches a steady state when uptake equals loss; the "
                                 "na\u00efve view \u2013 one number \u2013 holds at 20\u00b0C. "
                                 "Greek \u03b1 and \u03b2.\n"
                                 "Indented red Arial\n"
                                 "See the example site.");
    QTest::newRow("LibreOffice") << "libreoffice.rtf"
                                 << QStringLiteral(
                                        "Model Inputs\n"
                                        "The Henry constant \u2013 given or derived.\tGr\u00fcne "
                                        "\u201cquoted\u201d and \u0416.\n"
                                        "Small red\n"
                                        "Under and gone2 ok.");
}

void TestRtfReader::savedFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QTextDocument doc;
    QString error;
    // readFile reports success by its return value and must leave the error string empty when it
    // succeeds.
    QVERIFY(Rtf::readFile(dataDir() + QLatin1Char('/') + file, &doc, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(blocksText(doc), text);
}

void TestRtfReader::savedFileFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("expected");
    // Wraps each row so data can be written as C strings. File and property names are Latin-1,
    // while needles are read as UTF-8.
    auto row = [](const char* name, const char* file, const char* needle, const char* what,
                  const QVariant& expected) {
        QTest::newRow(name) << QString::fromLatin1(file) << QString::fromUtf8(needle)
                            << QString::fromLatin1(what) << expected;
    };
    row("WordPad title bold", "wordpad.rtf", "Fish Uptake", "bold", true);
    row("WordPad title 16 points", "wordpad.rtf", "Fish Uptake", "points", 16.0);
    row("WordPad title centred", "wordpad.rtf", "Fish Uptake", "align", int(Qt::AlignHCenter));
    row("WordPad title space after", "wordpad.rtf", "Fish Uptake", "after", 200);
    row("WordPad body Calibri", "wordpad.rtf", "The caf", "family", "Calibri");
    // The needle starts at "The caf" so the character checked is after the title's bold has been
    // switched off.
    row("WordPad body not bold after b0", "wordpad.rtf", "The caf", "bold", false);
    row("WordPad body 11 points", "wordpad.rtf", "The caf", "points", 11.0);
    row("WordPad body left aligned", "wordpad.rtf", "The caf", "align", int(Qt::AlignLeft));
    row("WordPad italic run", "wordpad.rtf", "Italic words", "italic", true);
    // The needle begins with the space after "Italic words", so it checks the first character past
    // the end of the italic run.
    row("WordPad italic ends at i0", "wordpad.rtf", " and red", "italic", false);
    row("WordPad red run", "wordpad.rtf", "red text", "colour", "#ff0000");
    // The empty expected colour asks for no foreground property at all, which is how the automatic
    // colour after `\cf0` must come out.
    row("WordPad colour ends at cf0", "wordpad.rtf", " and underlined", "colour", "");
    row("WordPad underline run", "wordpad.rtf", "underlined", "underline", true);
    row("WordPad underline ends at ulnone", "wordpad.rtf", " here", "underline", false);
    row("WordPad bullet left indent", "wordpad.rtf", "Bullet item", "left", 720);
    // A first-line indent of -360 twips under a 720 left margin gives a hanging bullet; both are
    // checked in twips through pixelsPerTwip.
    row("WordPad bullet hanging first line", "wordpad.rtf", "Bullet item", "indent", -360);
    row("WordPad last paragraph right aligned", "wordpad.rtf", "Right aligned", "align",
        int(Qt::AlignRight));
    row("WordPad last paragraph Arial", "wordpad.rtf", "Right aligned", "family", "Arial");
    row("WordPad last paragraph 10 points", "wordpad.rtf", "Right aligned", "points", 10.0);
    row("Word heading bold", "word.rtf", "Steady State", "bold", true);
    row("Word heading 14 points", "word.rtf", "Steady State", "points", 14.0);
    row("Word heading centred", "word.rtf", "Steady State", "align", int(Qt::AlignHCenter));
    row("Word body theme font", "word.rtf", "The fish", "family", "Calibri");
    row("Word body 11 points", "word.rtf", "The fish", "points", 11.0);
    row("Word body not bold", "word.rtf", "The fish", "bold", false);
    row("Word body justified", "word.rtf", "The fish", "align", int(Qt::AlignJustify));
    // The lower-case needle skips the "Steady State" heading, because the search is
    // case-sensitive, and lands on the italic run in the body.
    row("Word italic run", "word.rtf", "steady state", "italic", true);
    row("Word italic run ends with its group", "word.rtf", " when uptake", "italic", false);
    row("Word red Arial colour", "word.rtf", "Indented red", "colour", "#ff0000");
    row("Word red Arial family", "word.rtf", "Indented red", "family", "Arial");
    row("Word indent left", "word.rtf", "Indented red", "left", 720);
    row("Word indent right", "word.rtf", "Indented red", "right", 720);
    row("Word hyperlink result underlined", "word.rtf", "example site", "underline", true);
    row("Word hyperlink result colour", "word.rtf", "example site", "colour", "#0563c1");
    row("LibreOffice heading bold", "libreoffice.rtf", "Model Inputs", "bold", true);
    row("LibreOffice heading Liberation Sans", "libreoffice.rtf", "Model Inputs", "family",
        "Liberation Sans");
    row("LibreOffice heading centred", "libreoffice.rtf", "Model Inputs", "align",
        int(Qt::AlignHCenter));
    // The needle "The " is matched first at the body paragraph's start, which takes the document's
    // default font with no explicit font change.
    row("LibreOffice body default font", "libreoffice.rtf", "The ", "family", "Liberation Serif");
    row("LibreOffice body 12 points", "libreoffice.rtf", "The ", "points", 12.0);
    row("LibreOffice italic word", "libreoffice.rtf", "Henry", "italic", true);
    row("LibreOffice red small", "libreoffice.rtf", "Small red", "colour", "#ff0000");
    row("LibreOffice 10 points", "libreoffice.rtf", "Small red", "points", 10.0);
    row("LibreOffice right aligned", "libreoffice.rtf", "Small red", "align", int(Qt::AlignRight));
    row("LibreOffice strike", "libreoffice.rtf", "gone", "strike", true);
    // "2 ok" starts at the superscript digit; the next row starts one character later at the
    // space, where superscript must already have ended.
    row("LibreOffice superscript", "libreoffice.rtf", "2 ok", "super", true);
    row("LibreOffice superscript ends", "libreoffice.rtf", " ok", "super", false);
}

void TestRtfReader::savedFileFormats()
{
    QFETCH(QString, file);
    QFETCH(QString, needle);
    QFETCH(QString, what);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    // No error pointer is passed; the error argument is optional.
    QVERIFY(Rtf::readFile(dataDir() + QLatin1Char('/') + file, &doc));
    checkFormat(doc, needle, what, expected);
}

void TestRtfReader::controlWords_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const QByteArray& rtf, const QString& text) {
        QTest::newRow(name) << rtf << text;
    };
    // Each row gives raw RTF and the exact paragraph texts expected, compared through blocksText
    // so separators and no-break characters stay visible.
    row("plain text", wrap("Hello world"), QStringLiteral("Hello world"));
    row("line ends in the file are no text", wrap("Hel\r\nlo\n"), QStringLiteral("Hello"));
    row("par ends a paragraph", wrap("a\\par b"), QStringLiteral("a\nb"));
    // A trailing `\par` closes the last paragraph without opening an empty one after it.
    row("last paragraph mark adds no paragraph", wrap("a\\par "), QStringLiteral("a"));
    row("empty paragraph", wrap("a\\par\\par b"), QStringLiteral("a\n\nb"));
    row("backslash newline is a paragraph", wrap("a\\\nb"), QStringLiteral("a\nb"));
    row("line", wrap("a\\line b"), QStringLiteral("a\u2028b"));
    row("tab", wrap("a\\tab b"), QStringLiteral("a\tb"));
    row("page and sect end paragraphs", wrap("a\\page b\\sect c"), QStringLiteral("a\nb\nc"));
    row("table cells and rows", wrap("\\trowd a\\cell b\\cell\\row c"),
        QStringLiteral("a\tb\t\nc"));
    // Of two spaces after `\b`, the first only ends the control word and the second is text.
    row("one space after a word is its delimiter", wrap("\\b  two"), QStringLiteral(" two"));
    row("a parameter ends a word", wrap("\\fs20x"), QStringLiteral("x"));
    row("negative parameter", wrap("\\fi-360 x"), QStringLiteral("x"));
    row("hex escape in 1252", wrap("caf\\'e9 \\'80 \\'93q\\'94"),
        QStringLiteral("caf\u00e9 \u20ac \u201cq\u201d"));
    row("hex escape in upper case", wrap("\\'C9"), QStringLiteral("\u00c9"));
    // Raw bytes above 127 outside any escape are read in the default code page, like `\'` escapes.
    row("8-bit text in 1252", QByteArray("{\\rtf1 na\xefve}"), QStringLiteral("na\u00efve"));
    row("ansicpg 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c6\\'e8}", QStringLiteral("\u0416\u0438"));
    row("ansicpg 1250", "{\\rtf1\\ansi\\ansicpg1250 \\'9a}", QStringLiteral("\u0161"));
    row("unknown code page reads as 1252", "{\\rtf1\\ansi\\ansicpg4242 \\'80}",
        QStringLiteral("\u20ac"));
    row("mac", "{\\rtf1\\mac \\'8e}", QStringLiteral("\u00e9"));
    row("font character set", wrap("{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 C;}}\\f1\\'c6\\f0\\'c6"),
        QStringLiteral("\u0416\u00c6"));
    row("double-byte font character set",
        wrap("{\\fonttbl{\\f0 A;}{\\f1\\fcharset128 G;}}\\f1\\'82\\'a0"), QStringLiteral("\u3042"));
    row("u with fallback", wrap("\\u8364?5"), QStringLiteral("\u20ac5"));
    row("u fallback as escape", wrap("\\u233\\'e9x"), QStringLiteral("\u00e9x"));
    row("u negative", wrap("\\u-3998?"), QStringLiteral("\uf062"));
    // -10179 + 65536 = 0xD83D and -8704 + 65536 = 0xDE00, a high and low surrogate that must
    // combine into U+1F600. The next row shows a high surrogate with no partner becoming U+FFFD.
    row("u surrogate pair", wrap("\\u-10179?\\u-8704?"), QStringLiteral("\U0001F600"));
    row("u lone surrogate replaced", wrap("\\u-10179?x"), QStringLiteral("\ufffdx"));
    row("u out of range replaced", wrap("\\u70000?"), QStringLiteral("\ufffd"));
    row("uc0 keeps what follows", wrap("\\uc0\\u233 x"), QStringLiteral("\u00e9x"));
    row("uc2 skips two", wrap("\\uc2\\u12354\\'82\\'a0x"), QStringLiteral("\u3042x"));
    // The fallback skip of three is cut short by the closing brace, so "ab" after the group is
    // kept.
    row("fallback skip ends at a group", wrap("{\\uc3\\u233}ab"), QStringLiteral("\u00e9ab"));
    row("uc is restored with its group", wrap("{\\uc3 }\\u233?ab"), QStringLiteral("\u00e9ab"));
    // A whole control word counts as one fallback unit, so `\emdash` is dropped instead of the
    // space or "x".
    row("fallback skip counts a control word", wrap("\\u233\\emdash x"), QStringLiteral("\u00e9x"));
    row("nonbreaking space", wrap("a\\~b"), QStringLiteral("a\u00a0b"));
    row("optional hyphen", wrap("a\\-b"), QStringLiteral("a\u00adb"));
    row("nonbreaking hyphen", wrap("a\\_b"), QStringLiteral("a\u2011b"));
    row("escaped braces and backslash", wrap("\\{a\\}\\\\"), QStringLiteral("{a}\\"));
    row("named characters",
        wrap("\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote "),
        QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201c\u201d"));
    row("unknown word ignored", wrap("\\foo42 text"), QStringLiteral("text"));
    row("unknown group keeps its text", wrap("{\\foo text}"), QStringLiteral("text"));
    // A `{\*` group with an unknown word is dropped with all its nested groups. The next row
    // expects that even for a known word such as `\b`.
    row("ignorable destination skipped", wrap("a{\\*\\foo hidden {nested} text}b"),
        QStringLiteral("ab"));
    row("ignorable known word skipped too", wrap("a{\\*\\b hidden}b"), QStringLiteral("ab"));
    row("field result kept", wrap("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}"),
        QStringLiteral("link"));
    row("field instruction without star", wrap("{\\field{\\fldinst PAGE}{\\fldrslt 1}}"),
        QStringLiteral("1"));
    row("list text kept", wrap("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item"),
        QStringLiteral("\u00b7\titem"));
    // The count after `\bin` covers raw bytes, so "}}{{" is skipped as data. Only the brace after
    // it closes the `\blip` group.
    row("binary data skipped by count", wrap("a{\\*\\blip\\bin4 }}{{}b"), QStringLiteral("ab"));
    row("binary data in the text", wrap("a\\bin3 xyzb"), QStringLiteral("ab"));
    // A count past the end of the input stops reading without taking more text; "a" before it
    // survives.
    row("binary data longer than the input", "{\\rtf1 a\\bin99999999 xyz}",
        QStringLiteral("a"));
    row("negative binary count", wrap("a\\bin-5 b"), QStringLiteral("ab"));
    // `\v` hides text both inside a group and until `\v0`, so "secret" and "c" are dropped.
    row("hidden text", wrap("a{\\v secret}b\\v c\\v0 d"), QStringLiteral("abd"));
    row("text after the document ignored", "{\\rtf1 a}b", QStringLiteral("a"));
    // Closing braces before the document opens do not end reading; text on both sides of the
    // header is kept.
    row("stray closing braces ignored", "}a{\\rtf1 b}", QStringLiteral("ab"));
    row("truncated in a group", "{\\rtf1 {\\b bold", QStringLiteral("bold"));
    row("truncated escape", "{\\rtf1 a\\'", QStringLiteral("a"));
    row("truncated after backslash", "{\\rtf1 a\\", QStringLiteral("a"));
    row("bad hex escape", wrap("a\\'zzb"), QStringLiteral("azzb"));
    row("control characters dropped", wrap("a\x01\\'00\\'0d\\'0a\\u13?b"),
        QStringLiteral("ab"));
    row("no rtf header", "plain words", QStringLiteral("plain words"));
    // Empty input must give a document whose single empty block joins to an empty string.
    row("empty input", "", QString());
}

void TestRtfReader::controlWords()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    QCOMPARE(blocksText(doc), text);
}

void TestRtfReader::skippedDestinations_data()
{
    QTest::addColumn<QByteArray>("word");
    // Each name is tried as an unstarred group and as a `\*` group. Both must disappear with their
    // nested groups and `\par`.
    const char* names[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                           "header", "headerl", "footer", "footerr", "fldinst", "listtable",
                           "themedata", "colorschememapping", "datastore", "latentstyles",
                           "rsidtbl", "generator", "xmlnstbl", "footnote", "nonshppict"};
    for (const char* n : names)
        QTest::addRow("%s", n) << QByteArray(n);
}

void TestRtfReader::skippedDestinations()
{
    QFETCH(QByteArray, word);
    QTextDocument doc;
    // "y" sits in a bold group inside the skipped destination. The check on "b" below expects that
    // bold not to reach text after the group.
    Rtf::read(wrap("a{\\" + word + " x{\\b y}\\par z;}b{\\*\\" + word + " w}c"), &doc);
    QCOMPARE(blocksText(doc), QStringLiteral("abc"));
    QVERIFY(charAt(doc, QStringLiteral("b")).fontWeight() != QFont::Bold);
}

void TestRtfReader::formats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("expected");
    // Font 0 is Arial and font 1 Times New Roman. In the colour table, entry 0 is empty
    // (automatic), 1 is red and 2 is blue.
    const QByteArray fonts = "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}";
    const QByteArray colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    auto row = [](const char* name, const QByteArray& rtf, const char* needle, const char* what,
                  const QVariant& expected) {
        QTest::newRow(name) << rtf << QString::fromUtf8(needle) << QString::fromLatin1(what)
                            << expected;
    };
    row("b on", wrap("a\\b x"), "x", "bold", true);
    row("b1 on", wrap("a\\b1 x"), "x", "bold", true);
    row("b0 off", wrap("\\b a\\b0 x"), "x", "bold", false);
    row("i on", wrap("\\i x"), "x", "italic", true);
    row("i0 off", wrap("\\i a\\i0 x"), "x", "italic", false);
    row("ul on", wrap("\\ul x"), "x", "underline", true);
    row("ul0 off", wrap("\\ul a\\ul0 x"), "x", "underline", false);
    row("ulnone off", wrap("\\ul a\\ulnone x"), "x", "underline", false);
    row("uldb underlines", wrap("\\uldb x"), "x", "underline", true);
    row("group end restores bold", wrap("{\\b a}x"), "x", "bold", false);
    row("group keeps outer bold", wrap("\\b{\\i a}x"), "x", "bold", true);
    row("plain ends bold", wrap("\\b\\i\\ul\\fs40 a\\plain x"), "x", "bold", false);
    row("plain ends italic", wrap("\\b\\i\\ul\\fs40 a\\plain x"), "x", "italic", false);
    row("plain ends underline", wrap("\\b\\i\\ul\\fs40 a\\plain x"), "x", "underline", false);
    row("plain restores 12 points", wrap("\\fs40 a\\plain x"), "x", "points", 12.0);
    row("default size 12 points", wrap("x"), "x", "points", 12.0);
    // `\fs` counts half points, so 21 gives 10.5 points.
    row("fs in half points", wrap("\\fs21 x"), "x", "points", 10.5);
    // An oversized size parameter must not overflow; the row expects the size clamped to 1638
    // points.
    row("fs huge clamped", wrap("\\fs99999999999999 x"), "x", "points", 1638.0);
    // A size of zero is treated as no size, giving the 12-point default.
    row("fs0 is the default", wrap("\\fs0 x"), "x", "points", 12.0);
    row("font from table", wrap(fonts + "\\f1 x"), "x", "family", "Times New Roman");
    // With `\deff1` and no `\f` in the body, text takes font 1 from the table even though it comes
    // after the header.
    row("deff font", "{\\rtf1\\ansi\\deff1" + fonts + " x}", "x", "family", "Times New Roman");
    row("plain returns to deff", "{\\rtf1\\deff1" + fonts + "\\f0 a\\plain x}", "x", "family",
        "Times New Roman");
    // Font entries may be written without their own groups, each ended by a semicolon.
    row("font table without groups", wrap("{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}\\f1 x"),
        "x", "family", "Times");
    row("font name keeps inner blanks, alternative skipped",
        wrap("{\\fonttbl{\\f0 Liberation Serif{\\*\\falt Times New Roman};}}x"), "x", "family",
        "Liberation Serif");
    row("unknown font leaves the family", wrap(fonts + "\\f7 x"), "x", "family", "");
    row("cf colour", wrap(colours + "\\cf2 x"), "x", "colour", "#0000ff");
    row("cf0 automatic", wrap(colours + "\\cf1 a\\cf0 x"), "x", "colour", "");
    // An index past the table end, and `\cf1` before any table, both leave the colour unset rather
    // than picking something.
    row("cf out of the table", wrap(colours + "\\cf99 x"), "x", "colour", "");
    row("cf before a table", wrap("\\cf1 x"), "x", "colour", "");
    // In ";;", entry 1 is empty and so automatic, and entry 2 holds 1, 2, 3, which the next row
    // expects as #010203.
    row("empty table entry is automatic", wrap("{\\colortbl;;\\red1\\green2\\blue3;}\\cf1 x"), "x",
        "colour", "");
    row("colour after an empty entry", wrap("{\\colortbl;;\\red1\\green2\\blue3;}\\cf2 x"), "x",
        "colour", "#010203");
    row("highlight", wrap(colours + "\\highlight1 x"), "x", "background", "#ff0000");
    row("cb", wrap(colours + "\\cb2 x"), "x", "background", "#0000ff");
    row("no highlight", wrap(colours + "x"), "x", "background", "");
    // The last alignment word before the text wins: `\ql` overrides the earlier `\qc`.
    row("ql", wrap("\\qc\\ql x"), "x", "align", int(Qt::AlignLeft));
    row("qr", wrap("\\qr x"), "x", "align", int(Qt::AlignRight));
    row("qc", wrap("\\qc x"), "x", "align", int(Qt::AlignHCenter));
    row("qj", wrap("\\qj x"), "x", "align", int(Qt::AlignJustify));
    row("pard ends alignment", wrap("\\qc a\\par\\pard x"), "x", "align", int(Qt::AlignLeft));
    row("alignment carries to the next paragraph", wrap("\\qc a\\par x"), "x", "align",
        int(Qt::AlignHCenter));
    // Alignment given after the text but before `\par` still applies, since a paragraph takes the
    // settings in force at its end.
    row("paragraph takes the alignment at its end", wrap("x\\qr\\par"), "x", "align",
        int(Qt::AlignRight));
    // `\plain` resets character formatting only; paragraph alignment stays.
    row("plain keeps the paragraph", wrap("\\qc\\plain x"), "x", "align",
        int(Qt::AlignHCenter));
    row("li", wrap("\\li1440 x"), "x", "left", 1440);
    row("ri", wrap("\\ri720 x"), "x", "right", 720);
    row("fi", wrap("\\li720\\fi-360 x"), "x", "indent", -360);
    // A negative first-line indent is limited to the left margin: -720 against `\li100` comes out
    // as -100.
    row("fi no further left than the margin", wrap("\\li100\\fi-720 x"), "x", "indent", -100);
    // The left indent is clamped at 31680 twips, which is 22 inches.
    row("li huge clamped", wrap("\\li99999999999 x"), "x", "left", 31680);
    row("sb", wrap("\\sb240 x"), "x", "before", 240);
    row("sa", wrap("\\sa120 x"), "x", "after", 120);
    row("pard ends indents", wrap("\\li720 a\\par\\pard x"), "x", "left", 0);
}

void TestRtfReader::formats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, needle);
    QFETCH(QString, what);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    checkFormat(doc, needle, what, expected);
}

void TestRtfReader::lineBreakStaysInParagraph()
{
    QTextDocument doc;
    // `\line` must stay within the centred first paragraph, giving two blocks rather than three.
    // toPlainText then shows the line separator as a newline.
    Rtf::read(wrap("\\qc one\\line two\\par three"), &doc);
    QCOMPARE(doc.blockCount(), 2);
    QCOMPARE(doc.begin().text(), QStringLiteral("one\u2028two"));
    QCOMPARE(int(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask),
             int(Qt::AlignHCenter));
    QCOMPARE(doc.toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

void TestRtfReader::replacesEarlierContents()
{
    QTextDocument doc;
    // The document starts with two blocks, so both checks below catch leftovers from the previous
    // contents.
    doc.setPlainText(QStringLiteral("old text\nmore"));
    Rtf::read(wrap("new"), &doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("new"));
    QCOMPARE(doc.blockCount(), 1);
}

void TestRtfReader::hostileInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("contains");
    // Each row needs the given text in the output and at most one output character per input byte,
    // checked below. That bound catches runaway repetition from skips, counts or tables.
    QTest::newRow("deep groups never closed")
        << "{\\rtf1 " + QByteArray(200000, '{') + "deep" << QStringLiteral("deep");
    QTest::newRow("deep groups closed")
        << "{\\rtf1 " + QByteArray(5000, '{') + "in" + QByteArray(5000, '}') + "out}"
        << QStringLiteral("inout");
    // Bold and size set in groups nested 3000 deep must not stop the text, inside or after those
    // groups, from coming out.
    QTest::newRow("formatting in groups past the depth limit")
        << "{\\rtf1 " + QByteArray(3000, '{') + "\\b\\fs99 a" + QByteArray(3000, '}') + "b}"
        << QStringLiteral("ab");
    QTest::newRow("many closing braces") << "{\\rtf1 a" + QByteArray(100000, '}')
                                         << QStringLiteral("a");
    QTest::newRow("very long control word")
        << "{\\rtf1 \\" + QByteArray(100000, 'x') + " ok}" << QStringLiteral("ok");
    QTest::newRow("very long parameter")
        << "{\\rtf1 \\fs" + QByteArray(100000, '9') + " ok}" << QStringLiteral("ok");
    QTest::newRow("huge uc skips to the group end")
        << QByteArray("{\\rtf1 {\\uc2147483647\\u233 lost}ok}") << QStringLiteral("\u00e9ok");
    QTest::newRow("many formatting changes")
        << "{\\rtf1 " + QByteArray("\\b a\\b0 b\\fs3 c\\i ").repeated(20000) + "}"
        << QStringLiteral("abc");
    QTest::newRow("many paragraphs") << "{\\rtf1 " + QByteArray("x\\par ").repeated(50000) + "}"
                                     << QStringLiteral("x");
    QTest::newRow("long font table")
        << "{\\rtf1 {\\fonttbl" + QByteArray("\\f2147483647 " + QByteArray(1000, 'n') + ";")
                                      .repeated(200) + "}ok}"
        << QStringLiteral("ok");
    // A table of 100000 empty entries is then indexed near its end by `\cf99999`.
    QTest::newRow("long colour table")
        << "{\\rtf1 {\\colortbl" + QByteArray(100000, ';') + "}\\cf99999 ok}"
        << QStringLiteral("ok");
    // The explicit length of 11 keeps the embedded NUL, which a plain C-string constructor would
    // stop at; the NUL must yield no character.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 o\0k}", 11) << QStringLiteral("ok");
}

void TestRtfReader::hostileInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, contains);
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    const QString text = doc.toPlainText();
    QVERIFY2(text.contains(contains), qPrintable(text.left(200)));
    // No more characters come out than went in.
    QVERIFY(text.size() <= rtf.size());
}

void TestRtfReader::regressionInputs_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(dataDir() + QStringLiteral("/regress"));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // QSKIP in a data function skips the whole regressionInputs test, not just this row.
    if (files.isEmpty())
        QSKIP("no regression inputs");
    for (const QString& f : files)
        QTest::newRow(qPrintable(f)) << dir.filePath(f);
}

void TestRtfReader::regressionInputs()
{
    QFETCH(QString, path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    QTextDocument doc;
    Rtf::read(data, &doc);
    // Setting a width and asking for the size forces a full layout of whatever the reader
    // produced, not just parsing.
    doc.setTextWidth(600);
    QVERIFY(doc.size().height() >= 0);
    QVERIFY(doc.toPlainText().size() <= data.size());
}

void TestRtfReader::unreadableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/dir/Missing.rtf");
    // The data folder itself stands for a path that exists but is not a readable file.
    QTest::newRow("a folder") << dataDir();
}

void TestRtfReader::unreadableFile()
{
    QFETCH(QString, path);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("before"));
    QString error;
    // A failed read must return false with a message. The second call checks the same failure when
    // no error pointer is given.
    QVERIFY(!Rtf::readFile(path, &doc, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!Rtf::readFile(path, &doc));
}

void TestRtfReader::helpFiles_data()
{
    QTest::addColumn<QString>("path");
    // The program's help files are found relative to the test source. QVERIFY in this data
    // function fails the test outright when none are there.
    const QDir dir(sourceDir() + QStringLiteral("/../HelpFile"));
    const QStringList files = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& f : files)
        QTest::newRow(qPrintable(f)) << dir.filePath(f);
}

void TestRtfReader::helpFiles()
{
    QFETCH(QString, path);
    QTextDocument doc;
    QString error;
    QVERIFY2(Rtf::readFile(path, &doc, &error), qPrintable(error));
    const QString text = doc.toPlainText();
    QVERIFY(!text.trimmed().isEmpty());
    // A backslash or brace left in the text would mean RTF markup came through as text.
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char('{'), QLatin1Char('}')})
        QVERIFY2(!text.contains(c), qPrintable(path + QStringLiteral(": ") + c));
}

// QTEST_MAIN creates the GUI application object that QGuiApplication::primaryScreen in
// pixelsPerTwip needs. The moc include after it is required because the class with Q_OBJECT is
// declared in this source file.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
