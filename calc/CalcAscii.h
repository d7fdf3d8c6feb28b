// SPDX-License-Identifier: BSD-3-Clause
// Byte classification shared by the number readers and the text utilities: apart from CalcText.h,
// which is built on the number readers, so that they need not include it back.
#pragma once

/// ASCII-only classification and case mapping of bytes: bytes >= 0x80 are never digits, letters or
/// spaces and map to themselves (safe on plain char, unlike <cctype>).
constexpr bool IsAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}
constexpr char AsciiToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
constexpr char AsciiToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
