#pragma once
// Building a fixed-size dialog from its template: caption, font and controls
// placed in dialog units of that font.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QSize>

#include "ui/platform/dialog_units.h"

// Sets the caption and the font, fixes the client size and returns the units
// of that font.
DialogUnits SetupDialogFrame(QDialog& dialog, const char* caption, const QFont& font, QSize unitsSize);

// A static text, drawn from its top-left corner; never narrower than its text.
QLabel* AddStatic(QDialog& dialog, const DialogUnits& units, const char* text, QRect unitsRect);
// A bordered edit box with a tab stop that scrolls its text horizontally.
QLineEdit* AddEdit(QDialog& dialog, const DialogUnits& units, QRect unitsRect,
                   Qt::Alignment alignment = Qt::AlignLeft);
QCheckBox* AddCheckBox(QDialog& dialog, const DialogUnits& units, const char* text, QRect unitsRect);
// OK-type buttons accept and the others reject; the default button answers Enter.
QPushButton* AddOkButton(QDialog& dialog, const DialogUnits& units, const char* text, QRect unitsRect);
QPushButton* AddCancelButton(QDialog& dialog, const DialogUnits& units, QRect unitsRect);
// The control that has the focus when the dialog comes up; an edit box's text
// is selected, so that typing replaces the offered value.
void GiveInitialFocus(QWidget* control);
