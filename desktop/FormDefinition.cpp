/*
 * Loads a form definition from JSON, with one property bag per top-level key.
 */
#include "desktop/FormDefinition.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

FormDefinition FormDefinition::load(const QString &path) {
  FormDefinition definition;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return definition;
  // Malformed JSON or a non-object root gives an empty object. A control whose value is not an
  // object gets an empty object.
  const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  for (auto it = root.begin(); it != root.end(); ++it)
    definition.m_bags.insert(it.key(), PropertyBag::fromJson(it.value().toObject()));
  return definition;
}
