#pragma once
// Every benchmark runs beside its floor in the same process and the same run,
// and what counts is the ratio between them: absolute times on a shared
// machine drift with its load, ratios of neighbours much less so. Each
// benchmark executable lists its pairs and limits; the report prints the
// usual Google Benchmark table and then the ratios against their targets.

#include <span>
#include <string>

namespace bench {

// A subject measured against its floor. Benchmarks are named by the full name
// they were registered with; a counter, when named, is compared instead of
// the time per iteration (the floor's own counter when it has another name,
// as when one benchmark measures both side by side).
struct Ratio {
  std::string what;
  std::string subject;
  std::string floor;
  double target = 0;  // the ratio the subject should stay within; 0 for none
  std::string counter = {};
  std::string floorCounter = {};
};

// An absolute ceiling, for the few figures that matter as they stand.
struct Limit {
  std::string what;
  std::string subject;
  double milliseconds;
};

// Runs the benchmarks chosen on the command line and reports them with the
// ratios and limits whose benchmarks ran. Benchmarks that keep their own
// clock (UseManualTime) or ask for wall time are compared in wall time, all
// others in CPU time (of the process, where they ask for it), which a busy
// neighbour on the machine disturbs least. Over repetitions the fastest run
// of each benchmark counts. A benchmark that can fail reports its figures as
// counters and sets none when it fails (SkipWithError): the report knows a
// failed run only by that, since Google Benchmark releases flag one differently.
int RunBenchmarks(int argc, char** argv, std::span<const Ratio> ratios, std::span<const Limit> limits = {});

}  // namespace bench
