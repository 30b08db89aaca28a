#pragma once
// What a screen reader is told about a column of the course table: a list
// whose children are its rows, each with its text and whether it is the
// selected and the focused row. Qt gives its own item views such an interface
// but no custom view; this one is installed through Qt's public accessibility
// factory.

// Installs the interface for every CourseColumn; running it again does nothing.
void InstallCourseColumnAccessibility();
