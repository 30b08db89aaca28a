/*
 * Runs the registered benchmarks through a console reporter that remembers one measurement for
 * each benchmark name and turns these into ratio and limit lines at the end. Google Benchmark
 * hands finished runs to ReportRuns in batches and calls Finalize after the last; the map
 * measured_ carries the figures from one to the other. A ratio or limit whose benchmark left no
 * measurement, as when a filter excluded it, gets no line.
 */
#include "bench/report.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {
namespace {

// Time and counters are stored together, so the counters compared later belong to the same run as
// the kept time.
struct Measured {
  double nanoseconds;
  benchmark::UserCounters counters;
};

// Adjusted times arrive in the unit the benchmark chose; this factor brings them to one scale, so
// 2.5 ms becomes 2.5 * 1e6 ns.
double NanosecondsPer(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return 1;
    case benchmark::kMicrosecond:
      return 1e3;
    case benchmark::kMillisecond:
      return 1e6;
    case benchmark::kSecond:
      return 1e9;
  }
  return 1;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Microseconds reach up to 10 ms: 2,500,000 ns prints as "2500.0 us", 12,000,000 ns as "12.00 ms".
std::string Duration(double nanoseconds) {
  if (nanoseconds < 1e3) return Format("%.1f ns", nanoseconds);
  if (nanoseconds < 1e7) return Format("%.1f us", nanoseconds / 1e3);
  return Format("%.2f ms", nanoseconds / 1e6);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The spans only view the caller's arrays, which must outlive the reporter. Colour is used only
  // when standard output is a terminal.
  RatioReporter(std::span<const Ratio> ratios, std::span<const Limit> limits)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), ratios_(ratios), limits_(limits) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Aggregates such as a standard deviation carry the same name as their repetitions and could
    // pass for the fastest run, so they are skipped.
    for (const Run& run : runs) {
      // Only fields that every Google Benchmark release keeps are read (how a
      // failed run is flagged has changed between releases): a benchmark that
      // fails sets no counters, so the ratios built on them are left out.
      if (run.run_type != Run::RT_Iteration) continue;
      // Process CPU time counts Qt's painting threads; wall time is for
      // benchmarks that time themselves or ask for it.
      const std::string& timeType = run.run_name.time_type;
      const bool wall =
          timeType.find("real_time") != std::string::npos || timeType.find("manual_time") != std::string::npos;
      const double time = (wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) * NanosecondsPer(run.time_unit);
      // The key is rebuilt from function name and arguments, without suffixes such as
      // "/manual_time" that the library appends, so a ratio can ask for plain "startup".
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      // Over repetitions the fastest run is the one least disturbed.
      const auto [it, added] = measured_.try_emplace(name, Measured{time, run.counters});
      if (!added && time < it->second.nanoseconds) it->second = Measured{time, run.counters};
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    bool heading = false;
    for (const Ratio& ratio : ratios_) {
      const Measured* subject = find(ratio.subject);
      const Measured* floor = find(ratio.floor);
      if (!subject || !floor) continue;
      // Times are the default; a named counter replaces both the figures and their printed form
      // below.
      double a = subject->nanoseconds, b = floor->nanoseconds;
      std::string shownA = Duration(a), shownB = Duration(b);
      if (!ratio.counter.empty()) {
        const std::string& floorCounter = ratio.floorCounter.empty() ? ratio.counter : ratio.floorCounter;
        const auto ca = subject->counters.find(ratio.counter), cb = floor->counters.find(floorCounter);
        if (ca == subject->counters.end() || cb == floor->counters.end()) continue;
        a = ca->second.value;
        b = cb->second.value;
        shownA = Format("%.1f", a) + " " + ratio.counter;
        shownB = Format("%.1f", b) + " " + floorCounter;
      }
      // The heading waits for the first printable ratio, so a run without one prints no empty
      // section.
      if (!heading) {
        out << "\nRatios (subject / floor):\n";
        heading = true;
      }
      // A floor of zero gives 0 instead of a division by zero.
      const double r = b > 0 ? a / b : 0;
      char line[256];
      std::snprintf(line, sizeof line, "  %-52s %16s / %16s = %6.2f", ratio.what.c_str(), shownA.c_str(),
                    shownB.c_str(), r);
      out << line;
      if (ratio.target > 0) {
        // The unrounded ratio is judged: 1.304 prints as 1.30 yet misses a target of 1.3.
        std::snprintf(line, sizeof line, "  (target <= %.1f: %s)", ratio.target, r <= ratio.target ? "met" : "MISSED");
        out << line;
      }
      out << "\n";
    }
    heading = false;
    for (const Limit& limit : limits_) {
      const Measured* subject = find(limit.subject);
      if (!subject) continue;
      if (!heading) {
        out << "\nLimits:\n";
        heading = true;
      }
      // Limits compare time only, never counters, and a figure equal to the limit misses it,
      // unlike a ratio equal to its target.
      const double ms = subject->nanoseconds / 1e6;
      char line[256];
      std::snprintf(line, sizeof line, "  %-52s %10.2f ms  (target < %.0f ms: %s)\n", limit.what.c_str(), ms,
                    limit.milliseconds, ms < limit.milliseconds ? "met" : "MISSED");
      out << line;
    }
    out.flush();
  }

 private:
  const Measured* find(const std::string& name) const {
    const auto it = measured_.find(name);
    return it == measured_.end() ? nullptr : &it->second;
  }

  std::span<const Ratio> ratios_;
  std::span<const Limit> limits_;
  std::map<std::string, Measured> measured_;
};

}  // namespace

int RunBenchmarks(int argc, char** argv, std::span<const Ratio> ratios, std::span<const Limit> limits) {
  // Initialize removes the flags it knows from argv, so whatever remains is unrecognized and ends
  // the program with 1 before anything runs. Benchmarks must be registered before this call.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(ratios, limits);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
