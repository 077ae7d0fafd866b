#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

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
    static bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

    std::u32string cp_;
    std::size_t pos_ = 0;
    std::size_t end_ = cp_.size();
};

struct Symbols {
    std::u32string decimal, group, minus, plus;
    char32_t zero = U'0';  // the locale's own zero digit, when it writes native digits

    Symbols() {
        const QLocale l;
        decimal = l.decimalPoint().toStdU32String();
        group = l.groupSeparator().toStdU32String();
        minus = l.negativeSign().toStdU32String();
        plus = l.positiveSign().toStdU32String();
        const std::u32string z = l.zeroDigit().toStdU32String();
        if (z.size() == 1)
            zero = z[0];
        // A separator that is also the decimal one would make every text ambiguous.
        if (group == decimal)
            group.clear();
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

    // Integer part: plain digits, or groups of three after a first group of one to three
    // that does not begin with 0 (so "0.001" in de_DE is no 1, nor "0,001" in en_US).
    std::string group;
    scanDigits(s, sym, group);
    p.digits = group;
    if (!group.empty() && group.size() <= 3 && group[0] != '0' && s.lookingAt(sym.group)) {
        while (!s.lookingAt(sym.decimal) && s.take(sym.group)) {
            group.clear();
            if (!scanDigits(s, sym, group) || group.size() != 3)
                return false;
            p.digits += group;
        }
    }
    p.integerDigits = std::int64_t(p.digits.size());

    if (s.take(sym.decimal))
        scanDigits(s, sym, p.digits);
    if (p.digits.empty())
        return false;

    if (s.peek() == U'e' || s.peek() == U'E') {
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

QString timeOfDay(const QTime& time)
{
    // The long form names the time zone ('t'); a time of day goes without it.
    const QString format = locale().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        kept += c;
    }
    return locale().toString(time, kept.trimmed());
}

}  // namespace Loc
