// Accepting one course through the real window, as the student does it: type
// the hours and the letter, press Enter, and let the window lay out and paint
// what changed. The cost must not grow with the rows already in the table.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "app/frmGPAtwo.h"
#include "app/textlist.h"
#include "bench/report.h"
#include "bench/window_main.h"

namespace {

constexpr int kSizes[] = {10, 10'000, 100'000};

void EnterCourse(benchmark::State& state, int courses) {
  frmGPAtwo& window = bench::WindowWithCourses(courses);
  // The table grows by one row an iteration; it goes back to its size, untimed,
  // once it has grown by 2 % or by 256 rows, whichever is more.
  const int most = courses + std::max(256, courses / 50);
  for (auto _ : state) {
    window.txtCH->setText(QStringLiteral("3"));
    window.txtLG->setText(QStringLiteral("A"));
    window.cmdEnter->click();
    // The view lays out and paints on the next pass of the event loop; that
    // work is part of accepting the course.
    QCoreApplication::processEvents();
    if (window.lst1->count() >= most) {
      state.PauseTiming();
      bench::RefillCourses(window, courses);
      state.ResumeTiming();
    }
  }
  state.counters["rows"] = window.lst1->count();
}

std::string Name(int courses) { return "Enter/" + std::to_string(courses); }

}  // namespace

int main(int argc, char** argv) {
  bench::WindowSession session(argc, argv);
  for (const int courses : kSizes) {
    benchmark::RegisterBenchmark(Name(courses).c_str(),
                                 [courses](benchmark::State& state) { EnterCourse(state, courses); })
        ->Unit(benchmark::kMicrosecond)
        // Qt paints on pooled threads too; their work is part of the cost.
        ->MeasureProcessCPUTime();
  }
  const std::vector<bench::Ratio> ratios = {
      {"Enter at 10000 rows vs at 10 rows", Name(10'000), Name(10), 1.3},
      {"Enter at 100000 rows vs at 10 rows", Name(100'000), Name(10), 1.3},
  };
  return bench::RunBenchmarks(argc, argv, ratios);
}
