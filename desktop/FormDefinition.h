#pragma once

#include "desktop/PropertyBag.h"

#include <QMap>
#include <QString>

// The stored definition of one window: a property bag per control, read from
// a JSON data file (":/assets/Form1.json" and the like) whose top-level keys
// are the control names.
class FormDefinition {
public:
  // Reads the file; a missing or malformed file gives an empty definition.
  static FormDefinition load(const QString &path);

  // The bag of `control`; an empty bag for a control the file does not name.
  PropertyBag bag(const QString &control) const { return m_bags.value(control); }

private:
  QMap<QString, PropertyBag> m_bags;
};
