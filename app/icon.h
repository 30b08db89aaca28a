#pragma once
// The program's icon: a blank window, white body under a cyan title bar, with
// a grey shadow, drawn at 16 and 32 pixels and at any size the desktop asks.

#include <QIcon>
#include <QImage>

QImage DrawProgramIcon(int size);
QIcon ProgramIcon();
