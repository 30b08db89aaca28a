/*
 * Chooses the accessibility interface for an object by the class name Qt passes in, and installs
 * that choice as a factory. A nullptr, also when a matching branch declines the object, leaves Qt
 * to look further.
 */
#include "accessible/factory.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>

#include "accessible/coursecolumn.h"
#include "accessible/lineedit.h"
#include "accessible/menuitem.h"
#include "accessible/messagebox.h"
#include "coursetable/coursecolumn.h"

namespace accessible {

QAccessibleInterface* InterfaceFor(const QString& className, QObject* object) {
  // Names are compared exactly; a subclass arrives here when Qt asks again under its base class
  // name.
  if (className == QLatin1String("QLineEdit") && object->isWidgetType()) {
    return NewLineEditInterface(static_cast<QLineEdit*>(object));
  }
  if (className == QLatin1String("QMessageBox") && object->isWidgetType()) {
    return NewMessageBoxInterface(static_cast<QMessageBox*>(object));
  }
  if (className == QLatin1String("QAction")) return NewMenuItemInterface(static_cast<QAction*>(object));
  // Taking the name from the meta-object keeps the comparison right if the class is renamed or
  // moved to another namespace.
  if (className == QLatin1String(CourseColumn::staticMetaObject.className())) {
    auto* column = qobject_cast<CourseColumn*>(object);
    return column ? NewCourseColumnInterface(column) : nullptr;
  }
  return nullptr;
}

}  // namespace accessible

void InstallAccessibility() {
  QAccessible::installFactory(accessible::InterfaceFor);  // Qt keeps one of each factory
}
