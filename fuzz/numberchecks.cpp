#include "numberchecks.h"

#include <QLineEdit>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/declarscalcs.h"
#include "core/fieldchecks.h"
#include "core/module2.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"

namespace NumberChecks {

namespace {

using FieldChecks::Rule;

constexpr Rule AllRules[] = {Rule::Name,     Rule::Positive,   Rule::NonNegative,
                             Rule::Fraction, Rule::Percentage, Rule::LogKow};

QString shown(const QString& text) {
    QString out;
    for (QChar c : text)
        out += c.unicode() >= 32 && c.unicode() < 127
                   ? QString(c)
                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString where(const QString& what, const QString& text) {
    return QStringLiteral("%1 (%2): %3").arg(QLocale().bcp47Name(), shown(text), what);
}

// Every line written and read goes through the same box.
QLineEdit& box() {
    static std::unique_ptr<QLineEdit> b = [] {
        auto e = std::make_unique<QLineEdit>();
        setMsgBoxHandler([](const MsgRequest&) { return 1; });
        return e;
    }();
    return *b;
}

// The group separators that a number of the current locale may hold: the locale's own, any
// blank where that is a space, the ASCII apostrophe where it is the right single quote.
QStringList groupForms() {
    const QLocale l;
    const QString g = l.groupSeparator();
    QStringList forms;
    if (g != l.decimalPoint())
        forms << g;
    if (g.size() == 1 && g[0].category() == QChar::Separator_Space)
        forms << QStringLiteral(" ") << QStringLiteral("\u00a0") << QStringLiteral("\u202f");
    if (g == QStringLiteral("\u2019"))
        forms << QStringLiteral("'");
    return forms;
}

QString checkOneText(const QString& text) {
    const bool numeric = Loc::isNumeric(text);
    const std::optional<double> read = Loc::readNumber(text);
    // The test and the reading are one grammar: only an overflow may keep a number unread.
    if (read && !numeric)
        return where(QStringLiteral("read as %1 but not numeric").arg(*read), text);
    if (read && !std::isfinite(*read))
        return where(QStringLiteral("read as %1").arg(*read), text);
    // A number in scientific form is never grouped.
    if (numeric) {
        const QString inner = text.trimmed();
        if (inner.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            for (const QString& g : groupForms())
                if (inner.contains(g))
                    return where(QStringLiteral("grouped, with an exponent, read as a number"),
                                 text);
    }

    QLineEdit& b = box();
    for (Rule rule : AllRules) {
        b.setText(text);
        sim().FieldError = false;
        const bool passed = FieldChecks::run({{&b, rule}});
        if (passed == sim().FieldError)
            return where(QStringLiteral("field check passed %1 with FieldError %2")
                             .arg(passed)
                             .arg(sim().FieldError),
                         text);
        // A passing number field is one the reading takes.
        if (passed && rule != Rule::Name && !numeric)
            return where(QStringLiteral("field check passed a text that is not numeric"), text);
    }

    if (read) {
        const float f = float(*read);
        const QString s = Module2::FormatValue(f);
        if (std::isnan(f) != s.isEmpty())
            return where(QStringLiteral("display of %1 is %2").arg(*read).arg(shown(s)), text);
    }
    return QString();
}

}  // namespace

const QList<QLocale>& locales() {
    static const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return all;
}

QLocale localeOf(const QByteArray& input) {
    const unsigned pick =
        input.size() < 2 ? 0u : unsigned(quint8(input[0])) << 8 | unsigned(quint8(input[1]));
    return locales().at(int(pick % unsigned(locales().size())));
}

QString checkText(const QByteArray& input) {
    QString failed = checkOneText(QString::fromUtf8(input));
    if (failed.isEmpty())
        failed = checkOneText(
            QString(reinterpret_cast<const QChar*>(input.constData()), input.size() / 2));
    if (failed.isEmpty() && input.size() >= 4) {
        // Any Single at all, NaN and infinities included, has a display text or none.
        float f;
        std::memcpy(&f, input.constData(), sizeof f);
        const QString s = Module2::FormatValue(f);
        if (std::isnan(f) != s.isEmpty())
            failed = where(QStringLiteral("display of %1").arg(double(f)), s);
    }
    return failed;
}

std::optional<double> valueOf(const QByteArray& input) {
    double v;
    if (input.size() < 2 + qsizetype(sizeof v))
        return std::nullopt;
    std::memcpy(&v, input.constData() + 2, sizeof v);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

QString checkRoundTrip(double value) {
    QLineEdit& b = box();
    const QLocale c = QLocale::c();

    // The Double as a Double box holds it: 15 significant digits.
    b.setText(Loc::plain(value));
    QString text = b.text();
    std::optional<double> read = Loc::readNumber(text);
    bool inRange = false;
    const double meant = c.toDouble(c.toString(value, 'g', 15), &inRange);
    // The largest Doubles round up past the range at 15 digits: no text can hold them.
    if (!inRange)
        return QString();
    if (!read)
        return where(QStringLiteral("written for %1, not read").arg(value, 0, 'g', 17), text);
    if (*read != meant)
        return where(QStringLiteral("written for %1, read as %2")
                         .arg(value, 0, 'g', 17)
                         .arg(*read, 0, 'g', 17),
                     text);
    if (Loc::plain(*read) != text)
        return where(QStringLiteral("read back writes %1").arg(shown(Loc::plain(*read))), text);

    // The Single nearest to it, with 7 digits; one too large for a Single is not one.
    const float single = float(value);
    if (!std::isfinite(single))
        return QString();
    b.setText(Loc::plain(single));
    text = b.text();
    read = Loc::readNumber(text);
    const double meantSingle = c.toDouble(c.toString(double(single), 'g', 7));
    if (!read)
        return where(
            QStringLiteral("written for Single %1, not read").arg(double(single), 0, 'g', 9), text);
    if (*read != meantSingle)
        return where(QStringLiteral("written for Single %1, read as %2")
                         .arg(double(single), 0, 'g', 9)
                         .arg(*read, 0, 'g', 17),
                     text);
    if (Loc::plain(float(*read)) != text)
        return where(QStringLiteral("read back writes %1").arg(shown(Loc::plain(float(*read)))),
                     text);
    return QString();
}

}  // namespace NumberChecks
