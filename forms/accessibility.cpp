/*
 * Calls four installers in turn, three from platform/ and then the course columns' own; no result
 * is passed back.
 */
#include "forms/accessibility.h"

#include "coursetable/coursecolumn_accessible.h"
#include "platform/lineedit_accessible.h"
#include "platform/menuitem_accessible.h"
#include "platform/messagebox_accessible.h"

void InstallAccessibility() {
  platform::InstallLineEditAccessibility();
  platform::InstallMenuItemAccessibility();
  platform::InstallMessageBoxAccessibility();
  InstallCourseColumnAccessibility();
}
