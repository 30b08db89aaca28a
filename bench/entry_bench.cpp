// Accepting one course through the real window, as the student does it: type
// the hours and the letter, press Enter, and let the window lay out and paint
// what changed. The cost must not grow with the rows already in the table.
//
// Beside it, the views the course table could be shown in, each on its own:
// Qt's QListView and QTableView showing one column of the table, and the
// program's CourseColumn, four of a kind over one model as in the window.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bench/courses.h"
#include "bench/report.h"
#include "bench/window_main.h"
#include "coursetable/coursecolumn.h"
#include "coursetable/coursetable.h"
#include "forms/test_window.h"

namespace {

constexpr int kSizes[] = {10, 10'000, 100'000};

void EnterCourse(benchmark::State& state, int courses) {
  TestWindow& window = bench::WindowWithCourses(courses);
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

// Makes a view of one column of the table.
using ViewMaker = std::function<QAbstractItemView*(CourseTable*, CourseTable::Column, QWidget*)>;

QAbstractItemView* MakeListView(CourseTable* table, CourseTable::Column column, QWidget* parent) {
  auto* view = new QListView(parent);
  view->setModel(table);
  view->setModelColumn(column);
  view->setUniformItemSizes(true);
  return view;
}

QAbstractItemView* MakeTableView(CourseTable* table, CourseTable::Column column, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setModel(table);
  for (int other = 0; other < CourseTable::ColumnCount; ++other) view->setColumnHidden(other, other != column);
  view->horizontalHeader()->hide();
  view->horizontalHeader()->setStretchLastSection(true);
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->setShowGrid(false);
  return view;
}

QAbstractItemView* MakeCourseColumn(CourseTable* table, CourseTable::Column column, QWidget* parent) {
  auto* view = new CourseColumn(parent);
  view->setModel(table);
  view->setModelColumn(column);
  return view;
}

// Appending one course to a table shown in four views of one kind, three of
// them visible and the size of the window's lists, then one pass of the
// event loop to lay out and paint.
void AppendToViews(benchmark::State& state, const ViewMaker& make, int courses) {
  QWidget window;
  window.resize(516, 441);
  CourseTable table;
  const std::vector<course::Row> rows = bench::MakeCourses(courses);
  const auto refill = [&] {
    table.clear();
    for (const course::Row& row : rows) table.append(row);
    QCoreApplication::processEvents();
  };
  for (int column = 0; column < CourseTable::ColumnCount; ++column) {
    QAbstractItemView* view = make(&table, static_cast<CourseTable::Column>(column), &window);
    view->setGeometry(200 + 56 * column, 168, 41, 108);
    view->setVisible(column != CourseTable::AttemptedHours);
  }
  window.show();
  refill();
  const int most = courses + std::max(256, courses / 50);
  const course::Row course = *course::EnterCourse("3", "A").row;
  for (auto _ : state) {
    table.append(course);
    QCoreApplication::processEvents();
    if (table.rowCount() >= most) {
      state.PauseTiming();
      refill();
      state.ResumeTiming();
    }
  }
}

struct ViewKind {
  const char* name;
  QAbstractItemView* (*make)(CourseTable*, CourseTable::Column, QWidget*);
};

constexpr ViewKind kViewKinds[] = {
    {"QListView", MakeListView},
    {"QTableView", MakeTableView},
    {"CourseColumn", MakeCourseColumn},
};

std::string ViewName(const char* kind, int courses) {
  return std::string("Append/") + kind + "/" + std::to_string(courses);
}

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
  std::vector<bench::Ratio> ratios = {
      {"Enter at 10000 rows vs at 10 rows", Name(10'000), Name(10), 1.3},
      {"Enter at 100000 rows vs at 10 rows", Name(100'000), Name(10), 1.3},
  };
  for (const ViewKind& kind : kViewKinds) {
    for (const int courses : kSizes) {
      benchmark::RegisterBenchmark(
          ViewName(kind.name, courses).c_str(),
          [&kind, courses](benchmark::State& state) { AppendToViews(state, kind.make, courses); })
          ->Unit(benchmark::kMicrosecond)
          ->MeasureProcessCPUTime();
    }
    ratios.push_back({std::string(kind.name) + " append at 100000 rows vs at 10 rows", ViewName(kind.name, 100'000),
                      ViewName(kind.name, 10)});
  }
  return bench::RunBenchmarks(argc, argv, ratios);
}
