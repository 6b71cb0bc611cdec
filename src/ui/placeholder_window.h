#pragma once
#include <QWidget>

// Stands in for the main window until it exists.
QWidget* CreatePlaceholderWindow();
