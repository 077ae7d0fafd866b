#include "output/plainnumber.h"

#include <charconv>
#include <cmath>

#include "core/numbers.h"

namespace Output {

QString plainNumber(float value)
{
    if (std::isnan(value) || std::isinf(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    // Seven significant digits, trailing zeros dropped, exponent form only where the plain
    // form would need more digits than that; written in the C form, free of the C locale.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    const QString c = QString::fromLatin1(buf, int(r.ptr - buf));

    const QLocale l = Loc::locale();
    QString out;
    for (int i = 0; i < c.size(); ++i) {
        const QChar ch = c[i];
        if (ch == u'.')
            out += l.decimalPoint();
        else if (ch == u'e')
            out += u'E';
        else if (ch == u'-' && i == 0)
            out += l.negativeSign();
        else
            out += ch;
    }
    return out;
}

}  // namespace Output
