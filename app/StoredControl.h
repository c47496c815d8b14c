#pragma once

#include "app/TwipsRect.h"
#include "desktop/FormDefinition.h"

#include <QString>
#include <QWidget>

// Creates a control that a window keeps in its stored definition: a child of
// `parent` named `name`, with its persisted properties read from the
// definition's bag of that name (ReadProperties), placed at `place` (left,
// top, width, height in twips of the parent). The parent owns the control.
template <class Control>
Control *createStoredControl(QWidget *parent, const FormDefinition &definition, const QString &name,
                             const QRect &place) {
  auto *control = new Control(parent);
  control->setObjectName(name);
  control->ReadProperties(definition.bag(name));
  placeTwips(control, place);
  return control;
}
