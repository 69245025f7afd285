#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// The console report, keeping each benchmark's real time per iteration (in nanoseconds)
// and its counters for a summary after the table; with --benchmark_repetitions the median
// stands for the benchmark.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    struct Result {
        double ns = 0;
        std::map<std::string, double> counters;
    };

    explicit CollectingReporter(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || medians.count(name))) continue;
            if (median) medians.insert(name);
            Result& r = results[name];
            r.ns = run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit);
            for (const auto& [counterName, counter] : run.counters)
                r.counters[counterName] = counter.value;
        }
    }

  protected:
    // 0 for a benchmark that did not run, or a counter it does not have.
    double ns(const std::string& name) const {
        const auto r = results.find(name);
        return r == results.end() ? 0 : r->second.ns;
    }
    double counter(const std::string& name, const std::string& c) const {
        const auto r = results.find(name);
        if (r == results.end()) return 0;
        const auto v = r->second.counters.find(c);
        return v == r->second.counters.end() ? 0 : v->second;
    }

    // By benchmark name.
    std::map<std::string, Result> results;

  private:
    static double nanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1.0;
        }
    }

    std::set<std::string> medians;
};
