// SPDX-License-Identifier: BSD-3-Clause
// Number forms and text utilities shared by the calculator, the unit code and the entry widgets.
//
// Every text is a byte string holding UTF-8. Numbers are written and read with "." as the decimal
// separator whatever the process locale: Qt applications set the C library's locale from the
// environment, so nothing here goes through printf, strtod or <cctype>.
#pragma once

#include "CalcAscii.h"
#include "TrelvoWidget_Export.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

/// Error codes of the UTF-8 <-> UTF-16 conversions, carried by CUtf8ConversionException::m_errorCode
/// and turned into text by SystemErrorText().
enum TextConversionError : uint32_t {
    TEXT_ERR_NONE = 0,
    TEXT_ERR_INVALID_BYTE = 1, ///< a byte that starts no UTF-8 sequence (0x80-0xC1, 0xF5-0xFF)
    TEXT_ERR_TRUNCATED = 2, ///< a multi-byte sequence cut short by the end or by a non-continuation byte
    TEXT_ERR_OVERLONG = 3, ///< a value written with more bytes than it needs ("\xC0\xAF" for "/")
    TEXT_ERR_SURROGATE = 4, ///< a UTF-16 surrogate (U+D800-U+DFFF) written as UTF-8
    TEXT_ERR_OUT_OF_RANGE = 5, ///< a value above U+10FFFF
    TEXT_ERR_UNPAIRED_SURROGATE = 6, ///< UTF-16 input with a lone high or low surrogate
};

/// Thrown by Utf8ToWide() (m_direction 0) and WideToUtf8() (m_direction 1) on text that is not
/// well-formed. what() is SystemErrorText(m_errorCode).
class TRELVO_EXPORT CUtf8ConversionException : public std::exception
{
public:
    CUtf8ConversionException(uint32_t errorCode, uint32_t direction);
    const char *what() const noexcept override;

    uint32_t m_errorCode = 0;
    uint32_t m_direction = 0; ///< 0: from UTF-8 failed; 1: to UTF-8 failed
private:
    std::string m_message;
};

/// x in fixed notation with exactly `decimals` digits after the point (never an exponent);
/// a negative `decimals` prints six decimals like "%f". Zeros are trimmed (TrimZeros) when
/// trimZeros is set or decimals is -1. FormatNumber(2.5, 3, false) == "2.500".
TRELVO_EXPORT std::string FormatNumber(double x, int decimals, bool trimZeros);

/// x printed like printf's "%.<precision>g" in the C locale ("%.8g" for the calculator's entry).
TRELVO_EXPORT std::string FormatGeneral(double x, int precision);

/// FormatGeneral into a caller's buffer of kGeneralTextSize bytes, for precisions up to 40;
/// returns the length written (no terminating NUL).
constexpr std::size_t kGeneralTextSize = 64;
TRELVO_EXPORT std::size_t WriteGeneral(char *out, double x, int precision);

/// The value that FormatGeneral(x, precision) reads back as (TextToDouble), computed without the
/// text where that is exact: x rounded to `precision` significant decimal digits.
TRELVO_EXPORT double RoundGeneral(double x, int precision);

/// Removes trailing "0"s and then one trailing "." or ",", only when the text holds "." or ",".
/// "12.000" -> "12", "1,250" -> "1,25", "1200" stays.
TRELVO_EXPORT std::string TrimZeros(std::string_view text);

/// Decimal digits of n, with "-" in front of negatives (any 32- or 64-bit integer).
TRELVO_EXPORT std::string IntToText(int64_t n);

/// The longest leading number of text, as strtod reads it in the C locale but decimal only:
/// leading white space, an optional sign, digits with an optional ".", an optional exponent.
/// Hexadecimal, "inf" and "nan" forms are not numbers here. No number, an empty text or a value
/// beyond the double range give 0 with *ok false; otherwise *ok is true only when the whole text
/// was read ("12mm" gives 12 with *ok false). Never throws.
TRELVO_EXPORT double TextToDouble(std::string_view text, bool *ok = nullptr);

/// The same rules for a base-10 32-bit integer (strtol's form): "2.5" gives 2 with *ok false,
/// "99999999999" gives 0 with *ok false.
TRELVO_EXPORT int32_t TextToInt(std::string_view text, bool *ok = nullptr);

/// Removes trailing white space in place; when the text holds multi-byte UTF-8, trailing Unicode
/// white space (such as U+3000) goes too, once the last byte is ASCII white space. Returns text.
TRELVO_EXPORT std::string &TrimRight(std::string &text);

/// TrimRight, then leading ASCII white space. Returns text.
TRELVO_EXPORT std::string &Trim(std::string &text);
/// Trim of a copy of text.
[[nodiscard]] TRELVO_EXPORT std::string Trim(std::string_view text);

/// The pieces between separators, empty pieces included; never empty ("" gives one empty piece).
TRELVO_EXPORT std::vector<std::string> Split(std::string_view text, char separator);

/// First position of part in text, ignoring ASCII case; -1 when none. An empty part is found at 0
/// in a non-empty text and not found in an empty one.
TRELVO_EXPORT std::ptrdiff_t FindNoCase(std::string_view text, std::string_view part);

/// Every run of two or more spaces becomes one space, in place.
TRELVO_EXPORT void CalcSqueezeSpaces(std::string &text);

/// Upper-/lower-cases the text in place through UTF-16 with a simple (one unit to one unit) Unicode
/// case mapping that does not depend on the process locale. Throws CUtf8ConversionException on
/// text that is not well-formed UTF-8.
TRELVO_EXPORT void CalcToUpper(std::string &text);
TRELVO_EXPORT void CalcToLower(std::string &text);

/// The simple case mappings used by CalcToUpper/CalcToLower, for one UTF-16 unit (surrogates and
/// units without a mapping come back unchanged).
TRELVO_EXPORT char16_t CalcUpperUnit(char16_t unit);
TRELVO_EXPORT char16_t CalcLowerUnit(char16_t unit);

/// Unicode white space for one UTF-16 unit (TrimRight's wide branch).
TRELVO_EXPORT bool IsWideSpace(char16_t unit);

/// False if the text holds a control byte other than tab, line feed and carriage return, the byte
/// 127, or a byte sequence that is not well-formed UTF-8; otherwise true exactly when at least one
/// multi-byte character is present.
TRELVO_EXPORT bool IsUtf8NonAscii(std::string_view text);

/// Strict UTF-8 -> UTF-16. Rejects overlong forms, surrogates, values above U+10FFFF, stray
/// continuation bytes and truncated sequences with CUtf8ConversionException (direction 0); a text
/// longer than INT_MAX bytes throws std::overflow_error.
TRELVO_EXPORT std::u16string Utf8ToWide(std::string_view text);

/// Strict UTF-16 -> UTF-8. Rejects unpaired surrogates with CUtf8ConversionException (direction 1);
/// a text longer than INT_MAX units throws std::overflow_error.
TRELVO_EXPORT std::string WideToUtf8(std::u16string_view text);

/// The message text of a TextConversionError code; "Unknown error <code>" for any other code.
TRELVO_EXPORT std::string SystemErrorText(uint32_t errorCode);
