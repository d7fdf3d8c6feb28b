// SPDX-License-Identifier: BSD-3-Clause
// Simple Unicode case mappings of the BMP as sorted, non-overlapping runs: every code point
// first, first + stride, ... last maps to itself + delta.
#pragma once

struct CaseRun
{
    char16_t first;
    char16_t last;
    unsigned char stride;
    int delta;
};

extern const CaseRun kUpperRuns[];
extern const int kUpperRunsSize;
extern const CaseRun kLowerRuns[];
extern const int kLowerRunsSize;
