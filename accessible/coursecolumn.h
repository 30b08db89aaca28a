#pragma once
// What a screen reader is told about a column of the course table: a list
// whose children are its rows, each with its text and whether it is the
// selected and the focused row. Qt gives its own item views such an interface
// but no custom view; this one is given out by the program's one factory
// (accessible/factory.h).
//
// Answers: a widget Qt does not know is heard as a plain widget without rows.
// Seen: Qt 6.4.2 and 6.8.2, every platform.
// Upstream: none: Qt documents interfaces for custom widgets as the way.
// Can go: only if the column becomes one of Qt's own item views.
// Guard: none needed.

class CourseColumn;
class QAccessibleInterface;

namespace accessible {

// The interface for a course column.
QAccessibleInterface* NewCourseColumnInterface(CourseColumn* column);

}  // namespace accessible
