/*
 * Formats and parses numbers and times using a culture's separators and signs, but always with
 * ASCII digits. CultureSymbols::Current caches the default locale's symbols per thread and
 * rebuilds them when that locale changes. Formatters build decimal digit strings with
 * std::to_string or std::to_chars and then insert the symbols. ParseReal turns culture text into a
 * plain ASCII number for std::from_chars, while ParseInt32 adds up the digits itself.
 */
#include "ViewModels/CultureText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Bramblecast::ViewModels {

namespace {

bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    // Space plus the ASCII controls from tab to carriage return (9 to 13); no other Unicode space
    // counts as blank.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Consumes `token` at the front of `text`; an empty token never matches.
bool Consume(QStringView &text, const QString &token)
{
    if (token.isEmpty() || !text.startsWith(token))
        return false;
    text = text.sliced(token.size());
    return true;
}

// Consumes a sign, longest culture form first; +1, -1, or 0 when there is none.
int ConsumeSign(QStringView &text, const CultureSymbols &culture, bool asciiToo)
{
    // Trying the longer sign first stops a shorter sign that is a prefix of it from matching too
    // early; at equal length the negative sign is tried first.
    const bool negativeFirst = culture.NegativeSign.size() >= culture.PositiveSign.size();
    if (negativeFirst && Consume(text, culture.NegativeSign))
        return -1;
    if (Consume(text, culture.PositiveSign))
        return 1;
    if (!negativeFirst && Consume(text, culture.NegativeSign))
        return -1;
    // Reached only when neither culture sign matched, so ASCII signs are a fallback that ParseReal
    // allows and ParseInt32 does not.
    if (asciiToo && !text.isEmpty()) {
        if (text.front() == u'-') {
            text = text.sliced(1);
            return -1;
        }
        if (text.front() == u'+') {
            text = text.sliced(1);
            return 1;
        }
    }
    return 0;
}

std::string MagnitudeDigits(std::int64_t value)
{
    // The negation is done in unsigned arithmetic so that INT64_MIN, whose magnitude
    // 9223372036854775808 has no int64 form, still gives its digits.
    auto magnitude = value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return std::to_string(magnitude);
}

// A value that is not negative gets no sign, not even the culture's positive sign.
QString Sign(bool negative, const CultureSymbols &culture) { return negative ? culture.NegativeSign : QString(); }

void AppendTwoDigits(QString &out, int value)
{
    // Expects 0 to 99.
    out += QChar(u'0' + value / 10);
    out += QChar(u'0' + value % 10);
}

} // namespace

CultureSymbols CultureSymbols::From(const QLocale &locale)
{
    return CultureSymbols{locale.decimalPoint(), locale.groupSeparator(), locale.negativeSign(), locale.positiveSign(),
                          TimeSeparatorOf(locale.timeFormat(QLocale::ShortFormat))};
}

const CultureSymbols &CultureSymbols::Current()
{
    // The view models live on the UI thread; the cache is per thread all the same.
    thread_local QLocale cachedLocale = QLocale::c();
    // These initialisers run once per thread; later calls only compare locales.
    thread_local CultureSymbols cached = From(cachedLocale);
    const QLocale current;
    // QLocale() follows QLocale::setDefault, so the next call after a change rebuilds the symbols;
    // the returned reference stays valid, but its contents change at that point.
    if (!(current == cachedLocale)) {
        cachedLocale = current;
        cached = From(current);
    }
    return cached;
}

// Example: "HH'h'mm" sets afterHour at the first H, skips the second H, opens a quote, adds the
// quoted h to the separator, closes the quote and returns "h" at the m; "hh:mm" returns ":".
QString TimeSeparatorOf(const QString &timeFormat)
{
    // Walk outside quotes: past the first hour field, up to the minutes.
    QString separator;
    bool quoted = false;
    bool afterHour = false;
    for (qsizetype i = 0; i < timeFormat.size(); ++i) {
        const QChar c = timeFormat[i];
        // A doubled quote stands for one literal quote and is kept only after the hour field; a
        // single quote toggles quoting.
        if (c == u'\'') {
            if (i + 1 < timeFormat.size() && timeFormat[i + 1] == u'\'') {
                if (afterHour)
                    separator += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        if (!quoted && (c == u'h' || c == u'H')) {
            // Consecutive hour letters are skipped, but an hour letter after separator text means
            // that hour had no minutes, and the result falls back to ":".
            if (!separator.isEmpty())
                break;
            afterHour = true;
            continue;
        }
        if (!afterHour)
            continue;
        // An unquoted m directly after the hour letters, with nothing between them, still gives
        // ":" rather than an empty separator.
        if (!quoted && c == u'm')
            return separator.isEmpty() ? QStringLiteral(":") : separator;
        // Quoted text, including a quoted m, becomes part of the separator.
        separator += c;
    }
    return QStringLiteral(":");
}

QString FormatGrouped(std::int64_t value, const CultureSymbols &culture)
{
    const std::string digits = MagnitudeDigits(value);
    QString out = Sign(value < 0, culture);
    out.reserve(out.size() + qsizetype(digits.size()) * (1 + culture.GroupSeparator.size()));
    // A separator goes before each digit that has a multiple of three digits after it: for
    // -1234567 the digits are "1234567", and i = 1 and i = 4 give "-1,234,567".
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += culture.GroupSeparator;
        out += QChar(char16_t(digits[i]));
    }
    return out;
}

QString FormatInteger(std::int64_t value, const CultureSymbols &culture)
{
    return Sign(value < 0, culture) + QLatin1String(MagnitudeDigits(value).c_str());
}

QString FormatFixed(double value, int decimals, const CultureSymbols &culture)
{
    // NaN is not localised; infinity takes the culture's negative sign when below zero.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return Sign(value < 0, culture) + QStringLiteral("\u221E");
    // A negative number of decimals is treated as zero.
    if (decimals < 0)
        decimals = 0;

    // The digits of round(|value| * 10^decimals), from 15 significant digits.
    std::string scaled;
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        scaled.assign(1, '0');
    } else {
        char buffer[48];
        // Precision 14 gives 15 significant digits, correctly rounded. Rounding that decimal form,
        // rather than the binary value, makes 2.345 (stored just below 2.345) come out as "2.35".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
        const std::string text(buffer, result.ptr);    // d.ddddddddddddddde[+-]xx
        const auto e = text.find('e');
        std::string significand = text.substr(0, 1) + text.substr(2, e - 2);
        const int exponent = std::stoi(text.substr(e + 1));
        // Example: 2.345 with 2 decimals gives significand "234500000000000" and exponent 0, so
        // shift = -12; 12 digits are dropped, "234" is kept and the next digit '5' rounds it to
        // "235".
        const int shift = exponent - 14 + decimals;     // value * 10^decimals = significand * 10^shift
        if (shift >= 0) {
            // Large values, where every significant digit lies left of the last decimal place, are
            // padded with zeros and never rounded.
            scaled = significand + std::string(size_t(shift), '0');
        } else {
            const int dropped = -shift;
            const int kept = 15 - dropped;
            // Since shift is negative here, kept is at most 14, so significand[kept] is always a
            // valid index. If kept is below zero the value lies entirely past the rounding digit
            // and gives "0".
            if (kept < 0) {
                scaled.assign(1, '0');
            } else {
                scaled = significand.substr(0, size_t(kept));
                if (significand[size_t(kept)] >= '5') {
                    // A carry runs through trailing nines and can add a digit in front: 9.999 with
                    // 2 decimals gives "999" plus '9', which becomes "1000", that is "10.00".
                    int i = kept - 1;
                    for (; i >= 0 && scaled[size_t(i)] == '9'; --i)
                        scaled[size_t(i)] = '0';
                    if (i >= 0)
                        ++scaled[size_t(i)];
                    else
                        scaled.insert(scaled.begin(), '1');
                }
                // With kept = 0 the kept part starts empty; for example, 0.006 with 2 decimals
                // rounds up to "1" and is later padded to "0.01", while 0.004 stays empty and
                // becomes "0".
                if (scaled.empty())
                    scaled.assign(1, '0');
            }
        }
        // Leaves the digits with no leading zeros, or a single "0".
        const auto firstNonZero = scaled.find_first_not_of('0');
        if (firstNonZero == std::string::npos)
            scaled.assign(1, '0');
        else
            scaled.erase(0, firstNonZero);
    }
    // Pads with zeros so that there is at least one whole digit: "1" with 2 decimals becomes
    // "001", shown as "0.01".
    if (scaled.size() < size_t(decimals) + 1)
        scaled.insert(0, size_t(decimals) + 1 - scaled.size(), '0');

    // The sign belongs to the value, not to its rounded digits: -0.004 is "-0.00".
    QString out = Sign(value < 0, culture);
    const size_t whole = scaled.size() - size_t(decimals);
    out += QLatin1String(scaled.data(), qsizetype(whole));
    if (decimals > 0) {
        out += culture.DecimalPoint;
        out += QLatin1String(scaled.data() + whole, decimals);
    }
    return out;
}

QString FormatTime(const QTime &time, bool hundredths, const CultureSymbols &culture)
{
    QString out;
    // Three fields of two digits, plus the point and hundredths, fit within 12 characters plus the
    // two separators.
    out.reserve(12 + 2 * culture.TimeSeparator.size());
    AppendTwoDigits(out, time.hour());
    out += culture.TimeSeparator;
    AppendTwoDigits(out, time.minute());
    out += culture.TimeSeparator;
    AppendTwoDigits(out, time.second());
    if (hundredths) {
        out += u'.';
        // Truncated, not rounded: 999 ms gives "99".
        AppendTwoDigits(out, time.msec() / 10);
    }
    return out;
}

std::optional<double> ParseReal(QStringView text, const CultureSymbols &culture)
{
    text = TrimBlanks(text);
    std::string ascii;
    // Only a minus is written into the ASCII text, because std::from_chars accepts no leading '+'.
    if (ConsumeSign(text, culture, true) < 0)
        ascii += '-';

    bool anyDigit = false;
    while (!text.isEmpty()) {
        if (IsDigit(text.front())) {
            ascii += char(text.front().unicode());
            text = text.sliced(1);
            anyDigit = true;
        } else if (anyDigit && Consume(text, culture.GroupSeparator)) {
        } else {
            break;
        }
    }
    // A number may start at the decimal point: ".5" parses because its fraction digits set
    // anyDigit, while "." alone is rejected.
    if (Consume(text, culture.DecimalPoint)) {
        ascii += '.';
        while (!text.isEmpty() && IsDigit(text.front())) {
            ascii += char(text.front().unicode());
            text = text.sliced(1);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Only an ASCII e or E starts the exponent; the exponent's sign may be the culture's or ASCII.
    if (!text.isEmpty() && (text.front() == u'e' || text.front() == u'E')) {
        text = text.sliced(1);
        ascii += 'e';
        if (ConsumeSign(text, culture, true) < 0)
            ascii += '-';
        bool exponentDigit = false;
        while (!text.isEmpty() && IsDigit(text.front())) {
            ascii += char(text.front().unicode());
            text = text.sliced(1);
            exponentDigit = true;
        }
        if (!exponentDigit)
            return std::nullopt;
    }
    // Any text left over, such as a second decimal point or a unit, rejects the whole input.
    if (!text.isEmpty())
        return std::nullopt;

    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond double's range: the nearest infinity, or zero. Which one follows from
        // where the first significant digit stands.
        const bool negative = ascii.front() == '-';
        const auto e = ascii.find('e');
        const std::string mantissa = ascii.substr(negative ? 1 : 0, e == std::string::npos ? std::string::npos : e - (negative ? 1 : 0));
        const auto point = std::min(mantissa.find('.'), mantissa.size());
        const auto first = mantissa.find_first_of("123456789");
        // magnitude is the decimal position of the first significant digit: "1e400" gives 1 + 400
        // = 401, so infinity; "0.0001e-400" gives -(5 - 1) + 1 - 400 = -403, so zero.
        long long magnitude = first == std::string::npos ? 0
            : first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point) + 1;
        if (e != std::string::npos) {
            const bool exponentNegative = ascii[e + 1] == '-';
            std::string digits = ascii.substr(e + (exponentNegative ? 2 : 1));
            digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
            // An exponent longer than 15 digits is capped at 10^15, which is enough to pick the
            // side and keeps std::stoll within range.
            const long long exponent = digits.empty() ? 0 : digits.size() > 15 ? 1000000000000000LL : std::stoll(digits);
            magnitude += exponentNegative ? -exponent : exponent;
        }
        const bool tiny = magnitude <= 0;
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    // Any other error, or from_chars stopping before the end, gives no value.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt32(QStringView text, const CultureSymbols &culture)
{
    text = TrimBlanks(text);
    // Only the culture's signs are accepted here, and blanks between the sign and the digits
    // reject the input.
    const bool negative = ConsumeSign(text, culture, false) < 0;
    if (text.isEmpty())
        return std::nullopt;
    // The negative limit is one larger, so "-2147483648" parses; checking after each digit keeps
    // magnitude far below the int64 limit.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (const QChar c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    // The negated magnitude is at least -2147483648 and so converts to int exactly.
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace Bramblecast::ViewModels
