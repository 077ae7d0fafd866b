/*
 * Parses a rich-text byte stream of braces, control words and text bytes into a QTextDocument, in
 * one pass and with no failure for malformed input. Reader keeps a stack of Group states: each '{'
 * pushes a copy of the current one and each '}' pops it, so formatting set inside a group ends
 * with it. Font and colour table groups fill tables that the later text formats look up. Text
 * bytes are buffered and decoded by their code page, then flushed into the document in the current
 * format whenever the format, the group or the paragraph changes. Paragraph lengths are kept in
 * twips inside the block formats, so setResolution can turn them into pixels again for another
 * screen.
 */
#include "platform/rtfreader.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Rtf {

namespace {

// Limits that keep hostile input cheap: groups deeper than this are read as part of the
// group around them, and numbers are read from their first ten digits.
constexpr int MaxDepth = 1000;
// Digits past the tenth are still consumed but ignored, and the value is then capped at INT32_MAX:
// "\fs99999999999" reads 9999999999, which is capped to 2147483647.
constexpr int MaxDigits = 10;
// A longer control word is still consumed with its parameter, but it acts as an unknown word.
constexpr int MaxWordLength = 32;
// Bytes of a font name past this count are dropped.
constexpr int MaxFontName = 255;
// Paragraph lengths are clamped to this many twips, at 1440 twips per inch.
constexpr int MaxTwips = 31680;  // 22 inches

// Code pages 0x80..0x9F of Windows-1252; the rest of the page is Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Maps a code page number to a codec name that QStringDecoder understands; nullptr for an unlisted
// page, which makes decode() fall back to its built-in table.
const char* codecName(int cp)
{
    switch (cp) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 862: return "IBM862";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "windows-31j";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return nullptr;
    }
}

// The code page of a font's character set; 0 for the document's own.
int charsetCodePage(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

// The actions this reader knows; several control words share one action, as the map in words()
// shows.
enum class Kw {
    Unknown,
    Skip,  // a destination whose contents are not text
    FontTable,
    ColourTable,
    Red,
    Green,
    Blue,
    F,
    FCharset,
    Cpg,
    Deff,
    Ansi,
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Uc,
    U,
    Bin,
    Par,
    Line,
    Tab,
    Cell,
    Pard,
    Plain,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Hidden,
    Super,
    Sub,
    NoSuperSub,
    Fs,
    Cf,
    Cb,
    Ql,
    Qr,
    Qc,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Char,  // a word that stands for one character
};

// ch is read only for Kw::Char, as the character that the word inserts.
struct WordInfo {
    Kw kw;
    char16_t ch = 0;
};

// The map is built on the first call and looked up by a string_view into the input bytes; the
// lookup is case-sensitive.
const std::unordered_map<std::string_view, WordInfo>& words()
{
    static const std::unordered_map<std::string_view, WordInfo> map = {
        {"fonttbl", {Kw::FontTable}},
        {"colortbl", {Kw::ColourTable}},
        {"red", {Kw::Red}},
        {"green", {Kw::Green}},
        {"blue", {Kw::Blue}},
        {"f", {Kw::F}},
        {"fcharset", {Kw::FCharset}},
        {"cpg", {Kw::Cpg}},
        {"deff", {Kw::Deff}},
        {"ansi", {Kw::Ansi}},
        {"ansicpg", {Kw::AnsiCpg}},
        {"mac", {Kw::Mac}},
        {"pc", {Kw::Pc}},
        {"pca", {Kw::Pca}},
        {"uc", {Kw::Uc}},
        {"u", {Kw::U}},
        {"bin", {Kw::Bin}},
        {"par", {Kw::Par}},
        {"sect", {Kw::Par}},
        {"page", {Kw::Par}},
        {"row", {Kw::Par}},
        {"line", {Kw::Line}},
        {"tab", {Kw::Tab}},
        {"cell", {Kw::Cell}},
        {"pard", {Kw::Pard}},
        {"plain", {Kw::Plain}},
        {"b", {Kw::B}},
        {"i", {Kw::I}},
        {"ul", {Kw::Ul}},
        {"uld", {Kw::Ul}},
        {"uldb", {Kw::Ul}},
        {"uldash", {Kw::Ul}},
        {"ulth", {Kw::Ul}},
        {"ulw", {Kw::Ul}},
        {"ulwave", {Kw::Ul}},
        {"ulnone", {Kw::UlNone}},
        {"strike", {Kw::Strike}},
        {"v", {Kw::Hidden}},
        {"super", {Kw::Super}},
        {"sub", {Kw::Sub}},
        {"nosupersub", {Kw::NoSuperSub}},
        {"fs", {Kw::Fs}},
        {"cf", {Kw::Cf}},
        {"cb", {Kw::Cb}},
        {"highlight", {Kw::Cb}},
        {"chcbpat", {Kw::Cb}},
        {"ql", {Kw::Ql}},
        {"qr", {Kw::Qr}},
        {"qc", {Kw::Qc}},
        {"qj", {Kw::Qj}},
        {"li", {Kw::Li}},
        {"ri", {Kw::Ri}},
        {"fi", {Kw::Fi}},
        {"sb", {Kw::Sb}},
        {"sa", {Kw::Sa}},
        {"emdash", {Kw::Char, 0x2014}},
        {"endash", {Kw::Char, 0x2013}},
        {"emspace", {Kw::Char, 0x2003}},
        {"enspace", {Kw::Char, 0x2002}},
        {"bullet", {Kw::Char, 0x2022}},
        {"lquote", {Kw::Char, 0x2018}},
        {"rquote", {Kw::Char, 0x2019}},
        {"ldblquote", {Kw::Char, 0x201C}},
        {"rdblquote", {Kw::Char, 0x201D}},
        // Destinations that hold no body text: tables, document properties, pictures,
        // objects, page furniture, field instructions and the like.
        {"stylesheet", {Kw::Skip}},
        {"info", {Kw::Skip}},
        {"pict", {Kw::Skip}},
        {"nonshppict", {Kw::Skip}},
        {"shprslt", {Kw::Skip}},
        {"object", {Kw::Skip}},
        {"header", {Kw::Skip}},
        {"headerl", {Kw::Skip}},
        {"headerr", {Kw::Skip}},
        {"headerf", {Kw::Skip}},
        {"footer", {Kw::Skip}},
        {"footerl", {Kw::Skip}},
        {"footerr", {Kw::Skip}},
        {"footerf", {Kw::Skip}},
        {"footnote", {Kw::Skip}},
        {"annotation", {Kw::Skip}},
        {"fldinst", {Kw::Skip}},
        {"listtable", {Kw::Skip}},
        {"listoverridetable", {Kw::Skip}},
        {"pn", {Kw::Skip}},
        {"themedata", {Kw::Skip}},
        {"colorschememapping", {Kw::Skip}},
        {"datastore", {Kw::Skip}},
        {"latentstyles", {Kw::Skip}},
        {"rsidtbl", {Kw::Skip}},
        {"generator", {Kw::Skip}},
        {"xmlnstbl", {Kw::Skip}},
        {"filetbl", {Kw::Skip}},
        {"revtbl", {Kw::Skip}},
        {"pgdsctbl", {Kw::Skip}},
        {"mmathPr", {Kw::Skip}},
    };
    return map;
}

// halfPoints 24 is 12 pt; font -1 falls back to deff_ when formatting.
struct CharProps {
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignNormal;
    int font = -1;  // the document's default font
    int halfPoints = 24;
    int colour = 0, background = 0;  // 0: automatic
};

// The paragraph lengths in twips, kept in the block formats.
enum : int {
    // Property ids placed past UserProperty; the four that follow take the next values, and
    // setResolution uses them all to recompute pixels.
    LeftTwips = QTextFormat::UserProperty + 0x5254,
    RightTwips,
    IndentTwips,
    TopTwips,
    BottomTwips,
};

// Lengths in twips, clamped when they are set: left, right, first-line indent, space before and
// space after.
struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
};

// Where the bytes and words of a group go: into the text, nowhere, or into the font or colour
// table.
enum class Dest : unsigned char { Text, Skip, FontTable, ColourTable };

struct Group {
    CharProps ch;
    ParaProps para;
    Dest dest = Dest::Text;
    int uc = 1;
};

// codePage 0 means the font uses the document's code page.
struct Font {
    QString family;
    int codePage = 0;
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a non-hex byte, which ends the digits of \'hh.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int clampInt(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// A one-shot parser: constructed over the data and the document, then run() once.
class Reader {
public:
    Reader(const QByteArray& data, QTextDocument* doc)
        : p_(data.constData()), end_(data.constData() + data.size()), cursor_(doc)
    {
        stack_.reserve(64);
        // The bottom group stands for the state outside every brace; closeGroup never pops it, so
        // g() always has a group.
        stack_.emplace_back();
        // Block margins are pixels of the screen that shows the text.
        double dpi = 96.0;
        // The primary screen is queried only when a QGuiApplication exists; otherwise 96 dpi is
        // used.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            if (const QScreen* s = QGuiApplication::primaryScreen())
                dpi = s->logicalDotsPerInch();
        }
        // At 96 dpi this is 96/1440 ≈ 0.0667 pixels per twip, so 720 twips (half an inch) become
        // 48 pixels.
        pixelsPerTwip_ = dpi / 1440.0;
    }

    void run()
    {
        // The whole import is one edit block of the document.
        cursor_.beginEditBlock();
        while (p_ < end_) {
            const char c = *p_++;
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                // Once the outermost group has closed, the bytes after it are ignored.
                if (closeGroup())
                    p_ = end_;
                break;
            case '\\':
                controlSequence();
                break;
            // Raw line breaks are not text; only \par, the words mapped to it, or a backslash
            // before a line break end a paragraph.
            case '\r':
            case '\n':
                break;
            case '\t':
                if (!consumeSkip())
                    appendChar(u'\t');
                break;
            default:
                // Other control bytes are dropped; bytes of 0x80 and above are text bytes, hence
                // the unsigned comparison.
                if (static_cast<unsigned char>(c) < 0x20)
                    break;
                if (!consumeSkip())
                    textByte(c);
                break;
            }
        }
        finish();
        cursor_.endEditBlock();
    }

private:
    Group& g() { return stack_.back(); }
    const Group& g() const { return stack_.back(); }

    // --- groups ---

    void openGroup()
    {
        // The text read so far is flushed first, so it keeps the format of the group it was typed
        // in; a brace also ends any fallback skip and any pending \*.
        flush();
        skip_ = 0;
        star_ = false;
        // Once the stack holds more than MaxDepth groups, nothing is pushed: overflow_ counts the
        // unmatched opens so their closes pop nothing, and formatting set inside them stays in the
        // enclosing group.
        if (int(stack_.size()) > MaxDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.back());
    }

    // True when the outermost group has closed: the document ends there.
    bool closeGroup()
    {
        flush();
        skip_ = 0;
        star_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return false;
        }
        // Only the bottom group is left, so this '}' has no '{' and is ignored.
        if (stack_.size() <= 1)
            return false;  // a stray brace
        // A font entry that was not ended by ';' is stored when its group closes.
        if (g().dest == Dest::FontTable)
            endFont();
        stack_.pop_back();
        // True when the group just popped was the outermost one.
        return stack_.size() == 1;
    }

    // --- control words and symbols ---

    void controlSequence()
    {
        // A backslash at the very end of the data is ignored.
        if (p_ >= end_)
            return;
        // A non-letter after the backslash is a one-character control symbol.
        if (!isLetter(*p_)) {
            controlSymbol(*p_++);
            return;
        }
        const char* name = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        const std::string_view word(name, size_t(p_ - name));
        bool hasParam = false;
        int param = 0;
        bool negative = false;
        if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        // "\li-720 " gives the word "li", the parameter -720, and the space is consumed as the
        // delimiter.
        if (p_ < end_ && isDigit(*p_)) {
            hasParam = true;
            int64_t value = 0;
            int digits = 0;
            while (p_ < end_ && isDigit(*p_)) {
                if (digits++ < MaxDigits)
                    value = value * 10 + (*p_ - '0');
                ++p_;
            }
            value = std::min<int64_t>(value, INT32_MAX);
            param = int(negative ? -value : value);
        }
        // One space after a control word is its delimiter, not text.
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        if (word.size() > size_t(MaxWordLength)) {
            // Even unknown, the word counts against the fallback skip and ends a pending \*.
            controlWord(WordInfo{Kw::Unknown}, false, 0);
            return;
        }
        const auto& map = words();
        const auto it = map.find(word);
        controlWord(it == map.end() ? WordInfo{Kw::Unknown} : it->second, hasParam, param);
    }

    void controlSymbol(char c)
    {
        // \* marks the destination named by the next control word as one this reader may skip.
        if (c == '*') {
            star_ = true;
            return;
        }
        if (c == '\'') {
            // \'hh takes up to two hex digits: "\'e9" gives the byte 0xE9, decoded later with the
            // code page of its run. The whole escape counts as one fallback character.
            int value = 0, digits = 0;
            while (digits < 2 && p_ < end_ && hexValue(*p_) >= 0) {
                value = value * 16 + hexValue(*p_++);
                ++digits;
            }
            // A \' without a hex digit adds nothing.
            if (consumeSkip() || digits == 0)
                return;
            textByte(char(value));
            return;
        }
        if (consumeSkip())
            return;
        switch (c) {
        // Escaped braces and backslashes are text bytes, so they can also end up in font names.
        case '\\':
        case '{':
        case '}':
            textByte(c);
            break;
        // These symbols insert a no-break space, a soft hyphen and a no-break hyphen.
        case '~':
            appendChar(u'\u00A0');
            break;
        case '-':
            appendChar(u'\u00AD');
            break;
        case '_':
            appendChar(u'\u2011');
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        case '\t':
            appendChar(u'\t');
            break;
        default:
            break;
        }
    }

    void controlWord(const WordInfo& w, bool hasParam, int param)
    {
        // \binN skips N raw bytes in any destination, clamped to what is left; a missing or
        // negative N skips nothing. The whole \bin then counts as one fallback character.
        if (w.kw == Kw::Bin) {
            // Binary data is skipped by its byte count, whatever the destination.
            const int64_t left = end_ - p_;
            p_ += std::min<int64_t>(std::max(hasParam ? param : 0, 0), left);
            consumeSkip();
            return;
        }
        // During a fallback skip, a whole control word counts as one character and does nothing.
        if (consumeSkip())
            return;
        // \* before any word, known or not, makes the whole group skipped: "{\*\fonttbl ...}" is
        // skipped too.
        if (star_) {
            star_ = false;
            flush();
            g().dest = Dest::Skip;
            return;
        }
        // Outside text, words go to the table readers or are ignored.
        switch (g().dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            fontTableWord(w.kw, param);
            return;
        case Dest::ColourTable:
            colourTableWord(w.kw, param);
            return;
        case Dest::Text:
            break;
        }

        // Toggles are on without a parameter or with a nonzero one: "\b" sets bold and "\b0"
        // clears it.
        const bool on = !hasParam || param != 0;
        Group& s = g();
        switch (w.kw) {
        // Inserted characters join the pending text without a flush, since the format does not
        // change.
        case Kw::Char:
            appendChar(w.ch);
            return;
        case Kw::Tab:
        case Kw::Cell:
            appendChar(u'\t');
            return;
        case Kw::Line:
            appendChar(QChar::LineSeparator);
            return;
        case Kw::U:
            appendUnicode(param);
            skip_ = s.uc;
            return;
        case Kw::Uc:
            // The count of fallback characters is clamped to 0..1000.
            s.uc = clampInt(param, 0, 1000);
            return;
        default:
            break;
        }

        // Everything below changes the formatting of the text that follows.
        flush();
        switch (w.kw) {
        // Since dest belongs to the group, the skip ends at that group's '}'.
        case Kw::Skip:
            s.dest = Dest::Skip;
            break;
        case Kw::FontTable:
            s.dest = Dest::FontTable;
            // A new font table clears any open entry; entries with the same number replace earlier
            // ones in fonts_.
            fontNumber_ = -1;
            fontName_.clear();
            break;
        case Kw::ColourTable:
            s.dest = Dest::ColourTable;
            // A new colour table drops the previous colours.
            colours_.clear();
            startColour();
            break;
        case Kw::Deff:
            // deff_ is the font used while the group has no \f of its own.
            deff_ = param;
            break;
        case Kw::Ansi:
            // The document's code page applies to text bytes and to font names whose font has no
            // code page of its own.
            codePage_ = 1252;
            break;
        case Kw::AnsiCpg:
            codePage_ = param;
            break;
        case Kw::Mac:
            codePage_ = 10000;
            break;
        case Kw::Pc:
            codePage_ = 437;
            break;
        case Kw::Pca:
            codePage_ = 850;
            break;
        case Kw::Par:
            paragraph();
            break;
        case Kw::Pard:
            // \pard and \plain reset to the defaults, including 12 pt and the default font.
            s.para = ParaProps();
            break;
        case Kw::Plain:
            s.ch = CharProps();
            break;
        case Kw::F:
            s.ch.font = param;
            break;
        case Kw::B:
            s.ch.bold = on;
            break;
        case Kw::I:
            s.ch.italic = on;
            break;
        case Kw::Ul:
            s.ch.underline = on;
            break;
        case Kw::UlNone:
            s.ch.underline = false;
            break;
        case Kw::Strike:
            s.ch.strike = on;
            break;
        case Kw::Hidden:
            s.ch.hidden = on;
            break;
        case Kw::Super:
            s.ch.valign = QTextCharFormat::AlignSuperScript;
            break;
        case Kw::Sub:
            s.ch.valign = QTextCharFormat::AlignSubScript;
            break;
        case Kw::NoSuperSub:
            s.ch.valign = QTextCharFormat::AlignNormal;
            break;
        case Kw::Fs:
            // A missing or nonpositive size resets to 24 half-points; the size is capped at 3276
            // half-points (1638 pt). "\fs20" gives 10 pt.
            s.ch.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
            break;
        case Kw::Cf:
            // An index into the colour table; index 0 or an index past the table sets no colour.
            s.ch.colour = param;
            break;
        case Kw::Cb:
            s.ch.background = param;
            break;
        case Kw::Ql:
            s.para.align = Qt::AlignLeft;
            break;
        case Kw::Qr:
            s.para.align = Qt::AlignRight;
            break;
        case Kw::Qc:
            s.para.align = Qt::AlignHCenter;
            break;
        case Kw::Qj:
            s.para.align = Qt::AlignJustify;
            break;
        case Kw::Li:
            // Indents may be negative here; blockFormat later limits them.
            s.para.li = clampInt(param, -MaxTwips, MaxTwips);
            break;
        case Kw::Ri:
            s.para.ri = clampInt(param, -MaxTwips, MaxTwips);
            break;
        case Kw::Fi:
            s.para.fi = clampInt(param, -MaxTwips, MaxTwips);
            break;
        case Kw::Sb:
            // Spacing before and after is never negative.
            s.para.sb = clampInt(param, 0, MaxTwips);
            break;
        case Kw::Sa:
            s.para.sa = clampInt(param, 0, MaxTwips);
            break;
        default:
            break;
        }
    }

    // --- font and colour tables ---

    void fontTableWord(Kw kw, int param)
    {
        switch (kw) {
        case Kw::F:
            endFont();
            fontNumber_ = param;
            fontCodePage_ = 0;
            break;
        case Kw::FCharset:
            fontCodePage_ = charsetCodePage(param);
            break;
        case Kw::Cpg:
            fontCodePage_ = param;
            break;
        case Kw::U:
            skip_ = g().uc;
            break;
        default:
            break;
        }
    }

    void endFont()
    {
        // Nothing is stored while no entry is open.
        if (fontNumber_ < 0)
            return;
        Font f;
        f.codePage = fontCodePage_;
        // "{\f1\fcharset204 Name;}" decodes its name with code page 1251; a font without a code
        // page uses the document's page as it stands at this point.
        f.family = decode(fontName_, fontCodePage_ ? fontCodePage_ : codePage_).trimmed();
        fonts_.insert(fontNumber_, f);
        fontNumber_ = -1;
        fontName_.clear();
    }

    void colourTableWord(Kw kw, int param)
    {
        // Colour components are clamped to 0..255.
        const int v = clampInt(param, 0, 255);
        switch (kw) {
        case Kw::Red:
            red_ = v;
            colourSet_ = true;
            break;
        case Kw::Green:
            green_ = v;
            colourSet_ = true;
            break;
        case Kw::Blue:
            blue_ = v;
            colourSet_ = true;
            break;
        default:
            break;
        }
    }

    void startColour()
    {
        red_ = green_ = blue_ = 0;
        colourSet_ = false;
    }

    QColor colour(int index) const
    {
        // Index 0 and indices past the table give an invalid colour, which means automatic.
        if (index <= 0 || size_t(index) >= colours_.size())
            return QColor();
        return colours_[size_t(index)];
    }

    // --- text ---

    // The fallback characters after \uN are skipped; a group boundary ends the skip.
    bool consumeSkip()
    {
        if (skip_ <= 0)
            return false;
        --skip_;
        return true;
    }

    void textByte(char c)
    {
        // A byte goes where the current group's destination says.
        switch (g().dest) {
        case Dest::Text:
            // Hidden text is dropped.
            if (g().ch.hidden)
                return;
            // The code page is fixed by the first byte of a run; a font change flushes the run
            // first, so all bytes of one run share a code page.
            if (pendingBytes_.isEmpty())
                pendingCodePage_ = textCodePage();
            pendingBytes_ += c;
            return;
        case Dest::FontTable:
            // ';' ends the font entry; bytes before any \f belong to no entry and are dropped.
            if (c == ';')
                endFont();
            else if (fontNumber_ >= 0 && fontName_.size() < MaxFontName)
                fontName_ += c;
            return;
        case Dest::ColourTable:
            if (c == ';') {
                // A ';' without any component set stores an invalid colour, so "\cf" with that
                // index leaves the text in its automatic colour.
                colours_.push_back(colourSet_ ? QColor(red_, green_, blue_) : QColor());
                startColour();
            }
            return;
        case Dest::Skip:
            return;
        }
    }

    void appendChar(char16_t c)
    {
        // Pending bytes are decoded first, so the byte text and this character stay in their
        // order.
        if (g().dest != Dest::Text || g().ch.hidden)
            return;
        decodeBytes();
        pendingText_ += QChar(c);
    }

    void appendUnicode(int value)
    {
        // A signed 16-bit number; anything outside that range is not a character.
        if (value < 0)
            value += 65536;
        if (value < 0 || value > 0xFFFF)
            value = 0xFFFD;
        appendChar(char16_t(value));
    }

    int textCodePage() const
    {
        // With no \f in force, the default font decides the code page.
        const int font = g().ch.font >= 0 ? g().ch.font : deff_;
        const auto it = fonts_.constFind(font);
        if (it != fonts_.constEnd() && it->codePage != 0)
            return it->codePage;
        return codePage_;
    }

    QString decode(const QByteArray& bytes, int codePage)
    {
        if (bytes.isEmpty())
            return QString();
        // Code page 1252, and any page without a valid decoder, go through the built-in table:
        // bytes 0x80..0x9F map through Cp1252High and every other byte maps to the code point of
        // the same value.
        if (codePage != 1252) {
            if (QStringDecoder* d = decoder(codePage))
                return d->decode(bytes);
        }
        QString s;
        s.reserve(bytes.size());
        for (char b : bytes) {
            const auto u = static_cast<unsigned char>(b);
            s += QChar(u >= 0x80 && u < 0xA0 ? Cp1252High[u - 0x80] : char16_t(u));
        }
        return s;
    }

    QStringDecoder* decoder(int codePage)
    {
        // Failures are cached as null too, so each code page is looked up only once per read.
        const auto it = decoders_.find(codePage);
        if (it != decoders_.end())
            return it->second.get();
        std::unique_ptr<QStringDecoder> d;
        if (const char* name = codecName(codePage)) {
            // A stateless decoder decodes each run of bytes on its own.
            d = std::make_unique<QStringDecoder>(name, QStringConverter::Flag::Stateless);
            if (!d->isValid())
                d.reset();
        }
        QStringDecoder* result = d.get();
        decoders_.emplace(codePage, std::move(d));
        return result;
    }

    void decodeBytes()
    {
        if (pendingBytes_.isEmpty())
            return;
        pendingText_ += decode(pendingBytes_, pendingCodePage_);
        pendingBytes_.clear();
    }

    // Characters that would break paragraphs or frames of the document, or that are no
    // characters at all, do not reach it.
    static QString sanitized(const QString& text)
    {
        QString out;
        out.reserve(text.size());
        const int n = int(text.size());
        for (int i = 0; i < n; ++i) {
            const QChar c = text.at(i);
            const char16_t u = c.unicode();
            // A surrogate pair is kept; a lone high or low surrogate becomes U+FFFD.
            if (c.isHighSurrogate()) {
                if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                    out += c;
                    out += text.at(++i);
                } else {
                    out += QChar(QChar::ReplacementCharacter);
                }
            } else if (c.isLowSurrogate()) {
                out += QChar(QChar::ReplacementCharacter);
            } else if (u == QChar::ParagraphSeparator) {
                // A paragraph separator would split the block, so it becomes a line break inside
                // it.
                out += QChar(QChar::LineSeparator);
            } else if ((u < 0x20 && u != u'\t') || u == 0x7F || u == 0xFDD0 || u == 0xFDD1 ||
                       u == QChar::ObjectReplacementCharacter) {
                continue;
            } else {
                out += c;
            }
        }
        return out;
    }

    QTextCharFormat charFormat() const
    {
        // Built from the top group at each flush; a font family is set only when the table gave a
        // name.
        const CharProps& c = g().ch;
        QTextCharFormat f;
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setVerticalAlignment(c.valign);
        const auto font = fonts_.constFind(c.font >= 0 ? c.font : deff_);
        if (font != fonts_.constEnd() && !font->family.isEmpty())
            f.setFontFamilies(QStringList{font->family});
        const QColor fore = colour(c.colour);
        if (fore.isValid())
            f.setForeground(fore);
        const QColor back = colour(c.background);
        if (back.isValid())
            f.setBackground(back);
        return f;
    }

    QTextBlockFormat blockFormat(const ParaProps& p) const
    {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        // Negative left and right indents count as 0.
        const int li = std::max(p.li, 0);
        f.setProperty(LeftTwips, li);
        f.setProperty(RightTwips, std::max(p.ri, 0));
        // A hanging first line goes no further left than the page margin.
        f.setProperty(IndentTwips, std::max(p.fi, -li));
        f.setProperty(TopTwips, p.sb);
        f.setProperty(BottomTwips, p.sa);
        // pixelsPerTwip_ * 1440 gives back the screen's dpi, so the pixel lengths are worked out
        // by setResolution alone. With li 720 and fi -1440, the indent is limited to -720.
        setResolution(f, pixelsPerTwip_ * 1440.0);
        return f;
    }

    // Puts the text read so far into the document in the current formatting.
    void flush()
    {
        // All pending bytes and characters are turned into one insert in the current format.
        decodeBytes();
        if (pendingText_.isEmpty())
            return;
        const QString text = sanitized(pendingText_);
        pendingText_.clear();
        // Text that sanitizing empties does not open a block.
        if (text.isEmpty())
            return;
        // The block after a paragraph mark is made only now that text follows.
        if (paragraphEnded_)
            newBlock();
        cursor_.insertText(text, charFormat());
        // The last paragraph, if it has no mark, takes these properties in finish().
        lastTextPara_ = g().para;
        blockHasText_ = true;
    }

    void newBlock()
    {
        // The new block gets a default block format and the current character format; paragraph()
        // sets its block format at the mark.
        cursor_.insertBlock(QTextBlockFormat(), charFormat());
        paragraphEnded_ = false;
        blockHasText_ = false;
    }

    // A paragraph takes the paragraph formatting in force at its end. The next block is
    // only made when something follows, so that the last paragraph mark adds no block.
    void paragraph()
    {
        // A paragraph mark in a table or a skipped group does nothing.
        if (g().dest != Dest::Text)
            return;
        flush();
        // A second mark in a row makes a block of its own, so empty paragraphs are kept: text,
        // "\par", "\par" gives the text block and one empty block.
        if (paragraphEnded_)
            newBlock();
        cursor_.setBlockFormat(blockFormat(g().para));
        // A block with no text takes the current character format, so its height follows the size
        // in force.
        if (!blockHasText_)
            cursor_.setBlockCharFormat(charFormat());
        paragraphEnded_ = true;
    }

    void finish()
    {
        flush();
        // A last paragraph without a mark takes the properties in force when its text went in, not
        // those at the end.
        if (!paragraphEnded_ && blockHasText_)
            cursor_.setBlockFormat(blockFormat(lastTextPara_));
    }

    const char* p_;
    const char* end_;
    QTextCursor cursor_;
    std::vector<Group> stack_;
    // The number of '{' not pushed past MaxDepth whose '}' has not come yet.
    int overflow_ = 0;
    bool star_ = false;
    int skip_ = 0;
    double pixelsPerTwip_ = 96.0 / 1440.0;

    // The code page before any \ansicpg, \mac, \pc or \pca.
    int codePage_ = 1252;
    int deff_ = 0;
    QHash<int, Font> fonts_;
    // The number of the font entry being read; -1 when no entry is open.
    int fontNumber_ = -1;
    int fontCodePage_ = 0;
    QByteArray fontName_;
    // Colour table entries in order, indexed by \cf and \cb; invalid entries mean automatic.
    std::vector<QColor> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourSet_ = false;
    std::unordered_map<int, std::unique_ptr<QStringDecoder>> decoders_;

    QByteArray pendingBytes_;
    // The code page of the bytes in pendingBytes_.
    int pendingCodePage_ = 1252;
    QString pendingText_;
    // A paragraph mark was seen and its next block is not made yet.
    bool paragraphEnded_ = false;
    bool blockHasText_ = false;
    ParaProps lastTextPara_;
};

}  // namespace

void read(const QByteArray& data, QTextDocument* document)
{
    // Undo is off while the document is cleared and filled, so the import leaves no undo steps;
    // the earlier setting is then restored.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    Reader(data, document).run();
    document->setUndoRedoEnabled(undo);
}

// Returns false with QFile's message when the file cannot be opened or read, and the document is
// then left as it was; otherwise the content is read as far as it goes and the result is true.
bool readFile(const QString& path, QTextDocument* document, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    read(data, document);
    return true;
}

void setResolution(QTextBlockFormat& format, double dpi)
{
    // Only block formats made by this reader carry the twip properties; others are left alone.
    if (!format.hasProperty(LeftTwips))
        return;
    // At 144 dpi a twip is 0.1 pixel, so a left indent of 1440 twips becomes 144 pixels.
    const double perTwip = dpi / 1440.0;
    format.setLeftMargin(format.intProperty(LeftTwips) * perTwip);
    format.setRightMargin(format.intProperty(RightTwips) * perTwip);
    format.setTextIndent(format.intProperty(IndentTwips) * perTwip);
    format.setTopMargin(format.intProperty(TopTwips) * perTwip);
    format.setBottomMargin(format.intProperty(BottomTwips) * perTwip);
}

void setResolution(QTextDocument* document, double dpi)
{
    QTextCursor cursor(document);
    // All blocks are reformatted in one edit block.
    cursor.beginEditBlock();
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (!f.hasProperty(LeftTwips))
            continue;
        setResolution(f, dpi);
        // The cursor is moved into each block so that setBlockFormat acts on that block.
        cursor.setPosition(b.position());
        cursor.setBlockFormat(f);
    }
    cursor.endEditBlock();
}

}  // namespace Rtf
