#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

// The console report, followed by each benchmark's time per pixel and its ratio to the
// baseline named for it (memset, memcpy, glDrawPixels ...) measured in the same run; with
// repetitions, the medians are compared.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // benchmark name -> (baseline name, pixels handled per iteration)
    struct Entry {
        std::string baseline;
        double pixels;
    };
    explicit RatioReporter(std::map<std::string, Entry> entries)
        : ConsoleReporter(OO_None), entries(std::move(entries)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || medians.count(name))) continue;
            if (median) medians.insert(name);
            nanoseconds[name] = run.GetAdjustedRealTime() * timeUnitInNanoseconds(run.time_unit);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %12s %10s  %s\n", "benchmark", "ns/iter", "ns/pixel",
                    "ratio to baseline");
        for (const auto& [name, time] : nanoseconds) {
            const auto entry = entries.find(name);
            const double pixels = entry == entries.end() ? 0 : entry->second.pixels;
            std::printf("%-34s %12.1f %10.3f", name.c_str(), time,
                        pixels > 0 ? time / pixels : 0.0);
            if (entry != entries.end() && !entry->second.baseline.empty()) {
                const auto base = nanoseconds.find(entry->second.baseline);
                if (base != nanoseconds.end() && base->second > 0)
                    std::printf("  %8.2f x %s", time / base->second,
                                entry->second.baseline.c_str());
            }
            std::printf("\n");
        }
    }

  private:
    static double timeUnitInNanoseconds(benchmark::TimeUnit unit) {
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

    std::map<std::string, Entry> entries;
    std::map<std::string, double> nanoseconds;
    std::set<std::string> medians;
};
