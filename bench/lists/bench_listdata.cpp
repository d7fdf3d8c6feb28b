// Sorting one column of 100,000 list cells held in QVariant, ordered by the registered less-than
// (QVariant::compare, the comparison Qt 6 gives a meta-type in a variant), beside sorting the same texts as
// QString the way a plain Qt list would:
//
//   listdata/text/*    text cells of type 0, no host comparison   beside QString::compare, Qt::CaseInsensitive
//   listdata/number/*  number texts of type 19                    beside QCollator with numeric mode on
//
// Every iteration sorts a fresh copy of the unsorted column; copying it is not timed. The goals: text at
// most 1.5 times the QString time, numbers at most the QCollator time.
#include "CalcText.h"
#include "TrvListData.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCells = 100000;

// Names as a CAM list holds them: letters of both cases, digits, blanks, underscores, 3 to 18 bytes.
std::vector<std::string> NameTexts()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> length(3, 18);
    std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
    std::vector<std::string> texts(kCells);
    for (std::string &text : texts) {
        text.resize(size_t(length(random)));
        for (char &c : text)
            c = alphabet[pick(random)];
    }
    return texts;
}

// Integers and decimals from -100000 to 100000, written with "." as the list shows them.
std::vector<std::string> NumberTexts()
{
    std::mt19937 random(54321);
    std::uniform_real_distribution<double> value(-100000, 100000);
    std::uniform_int_distribution<int> decimals(0, 3);
    std::vector<std::string> texts(kCells);
    for (std::string &text : texts)
        text = FormatNumber(value(random), decimals(random), false);
    return texts;
}

std::vector<QVariant> Cells(const std::vector<std::string> &texts, int32_t type)
{
    std::vector<QVariant> cells;
    cells.reserve(texts.size());
    for (const std::string &text : texts) {
        CTrvListDataField f;
        f.m_type = type;
        f.m_kind = LS_KIND_TEXT;
        f.m_value = text;
        cells.push_back(QVariant::fromValue(f));
    }
    return cells;
}

std::vector<QString> Strings(const std::vector<std::string> &texts)
{
    std::vector<QString> strings;
    strings.reserve(texts.size());
    for (const std::string &text : texts)
        strings.push_back(QString::fromStdString(text));
    return strings;
}

bool CellLess(const QVariant &a, const QVariant &b)
{
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

template <typename T, typename Less>
void SortCopies(benchmark::State &state, const std::vector<T> &unsorted, Less less)
{
    std::vector<T> column;
    for (auto _ : state) {
        state.PauseTiming();
        column = unsorted;
        state.ResumeTiming();
        std::sort(column.begin(), column.end(), less);
        benchmark::DoNotOptimize(column.data());
    }
    if (!std::is_sorted(column.begin(), column.end(), less))
        state.SkipWithError("not sorted");
    state.SetItemsProcessed(state.iterations() * int64_t(unsorted.size()));
}

void TextCells(benchmark::State &state)
{
    SortCopies(state, Cells(NameTexts(), 0), CellLess);
}

void TextQStringCaseInsensitive(benchmark::State &state)
{
    SortCopies(state, Strings(NameTexts()), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

void NumberCells(benchmark::State &state)
{
    SortCopies(state, Cells(NumberTexts(), 19), CellLess);
}

void NumberQCollator(benchmark::State &state)
{
    // A real locale: the C locale's collator compares code points and ignores numeric mode.
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setNumericMode(true);
    if (collator.compare(QStringLiteral("9"), QStringLiteral("10")) >= 0) {
        state.SkipWithError("QCollator has no numeric mode here");
        return;
    }
    SortCopies(state, Strings(NumberTexts()), [&](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
}

} // namespace

BENCHMARK(TextCells)->Name("listdata/text/cells_in_qvariant")->Unit(benchmark::kMillisecond);
BENCHMARK(TextQStringCaseInsensitive)->Name("listdata/text/qstring_case_insensitive")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberCells)->Name("listdata/number/cells_in_qvariant")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberQCollator)->Name("listdata/number/qcollator_numeric")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
