// The GPA calculation over large course tables: in plain C++ beside the sums
// the standard library would do, and through the Calculate button of the real
// window beside reading the row texts out of its three lists: alone, with the
// same sums, and through Qt's item model.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <charconv>
#include <string>
#include <vector>

#include "app/frmGPAtwo.h"
#include "app/textlist.h"
#include "bench/courses.h"
#include "bench/report.h"
#include "bench/window_main.h"
#include "gpa/gpa.h"

namespace {

constexpr int kSizes[] = {1'000, 32'767, 100'000};

// One earlier GPA figure typed, so that the whole calculation runs: the
// course sums, the check of the boxes, the blend and every text written.
constexpr std::string_view kEarlier = "3.25";

void PlainCalculate(benchmark::State& state, int courses) {
  const bench::CourseTable table = bench::MakeCourseTable(courses);
  for (auto _ : state) {
    const gpa::Output out =
        gpa::Calculate({table.qualityPoints, table.earnedHours, table.attemptedHours, {kEarlier, "", ""}});
    benchmark::DoNotOptimize(out.gpa.data());
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

// The least the language does for the same sums: from_chars on every row.
double Sum(const std::vector<std::string>& rows) {
  double total = 0;
  for (const std::string& row : rows) {
    double value = 0;
    std::from_chars(row.data(), row.data() + row.size(), value);
    total += value;
  }
  return total;
}

void PlainFloor(benchmark::State& state, int courses) {
  const bench::CourseTable table = bench::MakeCourseTable(courses);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Sum(table.qualityPoints) + Sum(table.earnedHours) + Sum(table.attemptedHours));
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

void WindowCalculate(benchmark::State& state, int courses) {
  frmGPAtwo& window = bench::WindowWithCourses(courses);
  window.txt1->setText(QString::fromLatin1(kEarlier.data(), static_cast<qsizetype>(kEarlier.size())));
  for (auto _ : state) {
    window.cmdTotal->click();
  }
  state.SetItemsProcessed(state.iterations() * courses);
  state.SetLabel(window.txtGPA->text().toStdString());
}

// Reading every row text of the three lists the calculation sums, through
// the lists' own "text of row i", and nothing else.
void WindowReadRows(benchmark::State& state, int courses) {
  frmGPAtwo& window = bench::WindowWithCourses(courses);
  for (auto _ : state) {
    size_t length = 0;
    for (const TextList* list : {window.lst1, window.Lst2, window.lst3}) {
      const int rows = list->count();
      for (int row = 0; row < rows; ++row) length += list->rowText(row).size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

// The least the calculation can do through the lists: read every row text
// out of them and sum what from_chars makes of it.
void WindowReadAndSum(benchmark::State& state, int courses) {
  frmGPAtwo& window = bench::WindowWithCourses(courses);
  for (auto _ : state) {
    double total = 0;
    for (const TextList* list : {window.lst1, window.Lst2, window.lst3}) {
      const int rows = list->count();
      for (int row = 0; row < rows; ++row) {
        const std::string text = list->rowText(row);
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        total += value;
      }
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * courses);
}

// The same through Qt's item model, as any view of the table would read it.
void WindowReadModel(benchmark::State& state, int courses) {
  frmGPAtwo& window = bench::WindowWithCourses(courses);
  for (auto _ : state) {
    qsizetype length = 0;
    for (const TextList* list : {window.lst1, window.Lst2, window.lst3}) {
      const QAbstractItemModel* model = list->model();
      const int rows = model->rowCount();
      for (int row = 0; row < rows; ++row) length += model->index(row, 0).data().toString().size();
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
                      Name("window/floor:read_rows", courses), 1.5});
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
