#include "platform/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Loc {

QLocale locale()
{
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Parses the locale's way of writing a number into the C form that strtod reads.
// Returns false when the text is not one number.
bool toCForm(const QString& text, QByteArray& out)
{
    const QLocale l;
    const QString dec = l.decimalPoint();
    const QString group = l.groupSeparator();
    const QString minus = l.negativeSign();
    const QString plus = l.positiveSign();

    int i = 0, n = int(text.size());
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    out.clear();

    auto startsWith = [&](const QString& s) {
        return !s.isEmpty() && QStringView(text).mid(i, n - i).startsWith(s);
    };
    if (startsWith(minus)) {
        out += '-';
        i += int(minus.size());
    } else if (i < n && text[i] == u'-') {
        out += '-';
        ++i;
    } else if (startsWith(plus)) {
        i += int(plus.size());
    } else if (i < n && text[i] == u'+') {
        ++i;
    }

    int digits = 0;
    while (i < n) {
        if (text[i].isDigit() && text[i].unicode() < 128) {
            out += char(text[i].unicode());
            ++digits;
            ++i;
        } else if (digits > 0 && startsWith(group) && !startsWith(dec)) {
            // A group separator must stand between digits.
            const int next = i + int(group.size());
            if (next >= n || !(text[next].isDigit() && text[next].unicode() < 128))
                return false;
            i = next;
        } else {
            break;
        }
    }
    if (startsWith(dec)) {
        i += int(dec.size());
        out += '.';
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            out += char(text[i].unicode());
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        out += 'e';
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            out += char(text[i].unicode());
            ++i;
        }
        int expDigits = 0;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            out += char(text[i].unicode());
            ++expDigits;
            ++i;
        }
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

// strtod on a C-form number; nothing on overflow (an underflow reads as it rounds).
std::optional<double> fromCForm(const QByteArray& c)
{
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(c.constData(), &end);
    if (errno == ERANGE && std::isinf(v))
        return std::nullopt;
    return v;
}

}  // namespace

bool isNumeric(const QString& text)
{
    QByteArray c;
    return toCForm(text, c);
}

std::optional<double> readNumber(const QString& text)
{
    QByteArray c;
    if (!toCForm(text, c))
        return std::nullopt;
    return fromCForm(c);
}

std::optional<double> readDot(const QString& text)
{
    QByteArray s;
    for (QChar ch : text) {
        if (ch == u' ' || ch == u'\t' || ch == u'\n')
            continue;
        s += ch.unicode() < 128 ? char(ch.unicode()) : '\x7f';
    }
    auto isDigit = [&](int k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };

    int i = 0;
    QByteArray num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    int digits = 0;
    while (isDigit(i)) {
        num += s[i++];
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (isDigit(i)) {
            num += s[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        int k = i + 1;
        QByteArray exp = "e";
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            exp += s[k++];
        if (isDigit(k)) {
            while (isDigit(k))
                exp += s[k++];
            num += exp;
        }
    }
    return fromCForm(num);
}

QString fixed(double value, int decimals) { return locale().toString(value, 'f', decimals); }

QString plain(float value) { return locale().toString(double(value), 'G', 7); }

QString plain(double value) { return locale().toString(value, 'G', 15); }

QString scientific(double value, int decimals) { return locale().toString(value, 'E', decimals); }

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
