#pragma once
// What a screen reader is told of the windows, beyond Qt's own account: the
// interfaces for line edits, menu items, message boxes and the course
// columns, given out by one factory, as Qt gives out its own widgets'.

class QAccessibleInterface;
class QObject;
class QString;

namespace accessible {

// The program's interface for an object Qt asks about under one of its class
// names (Qt asks for each class of the object, the most derived first), or
// none (nullptr), which leaves the object to Qt.
QAccessibleInterface* InterfaceFor(const QString& className, QObject* object);

}  // namespace accessible

// Installs the factory; call it once the application object exists and
// before any window is built. Running it again does nothing.
void InstallAccessibility();
