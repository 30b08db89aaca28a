// Start-up as the student meets it: a whole process, from exec to the main
// window's first paint on the offscreen platform, and its peak resident
// memory, beside a minimal Qt Widgets program that shows one empty window of
// the same size.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/report.h"

extern char** environ;

namespace {

std::filesystem::path Here() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

long long Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct Started {
  double seconds;      // from exec to the first paint
  long peakKibibytes;  // the child's own peak resident set
};

// Runs the probe to its first paint. The probe prints the monotonic clock at
// that moment; the clock read just before the spawn is the start.
bool Start(const std::string& probe, Started& started, std::string& error) {
  int out[2];
  if (pipe(out) != 0) {
    error = "pipe failed";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // Qt's notes on the offscreen platform would drown the report.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::array<char*, 2> argv = {const_cast<char*>(probe.c_str()), nullptr};
  const long long begun = Now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    error = probe + ": " + std::strerror(spawned);
    return false;
  }
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
    error = probe + " did not reach its first paint";
    return false;
  }
  started.seconds = static_cast<double>(std::atoll(text.c_str()) - begun) / 1e9;
  started.peakKibibytes = usage.ru_maxrss;
  return true;
}

struct Probe {
  const char* name;        // as it appears in the counters
  const char* executable;  // beside this one
};

constexpr Probe kProbes[] = {
    {"tallisk", "startup_tallisk"},
    {"no_splash", "startup_nosplash"},
    {"minimal", "startup_minimal"},
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration starts every probe once, in an order that turns round, so
// that a neighbour's burst of work on the machine falls on all of them alike;
// medians keep the odd slow start out of the figures. The benchmark's own
// time is Tallisk's.
void StartUp(benchmark::State& state) {
  const std::filesystem::path here = Here();
  constexpr size_t kCount = std::size(kProbes);
  std::array<std::vector<double>, kCount> milliseconds, kibibytes;
  size_t round = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kCount; ++i) {
      const size_t which = (round + i) % kCount;
      Started started{};
      std::string error;
      if (!Start((here / kProbes[which].executable).string(), started, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      milliseconds[which].push_back(started.seconds * 1e3);
      kibibytes[which].push_back(static_cast<double>(started.peakKibibytes));
      if (which == 0) state.SetIterationTime(started.seconds);
    }
    ++round;
  }
  for (size_t which = 0; which < kCount; ++which) {
    const std::string name = kProbes[which].name;
    state.counters[name + "_ms"] = Median(milliseconds[which]);
    state.counters[name + "_KiB"] = Median(kibibytes[which]);
  }
}

bool MinTimeGiven(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("--benchmark_min_time")) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  auto* startUp = benchmark::RegisterBenchmark("startup", StartUp);
  startUp->UseManualTime()->Unit(benchmark::kMillisecond);
  // A round of three process starts takes a good part of a second; the usual
  // half second of timing would see only one or two rounds.
  if (!MinTimeGiven(argc, argv)) startUp->MinTime(5);
  const std::vector<bench::Ratio> ratios = {
      {"Start-up to first paint", "startup", "startup", 1.3, "tallisk_ms", "minimal_ms"},
      {"Start-up peak resident memory", "startup", "startup", 1.3, "tallisk_KiB", "minimal_KiB"},
      {"Start-up to first paint, splash skipped", "startup", "startup", 1.3, "no_splash_ms", "minimal_ms"},
      {"Peak resident memory, splash skipped", "startup", "startup", 1.3, "no_splash_KiB", "minimal_KiB"},
  };
  return bench::RunBenchmarks(argc, argv, ratios);
}
