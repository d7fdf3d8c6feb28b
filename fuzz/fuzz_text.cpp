// SPDX-License-Identifier: BSD-3-Clause
// The strict UTF-8 <-> UTF-16 conversion and number reading from arbitrary bytes: conversions
// round-trip or throw only CUtf8ConversionException, and a number read as a whole agrees with the
// C library's reading in the C locale.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CalcText.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckUtf8(const std::string &text)
{
    std::u16string wide;
    bool valid = true;
    try {
        wide = Utf8ToWide(text);
    } catch (const CUtf8ConversionException &e) {
        Check(e.m_direction == 0 && e.m_errorCode >= TEXT_ERR_INVALID_BYTE && e.m_errorCode <= TEXT_ERR_OUT_OF_RANGE);
        valid = false;
    }
    bool control = false;
    bool high = false;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        control = control || (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
        high = high || b >= 0x80;
    }
    Check(IsUtf8NonAscii(text) == (valid && !control && high));
    if (valid) {
        Check(WideToUtf8(wide) == text);
        Check(wide.size() <= text.size());
    }

    // The wide branch of Trim runs only on text IsUtf8NonAscii accepted, so it never throws.
    std::string trimmed = text;
    Trim(trimmed);
    Check(trimmed.empty() || !IsAsciiSpace(trimmed.front()));
    std::string squeezed = text;
    CalcSqueezeSpaces(squeezed);
    Check(squeezed.find("  ") == std::string::npos);
    Check(FindNoCase(text, text) == (text.empty() ? -1 : 0));
}

void CheckUtf16(const uint8_t *data, size_t size)
{
    std::u16string wide(size / 2, u'\0');
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    std::string utf8;
    try {
        utf8 = WideToUtf8(wide);
    } catch (const CUtf8ConversionException &e) {
        Check(e.m_direction == 1 && e.m_errorCode == TEXT_ERR_UNPAIRED_SURROGATE);
        return;
    }
    Check(Utf8ToWide(utf8) == wide);
}

void CheckNumbers(const std::string &text)
{
    bool ok = false;
    const double d = TextToDouble(text, &ok);
    Check(std::isfinite(d));
    if (ok) {
        // Read as a whole: strtod (C locale, decimal forms only here) must agree exactly.
        errno = 0;
        char *end = nullptr;
        const double reference = std::strtod(text.c_str(), &end);
        // glibc reports values below DBL_MIN before rounding as ERANGE; they are in range here.
        Check((errno == 0 || std::fabs(reference) <= DBL_MIN) && end == text.c_str() + text.size() && reference == d);
    }
    const int32_t n = TextToInt(text, &ok);
    if (ok) {
        errno = 0;
        char *end = nullptr;
        const long reference = std::strtol(text.c_str(), &end, 10);
        Check(errno == 0 && end == text.c_str() + text.size() && reference == n);
    }

    // A value written with 17 digits reads back exactly.
    if (text.size() >= sizeof(double)) {
        double v;
        std::memcpy(&v, text.data(), sizeof v);
        if (std::isfinite(v)) {
            const std::string written = FormatGeneral(v, 17);
            bool back = false;
            const double read = TextToDouble(written, &back);
            Check(back && read == v);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CheckUtf8(text);
    CheckUtf16(data, size);
    CheckNumbers(text);
    return 0;
}
