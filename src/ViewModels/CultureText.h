#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>

#include <cstdint>
#include <optional>

namespace Bramblecast::ViewModels {

// What a culture contributes to a displayed figure: separators and signs.
// Digits are always 0-9, whatever the culture would write natively.
struct CultureSymbols
{
    QString DecimalPoint;
    QString GroupSeparator;
    QString NegativeSign;
    QString PositiveSign;
    QString TimeSeparator;

    static CultureSymbols From(const QLocale &locale);
    // The current culture, QLocale(); cached until the default locale changes.
    static const CultureSymbols &Current();
};

// The separator between hours and minutes of a Qt time format; ":" when it has none.
QString TimeSeparatorOf(const QString &timeFormat);

// "N0": groups of three digits.
QString FormatGrouped(std::int64_t value, const CultureSymbols &culture);
// A plain integer: digits only.
QString FormatInteger(std::int64_t value, const CultureSymbols &culture);
// "0.00", "0.0", "0.0000": the value taken to 15 significant digits, then rounded half
// away from zero to `decimals`; no grouping; a value below zero keeps its sign even
// where its digits round to zero (-0.004 gives "-0.00"); -0.0 is not below zero.
QString FormatFixed(double value, int decimals, const CultureSymbols &culture);
// "HH:mm:ss", or "HH:mm:ss.ff" with truncated hundredths.
QString FormatTime(const QTime &time, bool hundredths, const CultureSymbols &culture);

// A real: blanks around, a leading sign, group separators in the whole part, the
// decimal separator, an exponent.
std::optional<double> ParseReal(QStringView text, const CultureSymbols &culture);
// A 32-bit integer: blanks around, an optional leading sign as the culture writes
// it, digits 0-9; nothing else.
std::optional<int> ParseInt32(QStringView text, const CultureSymbols &culture);

} // namespace Bramblecast::ViewModels
