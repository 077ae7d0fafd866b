#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace Loc {

QLocale locale()
{
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

namespace {

// Beyond this decimal exponent every number is outside the double range (about 1E-324 to
// 1.8E+308), so a longer exponent need not be read in full.
constexpr std::int64_t ExponentCap = 100000;

// A text walked by code points, so that symbols outside the basic plane match whole.
class Scanner {
public:
    explicit Scanner(const QString& text) : cp_(text.toStdU32String()) {
        while (end_ > 0 && isBlank(cp_[end_ - 1]))
            --end_;
        while (pos_ < end_ && isBlank(cp_[pos_]))
            ++pos_;
    }

    bool atEnd() const { return pos_ == end_; }
    char32_t peek() const { return atEnd() ? 0 : cp_[pos_]; }
    void skip(std::size_t n = 1) { pos_ += n; }

    // Takes `s` when the text goes on with it.
    bool take(const std::u32string& s) {
        if (s.empty() || end_ - pos_ < s.size() || cp_.compare(pos_, s.size(), s) != 0)
            return false;
        pos_ += s.size();
        return true;
    }

    bool lookingAt(const std::u32string& s) const {
        return !s.empty() && end_ - pos_ >= s.size() && cp_.compare(pos_, s.size(), s) == 0;
    }

    std::size_t pos() const { return pos_; }
    void setPos(std::size_t p) { pos_ = p; }

private:
    // A pasted number often ends in a no-break space of either width.
    static bool isBlank(char32_t c) {
        return c == U' ' || c == U'\t' || c == U'\u00a0' || c == U'\u202f';
    }

    std::u32string cp_;
    std::size_t pos_ = 0;
    std::size_t end_ = cp_.size();
};

struct Symbols {
    std::u32string decimal, minus, plus;
    // The group separator and the forms a keyboard types for it: any blank where the locale's
    // is a space of any kind, the ASCII apostrophe where it is the right single quote.
    std::vector<std::u32string> groups;
    char32_t zero = U'0';  // the locale's own zero digit, when it writes native digits

    Symbols() {
        const QLocale l;
        decimal = l.decimalPoint().toStdU32String();
        minus = l.negativeSign().toStdU32String();
        plus = l.positiveSign().toStdU32String();
        const QString group = l.groupSeparator();
        const std::u32string z = l.zeroDigit().toStdU32String();
        if (z.size() == 1)
            zero = z[0];
        addGroup(group.toStdU32String());
        if (group.size() == 1 && group[0].category() == QChar::Separator_Space) {
            addGroup(U" ");
            addGroup(U"\u00a0");
            addGroup(U"\u202f");
        } else if (group == QStringView(u"\u2019")) {
            addGroup(U"'");
        }
        readGrouping(l);
    }

    // Whether the groups of an integer part are of the sizes the locale writes, or of three
    // as in most locales: `first` digits (one to a whole group, as the leading group may be
    // short) before groups of `sizes` digits.
    bool groupsFit(std::size_t first, const std::vector<std::size_t>& sizes) const {
        const auto fits = [&](std::size_t last, std::size_t other) {
            if (sizes.empty() || sizes.back() != last || first < 1 || first > other)
                return false;
            return std::all_of(sizes.begin(), sizes.end() - 1,
                               [&](std::size_t n) { return n == other; });
        };
        return fits(3, 3) || fits(lastGroup, otherGroups);
    }

    // Takes a group separator, if the text goes on with one.
    bool takeGroup(Scanner& s) const {
        for (const std::u32string& g : groups)
            if (s.take(g))
                return true;
        return false;
    }
    bool lookingAtGroup(const Scanner& s) const {
        for (const std::u32string& g : groups)
            if (s.lookingAt(g))
                return true;
        return false;
    }

    // The value of a digit, or -1.
    int digit(char32_t c) const {
        if (c >= U'0' && c <= U'9')
            return int(c - U'0');
        if (c >= zero && c <= zero + 9)
            return int(c - zero);
        return -1;
    }

    // Takes a sign, if there is one; true for a minus sign.
    bool sign(Scanner& s) const {
        if (s.take(minus) || s.take(U"-"))
            return true;
        if (!s.take(plus))
            s.take(U"+");
        return false;
    }

private:
    // The sizes of the groups as Qt writes a long integer in the locale: the group before
    // the decimal separator and those before it ("12,34,56,789" in hi_IN: 3, then 2).
    void readGrouping(const QLocale& l) {
        QLocale grouping = l;
        grouping.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
        std::vector<std::size_t> runs{0};
        for (char32_t c : grouping.toString(Q_INT64_C(123456789012345)).toStdU32String()) {
            if (digit(c) >= 0)
                ++runs.back();
            else if (runs.back() > 0)
                runs.push_back(0);
        }
        if (runs.back() == 0)
            runs.pop_back();
        if (runs.size() >= 2) {
            lastGroup = runs.back();
            otherGroups = runs.size() >= 3 ? runs[runs.size() - 2] : lastGroup;
        }
    }

    std::size_t lastGroup = 3, otherGroups = 3;

    void addGroup(const std::u32string& g) {
        // A separator that is also the decimal one would make every text ambiguous.
        if (!g.empty() && g != decimal &&
            std::find(groups.begin(), groups.end(), g) == groups.end())
            groups.push_back(g);
    }
};

// The parts of a number text: its digits as ASCII, how many of them stand before the
// decimal separator, and the exponent (capped).
struct Parts {
    bool negative = false;
    std::string digits;
    std::int64_t integerDigits = 0;
    std::int64_t exponent = 0;
};

bool scanDigits(Scanner& s, const Symbols& sym, std::string& out)
{
    const std::size_t before = out.size();
    for (int d; (d = sym.digit(s.peek())) >= 0; s.skip())
        out += char('0' + d);
    return out.size() > before;
}

bool parse(const QString& text, Parts& p)
{
    const Symbols sym;
    Scanner s(text);
    p.negative = sym.sign(s);

    // Integer part: plain digits, or grouped after a first group that does not begin with 0
    // (so "0.001" in de_DE is no 1, nor "0,001" in en_US), as Symbols::groupsFit() allows.
    std::string group;
    scanDigits(s, sym, group);
    p.digits = group;
    bool grouped = false;
    if (!group.empty() && group[0] != '0' && sym.lookingAtGroup(s)) {
        const std::size_t first = group.size();
        std::vector<std::size_t> sizes;
        while (!s.lookingAt(sym.decimal) && sym.takeGroup(s)) {
            group.clear();
            if (!scanDigits(s, sym, group))
                return false;
            sizes.push_back(group.size());
            p.digits += group;
        }
        if (!sym.groupsFit(first, sizes))
            return false;
        grouped = true;
    }
    p.integerDigits = std::int64_t(p.digits.size());

    if (s.take(sym.decimal))
        scanDigits(s, sym, p.digits);
    if (p.digits.empty())
        return false;

    if (s.peek() == U'e' || s.peek() == U'E') {
        // No locale groups a number in scientific form: "1.234E-05" in de_DE is a point
        // number, not a thousand times more.
        if (grouped)
            return false;
        s.skip();
        const bool negative = sym.sign(s);
        std::string exp;
        if (!scanDigits(s, sym, exp))
            return false;
        for (char c : exp)
            p.exponent = std::min(p.exponent * 10 + (c - '0'), ExponentCap);
        if (negative)
            p.exponent = -p.exponent;
    }
    return s.atEnd();
}

}  // namespace

Reading read(const QString& text)
{
    Parts p;
    Reading r;
    if (!parse(text, p))
        return r;
    r.kind = Reading::Number;
    const double zero = p.negative ? -0.0 : 0.0;
    const std::size_t first = p.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        r.value = zero;
        return r;
    }
    // The number is 0.<significant digits> times ten to `scale`.
    const std::size_t last = p.digits.find_last_not_of('0');
    const std::int64_t scale = p.integerDigits - std::int64_t(first) + p.exponent;
    const auto beyond = [&] {
        if (scale > 0) {
            r.kind = Reading::Overflow;
        } else {
            r.value = zero;
            r.underflow = true;
        }
        return r;
    };
    if (scale > 400 || scale < -400)
        return beyond();
    const std::string c =
        "0." + p.digits.substr(first, last - first + 1) + "e" + std::to_string(scale);
    double v = 0;
    const std::from_chars_result res = std::from_chars(c.data(), c.data() + c.size(), v);
    if (res.ec != std::errc())
        return beyond();
    r.value = p.negative ? -v : v;
    return r;
}

bool isNumeric(const QString& text)
{
    return read(text).kind != Reading::NotNumber;
}

std::optional<double> readNumber(const QString& text)
{
    const Reading r = read(text);
    if (r.kind != Reading::Number)
        return std::nullopt;
    return r.value;
}

std::optional<double> readOrZero(const QString& text)
{
    const Reading r = read(text);
    if (r.kind == Reading::Overflow)
        return std::nullopt;
    return r.value;
}

namespace {

// A number written in the C locale, with the user's decimal separator in place of the point.
QString localised(const QString& c)
{
    QString out = c;
    out.replace(QLatin1Char('.'), locale().decimalPoint());
    return out;
}

}  // namespace

QString fixed(double value, int decimals)
{
    return localised(QLocale::c().toString(value, 'f', decimals));
}

QString plain(float value)
{
    return localised(QLocale::c().toString(double(value), 'G', 7));
}

QString plain(double value)
{
    return localised(QLocale::c().toString(value, 'G', 15));
}

QString scientific(double value, int decimals)
{
    return localised(QLocale::c().toString(value, 'E', decimals));
}

QString shortDate(const QDate& date) { return locale().toString(date, QLocale::ShortFormat); }

namespace {

// A time format in pieces: a field (a run of one format letter), a quoted text (kept with its
// quotes) or the other characters between them.
struct Piece {
    enum Kind { Field, Quoted, Other } kind;
    QString text;
};

QList<Piece> pieces(const QString& format) {
    QList<Piece> out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype j = i + 1;
        Piece::Kind kind = Piece::Other;
        if (c == u'\'') {
            kind = Piece::Quoted;
            // A doubled quote inside stands for the quote itself.
            while (j < format.size()) {
                if (format.at(j) == u'\'') {
                    if (j + 1 < format.size() && format.at(j + 1) == u'\'') {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            kind = Piece::Field;
            while (j < format.size() && format.at(j) == c)
                ++j;
        } else {
            while (j < format.size() && format.at(j) != u'\'' &&
                   !(format.at(j) >= u'a' && format.at(j) <= u'z') &&
                   !(format.at(j) >= u'A' && format.at(j) <= u'Z'))
                ++j;
        }
        out.append({kind, format.mid(i, j - i)});
        i = j;
    }
    return out;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

// What only parts a zone from the time beside it: blanks and a comma of any script.
bool isZoneSeparator(QChar c) {
    return isBlank(c) || c == u',' || c == u'\u060c' || c == u'\uff0c' || c == u'\u3001' ||
           c == u';';
}

// Drops the brackets that enclose the zone alone, with the blanks inside them.
void dropBrackets(QString& before, QString& after) {
    static const QString open = QStringLiteral("([{\uff08\uff3b"),
                         close = QStringLiteral(")]}\uff09\uff3d");
    QString b = before, a = after;
    while (!b.isEmpty() && isBlank(b.back()))
        b.chop(1);
    while (!a.isEmpty() && isBlank(a.front()))
        a.remove(0, 1);
    if (b.isEmpty() || a.isEmpty())
        return;
    const qsizetype k = open.indexOf(b.back());
    if (k < 0 || a.front() != close.at(k))
        return;
    b.chop(1);
    a.remove(0, 1);
    before = b;
    after = a;
}

}  // namespace

QString timeOfDayFormat(const QLocale& locale) {
    QList<Piece> p = pieces(locale.timeFormat(QLocale::LongFormat));
    qsizetype zone = -1;
    for (qsizetype i = 0; i < p.size(); ++i)
        if (p[i].kind == Piece::Field && p[i].text.front() == u't')
            zone = i;
    if (zone >= 0) {
        // The characters either side of the zone, as texts of their own.
        if (zone == 0 || p[zone - 1].kind != Piece::Other)
            p.insert(zone++, {Piece::Other, QString()});
        if (zone + 1 == p.size() || p[zone + 1].kind != Piece::Other)
            p.insert(zone + 1, {Piece::Other, QString()});
        QString& before = p[zone - 1].text;
        QString& after = p[zone + 1].text;
        dropBrackets(before, after);
        const bool first = zone == 1, last = zone + 2 == p.size();
        // Its separator: the one toward the time, or the one before it in the middle.
        if (first) {
            while (!after.isEmpty() && isZoneSeparator(after.front()))
                after.remove(0, 1);
        } else {
            while (!before.isEmpty() && isZoneSeparator(before.back()))
                before.chop(1);
            if (last)
                after.clear();
        }
        p.removeAt(zone);
    }
    QString out;
    for (const Piece& piece : p) {
        // Qt knows no day period "B" (zh_TW) and would print the letter and a 24-hour
        // clock; the morning and afternoon marker is what it stands for.
        if (piece.kind == Piece::Field && piece.text.front() == u'B')
            out += QStringLiteral("AP");
        else
            out += piece.text;
    }
    while (!out.isEmpty() && isBlank(out.back()))
        out.chop(1);
    while (!out.isEmpty() && isBlank(out.front()))
        out.remove(0, 1);
    return out;
}

QString timeOfDay(const QTime& time) {
    const QLocale l = locale();
    return l.toString(time, timeOfDayFormat(l));
}

}  // namespace Loc
