// SPDX-License-Identifier: BSD-3-Clause
#include "CalcText.h"

#include "CalcCaseTables_p.h"
#include "CalcNumbers_p.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace {

// Turns numbers into text and back, and trims, splits, searches and changes the case of UTF-8
// text. General number output tries a short whole number first, then digits from a single scaling
// by a power of ten, and leaves to std::to_chars what these can't decide; RoundGeneral follows the
// same path but returns a number. Case changes and some trimming pass through UTF-16: Utf8ToWide
// decodes, each unit is handled by itself, and WideToUtf8 encodes the result. Both conversions
// throw CUtf8ConversionException on malformed input.
constexpr char kTooLong[] = "Input string too long: size_t-length doesn't fit into int.";

// Writes x with to_chars, which never looks at the locale; on the stack for the usual precisions.
std::string ToChars(double x, std::chars_format format, int precision)
{
    // Fixed notation of 1e308 needs 309 digits before the point, plus sign, point and decimals.
    constexpr int kStackPrecision = 64;
    // At precision 64 the longest fixed text takes 1 + 309 + 1 + 64 = 375 characters and the
    // buffer has 404, so the result needs no error check. The heap path below keeps the same
    // margin of 340.
    if (precision <= kStackPrecision) {
        char buffer[kStackPrecision + 340];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
        return std::string(buffer, result.ptr);
    }
    std::string out(std::size_t(precision) + 340, '\0');
    auto result = std::to_chars(out.data(), out.data() + out.size(), x, format, precision);
    out.resize(std::size_t(result.ptr - out.data()));
    return out;
}

// a (finite, > 0) as digits x 10^(exp10 - precision + 1) with exactly `precision` digits, rounded as
// printf rounds. One multiplication by an exact power of ten errs by less than 1e-7 on a value
// below 1e9, so only a fraction within 1e-6 of one half is left undecided (false: take the slow path).
bool SignificantDigits(double a, int precision, uint64_t *digits, int *exp10)
{
    // The negated test also turns away NaN. Within these bounds k stays between -14 and 22, and
    // 10^22 is the largest power of ten that a double holds exactly, which the error bound above
    // relies on.
    if (precision < 1 || precision > 9 || !(a >= 1e-13 && a < 1e15))
        return false;
    // floor(log10(a)), or one less: 1233 / 4096 is just above log10(2). a is a normal number here,
    // so its binary exponent is the biased field of its bits.
    uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    // For 250 the binary exponent is 7 and 7 * 1233 >> 12 gives 2, the right decimal exponent. For
    // 1000 it is 9, which also gives 2, and the loop below raises it to 3.
    int e = ((int(bits >> 52) - 1023) * 1233) >> 12;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = precision - 1 - e;
        const double scaled = k >= 0 ? a * kPow10[k] : a / kPow10[-k];
        if (scaled >= kPow10[precision]) {
            ++e;
            continue;
        }
        if (scaled < kPow10[precision - 1]) {
            --e;
            continue;
        }
        const double whole = double(uint64_t(scaled)); // floor: scaled is positive and below 1e9
        const double fraction = scaled - whole;
        // 2.5 at precision 1 ends here: its fraction is exactly one half, and to_chars must choose
        // the neighbour as printf does.
        if (std::fabs(fraction - 0.5) < 1e-6)
            return false;
        uint64_t d = uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
        // Rounding up can add a digit. 9.999999996 at precision 8 scales to 99999999.96 and rounds
        // to 100000000, which becomes 10000000 with the exponent one higher, so the text is "10".
        if (d == kPow10Int[precision]) {
            d = kPow10Int[precision - 1];
            ++e;
        }
        *digits = d;
        *exp10 = e;
        return true;
    }
    return false;
}

// "%.<precision>g" from the significant digits: fixed notation for exponents -4 to precision - 1,
// otherwise d.ddde+XX; trailing zeros go in both. Returns the end of what was written.
char *GeneralFromDigits(char *out, bool negative, uint64_t digits, int exp10, int precision)
{
    // Precision is at most 9 here, because SignificantDigits refuses more, so the array has room
    // to spare.
    char d[16];
    for (int i = precision - 1; i >= 0; --i) {
        d[i] = char('0' + digits % 10);
        digits /= 10;
    }
    int last = precision - 1; // last digit kept after removing trailing zeros
    // Stopping at index 0 keeps at least one digit.
    while (last > 0 && d[last] == '0')
        --last;
    char *p = out;
    if (negative)
        *p++ = '-';
    if (exp10 >= -4 && exp10 < precision) {
        if (exp10 >= 0) {
            // All digits before the point are copied, even zeros beyond last, because they hold
            // the place value. Digits 12345000 with exp10 2 give "123" and then ".45".
            p = std::copy(d, d + exp10 + 1, p);
            if (last > exp10) {
                *p++ = '.';
                p = std::copy(d + exp10 + 1, d + last + 1, p);
            }
        } else {
            *p++ = '0';
            *p++ = '.';
            // 0.00125 has exp10 -3, so two zeros are put between the point and "125".
            p = std::fill_n(p, -exp10 - 1, '0');
            p = std::copy(d, d + last + 1, p);
        }
        return p;
    }
    *p++ = d[0];
    // A single remaining digit gets no point: digits 15000000 with exp10 9 give "1.5e+09", but
    // 20000000 gives "2e+09".
    if (last > 0) {
        *p++ = '.';
        p = std::copy(d + 1, d + last + 1, p);
    }
    *p++ = 'e';
    *p++ = exp10 < 0 ? '-' : '+';
    const int magnitude = exp10 < 0 ? -exp10 : exp10;
    // As with printf, the exponent has at least two digits, and a third only when it is needed.
    if (magnitude >= 100)
        *p++ = char('0' + magnitude / 100);
    *p++ = char('0' + magnitude / 10 % 10);
    *p++ = char('0' + magnitude % 10);
    return p;
}

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Decodes one well-formed UTF-8 sequence at text[i]; returns its length, or 0 with *error set.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t *value, uint32_t *error)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        *value = b0;
        return 1;
    }
    std::size_t length;
    char32_t cp;
    // Lead bytes 0xC0 and 0xC1 could only encode values below 0x80, so the two-byte form starts at
    // 0xC2 and needs no overlong check later.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else if (b0 == 0xC0 || b0 == 0xC1) {
        // Only ever the start of an overlong two-byte form.
        *error = (i + 1 < text.size() && IsContinuation(static_cast<unsigned char>(text[i + 1])))
            ? TEXT_ERR_OVERLONG
            : TEXT_ERR_INVALID_BYTE;
        return 0;
    } else {
        *error = TEXT_ERR_INVALID_BYTE;
        return 0;
    }
    // Each continuation byte adds six bits. The degree sign, C2 B0, starts as 0x02 and becomes
    // (0x02 << 6) | 0x30 = 0xB0. A text that ends too early and a wrong byte inside the sequence
    // give the same error.
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i + k]))) {
            *error = TEXT_ERR_TRUNCATED;
            return 0;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // This has to wait until all bits are joined, because lead bytes such as 0xE0 and 0xF0 begin
    // both valid and overlong forms.
    if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000)) {
        *error = TEXT_ERR_OVERLONG;
        return 0;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
        *error = TEXT_ERR_SURROGATE;
        return 0;
    }
    if (cp > 0x10FFFF) {
        *error = TEXT_ERR_OUT_OF_RANGE;
        return 0;
    }
    *value = cp;
    return length;
}

// Replaces one unit by exactly one unit, so a case change that would need two letters can't be
// expressed here. Units outside the runs come back unchanged.
char16_t MapUnit(char16_t unit, const CaseRun *runs, int count)
{
    // The runs are sorted and disjoint: find the last one starting at or before unit.
    const CaseRun *end = runs + count;
    const CaseRun *it = std::upper_bound(runs, end, unit, [](char16_t u, const CaseRun &r) {
        return u < r.first;
    });
    if (it == runs)
        return unit;
    --it;
    // A run with stride 2 changes only every second unit counted from first; the units between
    // them stay as they are.
    if (unit > it->last || (unit - it->first) % it->stride != 0)
        return unit;
    return char16_t(int(unit) + it->delta);
}

template <typename Convert>
void ConvertCase(std::string &text, Convert convert)
{
    // ASCII text, by far the common case, needs no round trip through UTF-16.
    if (std::all_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        })) {
        for (char &c : text) {
            c = char(convert(char16_t(static_cast<unsigned char>(c))));
        }
        return;
    }
    // text is assigned only after both conversions have succeeded, so an exception leaves it
    // unchanged.
    std::u16string wide = Utf8ToWide(text);
    for (char16_t &unit : wide)
        unit = convert(unit);
    text = WideToUtf8(wide);
}

} // namespace

// The direction is 0 when Utf8ToWide throws and 1 when WideToUtf8 throws. The message is built
// here so that what() only has to hand out a pointer and can be noexcept.
CUtf8ConversionException::CUtf8ConversionException(uint32_t errorCode, uint32_t direction)
    : m_errorCode(errorCode)
    , m_direction(direction)
    , m_message(SystemErrorText(errorCode))
{
}

const char *CUtf8ConversionException::what() const noexcept
{
    return m_message.c_str();
}

// A negative decimals means six places. With -1 the trailing zeros are also dropped, so 2.5 gives
// "2.5"; other negative values keep "2.500000" unless trimZeros is set.
std::string FormatNumber(double x, int decimals, bool trimZeros)
{
    std::string text = ToChars(x, std::chars_format::fixed, decimals < 0 ? 6 : decimals);
    if (trimZeros || decimals == -1)
        return TrimZeros(text);
    return text;
}

namespace {

// A whole number with fewer than `precision` (at most 9) digits is printed by "%g" as itself.
bool IsShortWhole(double x, int precision)
{
    // The size test must come before the cast: NaN, infinity and huge values fail it, and
    // converting them to int64_t would be undefined.
    return precision >= 1 && precision <= 9 && std::fabs(x) < kPow10[precision] && double(int64_t(x)) == x;
}

} // namespace

// Writes the "%g" text without a terminating null and returns its length. out must have room for
// kGeneralTextSize characters.
std::size_t WriteGeneral(char *out, double x, int precision)
{
    if (IsShortWhole(x, precision)) {
        // Negative zero needs its own branch, since the int64_t conversion below would lose the
        // sign that "%g" prints.
        if (x == 0) {
            char *p = out;
            if (std::signbit(x))
                *p++ = '-';
            *p++ = '0';
            return std::size_t(p - out);
        }
        return std::size_t(std::to_chars(out, out + kGeneralTextSize, int64_t(x)).ptr - out);
    }
    uint64_t digits;
    int exp10;
    if (SignificantDigits(std::fabs(x), precision, &digits, &exp10))
        return std::size_t(GeneralFromDigits(out, std::signbit(x), digits, exp10, precision) - out);
    return std::size_t(std::to_chars(out, out + kGeneralTextSize, x, std::chars_format::general, precision).ptr - out);
}

std::string FormatGeneral(double x, int precision)
{
    // Precisions outside this range go to ToChars, which sizes its buffer by the precision.
    if (precision >= 0 && precision <= 40) {
        char buffer[kGeneralTextSize];
        return std::string(buffer, WriteGeneral(buffer, x, precision));
    }
    return ToChars(x, std::chars_format::general, precision);
}

// Gives the number that reading back the FormatGeneral text would give, but writes that text only
// when the quick paths fail. For 0.123456789 at precision 8 the digits are 12345679 and exp10 is
// -1, so the result is 12345679 x 10^-8.
double RoundGeneral(double x, int precision)
{
    uint64_t digits;
    int exp10;
    if (x == 0 || IsShortWhole(x, precision))
        return x;
    if (SignificantDigits(std::fabs(x), precision, &digits, &exp10)) {
        // Both factors are exact, so the one rounding is the correctly rounded reading of the text.
        const double v = ExactDecimal(digits, exp10 - (precision - 1));
        return std::signbit(x) ? -v : v;
    }
    return TextToDouble(FormatGeneral(x, precision));
}

// "2.500" becomes "2.5" and "3.00" becomes "3", while "100" stays whole because it has no point or
// comma. FormatNumber passes fixed notation, so the zeros removed there are decimals and not part
// of an exponent.
std::string TrimZeros(std::string_view text)
{
    if (text.find_first_of(".,") == std::string_view::npos)
        return std::string(text);
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '0')
        --end;
    if (end > 0 && (text[end - 1] == '.' || text[end - 1] == ','))
        --end;
    return std::string(text.substr(0, end));
}

std::string IntToText(int64_t n)
{
    // The longest int64_t takes a sign and 19 digits, so 24 characters are enough.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

double TextToDouble(std::string_view text, bool *ok)
{
    return ReadNumber(text, ok, false);
}

// Text after the number still gives its value but leaves ok false. Without a number, with one that
// overflows int32_t, or when from_chars stops before the end of the span, the result is 0 and ok
// is false.
int32_t TextToInt(std::string_view text, bool *ok)
{
    if (ok)
        *ok = false;
    const NumberSpan span = ScanNumber(text, false);
    if (span.end == 0)
        return 0;
    // Parse with the sign so that INT32_MIN reads; a "+" is not accepted by from_chars.
    int32_t value = 0;
    // Starting at the minus sign matters because 2147483648 alone would overflow, although
    // -2147483648 fits.
    const char *first = text.data() + (span.negative ? span.signPos : span.begin);
    auto result = std::from_chars(first, text.data() + span.end, value);
    if (result.ec != std::errc() || result.ptr != text.data() + span.end)
        return 0;
    if (ok)
        *ok = span.end == text.size();
    return value;
}

std::string &TrimRight(std::string &text)
{
    if (text.empty() || !IsAsciiSpace(text.back()))
        return text;
    // Decoding lets the loop also remove wide spaces, such as U+00A0, that stand before the final
    // ASCII space. Text that is malformed or has other control characters takes the byte loop
    // below, so the conversion can't throw here.
    if (IsUtf8NonAscii(text)) {
        std::u16string wide = Utf8ToWide(text);
        std::size_t end = wide.size();
        while (end > 0 && IsWideSpace(wide[end - 1]))
            --end;
        wide.resize(end);
        text = WideToUtf8(wide);
        return text;
    }
    std::size_t end = text.size();
    while (end > 0 && IsAsciiSpace(text[end - 1]))
        --end;
    text.resize(end);
    return text;
}

// The two ends differ: the right side can also lose wide spaces through TrimRight, while the left
// side loses only those that IsAsciiSpace accepts.
std::string &Trim(std::string &text)
{
    TrimRight(text);
    std::size_t begin = 0;
    while (begin < text.size() && IsAsciiSpace(text[begin]))
        ++begin;
    text.erase(0, begin);
    return text;
}

std::string Trim(std::string_view text)
{
    std::string copy(text);
    Trim(copy);
    return copy;
}

// Returns one piece more than there are separators. "a,,b" gives "a", an empty piece and "b", and
// an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// Returns a byte offset, or -1 if part doesn't occur. An empty part is found at 0, except in an
// empty text, which gives -1.
std::ptrdiff_t FindNoCase(std::string_view text, std::string_view part)
{
    if (text.empty())
        return -1;
    if (part.size() > text.size())
        return -1;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < part.size() && AsciiToUpper(text[i + k]) == AsciiToUpper(part[k]))
            ++k;
        if (k == part.size())
            return std::ptrdiff_t(i);
    }
    return -1;
}

// Shortens each run of blanks to one, so "a   b" becomes "a b"; tabs and line ends are kept. It
// can work in place because out never gets ahead of the character being read.
void CalcSqueezeSpaces(std::string &text)
{
    std::size_t out = 0;
    bool afterSpace = false;
    for (const char c : text) {
        if (c == ' ' && afterSpace)
            continue;
        afterSpace = c == ' ';
        text[out++] = c;
    }
    text.resize(out);
}

char16_t CalcUpperUnit(char16_t unit)
{
    if (unit < 0x80)
        return char16_t(AsciiToUpper(char(unit)));
    return MapUnit(unit, kUpperRuns, kUpperRunsSize);
}

char16_t CalcLowerUnit(char16_t unit)
{
    if (unit < 0x80)
        return char16_t(AsciiToLower(char(unit)));
    return MapUnit(unit, kLowerRuns, kLowerRunsSize);
}

void CalcToUpper(std::string &text)
{
    ConvertCase(text, CalcUpperUnit);
}

void CalcToLower(std::string &text)
{
    ConvertCase(text, CalcLowerUnit);
}

bool IsWideSpace(char16_t unit)
{
    // Unicode's White_Space property.
    switch (unit) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        // The remaining spaces, U+2000 to U+200A, lie side by side, so a range test covers them.
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

// True only for well-formed UTF-8 with at least one multi-byte character and no control characters
// except tab, line feed and carriage return. Empty and pure ASCII texts give false.
bool IsUtf8NonAscii(std::string_view text)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F)
            return false;
        char32_t value;
        uint32_t error = TEXT_ERR_NONE;
        const std::size_t length = DecodeUtf8(text, i, &value, &error);
        if (length == 0)
            return false;
        multiByte = multiByte || length > 1;
        i += length;
    }
    return multiByte;
}

std::u16string Utf8ToWide(std::string_view text)
{
    if (text.empty())
        return {};
    if (text.size() > std::size_t(INT_MAX))
        throw std::overflow_error(kTooLong);
    std::u16string wide;
    // A UTF-16 unit never comes from less than one byte, so the byte count is enough and the
    // string doesn't grow while it is filled.
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            wide.push_back(char16_t(b));
            ++i;
            continue;
        }
        char32_t cp;
        uint32_t error = TEXT_ERR_NONE;
        const std::size_t length = DecodeUtf8(text, i, &cp, &error);
        if (length == 0)
            throw CUtf8ConversionException(error, 0);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600; its upper ten bits give 0xD83D and its lower ten bits 0xDE00.
            cp -= 0x10000;
            wide.push_back(char16_t(0xD800 + (cp >> 10)));
            wide.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            wide.push_back(char16_t(cp));
        }
        i += length;
    }
    return wide;
}

std::string WideToUtf8(std::u16string_view text)
{
    if (text.empty())
        return {};
    if (text.size() > std::size_t(INT_MAX))
        throw std::overflow_error(kTooLong);
    std::string out;
    // This is only a starting size: a single unit can take up to three bytes, so the string may
    // still grow.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed directly by a low one; at the end of the text the
            // size test stops the read beyond it.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                throw CUtf8ConversionException(TEXT_ERR_UNPAIRED_SURROGATE, 1);
            // Reverses the split in Utf8ToWide: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i then skips the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            throw CUtf8ConversionException(TEXT_ERR_UNPAIRED_SURROGATE, 1);
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // The lead byte takes the top four bits and the next two take six each, so U+20AC
            // becomes E2 82 AC.
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Supplies the message of CUtf8ConversionException. An unlisted code still gives a text with its
// number.
std::string SystemErrorText(uint32_t errorCode)
{
    switch (errorCode) {
    case TEXT_ERR_NONE:
        return "No error.";
    case TEXT_ERR_INVALID_BYTE:
        return "The text holds a byte that starts no UTF-8 character.";
    case TEXT_ERR_TRUNCATED:
        return "The text holds an incomplete UTF-8 character.";
    case TEXT_ERR_OVERLONG:
        return "The text holds a UTF-8 character written with more bytes than it needs.";
    case TEXT_ERR_SURROGATE:
        return "The text holds a UTF-16 surrogate written as UTF-8.";
    case TEXT_ERR_OUT_OF_RANGE:
        return "The text holds a UTF-8 character above U+10FFFF.";
    case TEXT_ERR_UNPAIRED_SURROGATE:
        return "The text holds an unpaired UTF-16 surrogate.";
    default:
        return "Unknown error " + std::to_string(errorCode) + ".";
    }
}
