#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "CollectingReporter.h"

// The console report, followed by each benchmark's time per pixel and its ratio to the
// baseline named for it (memset, memcpy, glDrawPixels ...) measured in the same run; with
// repetitions, the medians are compared.
class RatioReporter : public CollectingReporter {
  public:
    // benchmark name -> (baseline name, pixels handled per iteration)
    struct Entry {
        std::string baseline;
        double pixels;
    };
    explicit RatioReporter(std::map<std::string, Entry> entries)
        : CollectingReporter(OO_None), entries(std::move(entries)) {}

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %12s %10s  %s\n", "benchmark", "ns/iter", "ns/pixel",
                    "ratio to baseline");
        for (const auto& [name, result] : results) {
            const double time = result.ns;
            const auto entry = entries.find(name);
            const double pixels = entry == entries.end() ? 0 : entry->second.pixels;
            std::printf("%-34s %12.1f %10.3f", name.c_str(), time,
                        pixels > 0 ? time / pixels : 0.0);
            if (entry != entries.end() && !entry->second.baseline.empty()) {
                const auto base = results.find(entry->second.baseline);
                if (base != results.end() && base->second.ns > 0)
                    std::printf("  %8.2f x %s", time / base->second.ns,
                                entry->second.baseline.c_str());
            }
            std::printf("\n");
        }
    }

  private:
    std::map<std::string, Entry> entries;
};
