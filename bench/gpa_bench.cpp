// The GPA calculation over large course tables: in plain C++ beside the sums
// the standard library would do, and through the Calculate button of the real
// window beside reading the rows of its course table: alone, with the same
// sums, and through Qt's item model.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <charconv>
#include <span>
#include <string>
#include <vector>

#include "bench/courses.h"
#include "bench/report.h"
#include "bench/window_main.h"
#include "coursetable/coursecolumn.h"
#include "forms/test_window.h"
#include "gpa/gpa.h"

namespace {

constexpr int kSizes[] = {1'000, 32'767, 100'000};

// One earlier GPA figure typed, so that the whole calculation runs: the
// course sums, the check of the boxes, the blend and every text written.
constexpr std::string_view kEarlier = "3.25";

void PlainCalculate(benchmark::State& state, int courses) {
  const std::vector<course::Row> table = bench::MakeCourses(courses);
  for (auto _ : state) {
    const gpa::Output out = gpa::Calculate({table, {kEarlier, "", ""}});
    benchmark::DoNotOptimize(out.gpa.data());
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

// The least the language does for the same sums: from_chars on the three
// number texts of every row.
double Sum(std::span<const course::Row> rows) {
  double total = 0;
  for (const course::Row& row : rows) {
    for (const std::string* text : {&row.qualityPoints, &row.earnedHours, &row.attemptedHours}) {
      double value = 0;
      std::from_chars(text->data(), text->data() + text->size(), value);
      total += value;
    }
  }
  return total;
}

void PlainFloor(benchmark::State& state, int courses) {
  const std::vector<course::Row> table = bench::MakeCourses(courses);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Sum(table));
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

void WindowCalculate(benchmark::State& state, int courses) {
  TestWindow& window = bench::WindowWithCourses(courses);
  window.txt1->setText(QString::fromLatin1(kEarlier.data(), static_cast<qsizetype>(kEarlier.size())));
  for (auto _ : state) {
    window.cmdTotal->click();
  }
  state.SetItemsProcessed(state.iterations() * courses);
  state.SetLabel(window.txtGPA->text().toStdString());
}

// Touching every number text of the window's course table where it lies,
// and nothing else.
void WindowReadRows(benchmark::State& state, int courses) {
  TestWindow& window = bench::WindowWithCourses(courses);
  for (auto _ : state) {
    size_t length = 0;
    for (const course::Row& row : window.courseTable->rows()) {
      length += row.qualityPoints.size() + row.earnedHours.size() + row.attemptedHours.size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

// The least the calculation can do through the window: read the rows of its
// course table and sum what from_chars makes of them.
void WindowReadAndSum(benchmark::State& state, int courses) {
  TestWindow& window = bench::WindowWithCourses(courses);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Sum(window.courseTable->rows()));
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

// The same texts through Qt's item model, as any view of the table reads them.
void WindowReadModel(benchmark::State& state, int courses) {
  TestWindow& window = bench::WindowWithCourses(courses);
  const QAbstractItemModel* model = window.courseTable;
  for (auto _ : state) {
    qsizetype length = 0;
    const int rows = model->rowCount();
    for (const int column : {CourseTable::QualityPoints, CourseTable::EarnedHours, CourseTable::AttemptedHours}) {
      for (int row = 0; row < rows; ++row) length += model->index(row, column).data().toString().size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

struct Kind {
  const char* name;
  void (*run)(benchmark::State&, int);
};

constexpr Kind kKinds[] = {
    {"plain/Calculate", PlainCalculate},
    {"plain/floor:from_chars_sums", PlainFloor},
    {"window/Calculate", WindowCalculate},
    {"window/floor:read_rows", WindowReadRows},
    {"window/floor:read_rows+from_chars", WindowReadAndSum},
    {"window/floor:read_model", WindowReadModel},
};

std::string Name(const char* kind, int courses) { return std::string(kind) + "/" + std::to_string(courses); }

std::string Label(const char* what, int courses) {
  std::string label = what;
  label += " (";
  label += std::to_string(courses);
  label += ')';
  return label;
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowSession session(argc, argv);
  std::vector<bench::Ratio> ratios;
  std::vector<bench::Limit> limits;
  for (const int courses : kSizes) {
    for (const Kind& kind : kKinds) {
      benchmark::RegisterBenchmark(Name(kind.name, courses).c_str(),
                                   [&kind, courses](benchmark::State& state) { kind.run(state, courses); })
          ->Unit(benchmark::kMicrosecond)
          // Qt paints on pooled threads too; their work is part of the cost.
          ->MeasureProcessCPUTime();
    }
    ratios.push_back({Label("Plain Calculate / from_chars_sums", courses), Name("plain/Calculate", courses),
                      Name("plain/floor:from_chars_sums", courses)});
    ratios.push_back({Label("Window Calculate / read_rows", courses), Name("window/Calculate", courses),
                      Name("window/floor:read_rows", courses)});
    ratios.push_back({Label("Window Calculate / read_rows+from_chars", courses), Name("window/Calculate", courses),
                      Name("window/floor:read_rows+from_chars", courses), 1.5});
    ratios.push_back({Label("Window Calculate / read_model", courses), Name("window/Calculate", courses),
                      Name("window/floor:read_model", courses), 1.5});
    ratios.push_back({Label("Window Calculate / plain", courses), Name("window/Calculate", courses),
                      Name("plain/Calculate", courses)});
  }
  limits.push_back({"Calculate, plain, 100000 courses", Name("plain/Calculate", 100'000), 50});
  limits.push_back({"Calculate, window, 100000 courses", Name("window/Calculate", 100'000), 50});
  return bench::RunBenchmarks(argc, argv, ratios, limits);
}
