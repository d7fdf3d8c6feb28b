// SPDX-License-Identifier: BSD-3-Clause
// Runs every benchmark, then prints for each text of the calculator comparison (benchmarks named
// calc/<engine>/<id>) our time, the peers' and the ratio of the fastest peer to ours, and the median
// of that ratio over the texts that have peers (the goal is at least 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the nanoseconds per iteration of every run while the console shows them as usual.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (name.rfind("calc/ours/", 0) == 0) {
                const std::string id = name.substr(10);
                if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end())
                    m_ids.push_back(id);
            }
            m_times[name].push_back(run.GetAdjustedRealTime() * Scale(run.time_unit));
        }
        ConsoleReporter::ReportRuns(reports);
    }

    // The fastest of the repetitions (--benchmark_repetitions), the one least disturbed by the rest
    // of the machine; -1 when the benchmark did not run (filtered out).
    double Nanoseconds(const std::string &name) const
    {
        const auto it = m_times.find(name);
        if (it == m_times.end() || it->second.empty())
            return -1;
        return *std::min_element(it->second.begin(), it->second.end());
    }

    // The texts in the order they ran.
    const std::vector<std::string> &Ids() const { return m_ids; }

private:
    static double Scale(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }

    std::map<std::string, std::vector<double>> m_times;
    std::vector<std::string> m_ids;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<double> ratios;
    std::printf("\n%-18s %12s %12s %12s %8s\n", "text", "ours ns", "fparser ns", "muparser ns", "ratio");
    for (const std::string &id : reporter.Ids()) {
        const double ours = reporter.Nanoseconds("calc/ours/" + id);
        const double fparser = reporter.Nanoseconds("calc/fparser/" + id);
        const double muparser = reporter.Nanoseconds("calc/muparser/" + id);
        double fastest = -1;
        for (double peer : {fparser, muparser}) {
            if (peer > 0 && (fastest < 0 || peer < fastest))
                fastest = peer;
        }
        if (fastest < 0) {
            std::printf("%-18s %12.1f %12s %12s %8s\n", id.c_str(), ours, "-", "-", "-");
            continue;
        }
        const double ratio = fastest / ours;
        ratios.push_back(ratio);
        std::printf("%-18s %12.1f %12.1f %12.1f %8.2f\n", id.c_str(), ours, fparser, muparser, ratio);
    }
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    std::printf("median ratio fastest peer / ours over %zu texts: %.2f (goal >= 2)\n", n, median);
    return 0;
}
