#include "desktop/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kRoleProperty[] = "seqAccessibleRole";

// Consulted for every object that Qt makes an accessible interface for; only
// widgets given a role here are answered, everything else goes to Qt's own.
QAccessibleInterface *roleFactory(const QString &, QObject *object) {
  auto *widget = qobject_cast<QWidget *>(object);
  if (!widget)
    return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid())
    return nullptr;
  return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

namespace accessiblerole {

void setRole(QWidget *widget, QAccessible::Role role, const QString &name) {
  static const bool installed = [] {
    QAccessible::installFactory(roleFactory);
    return true;
  }();
  Q_UNUSED(installed);
  widget->setProperty(kRoleProperty, static_cast<int>(role));
  widget->setAccessibleName(name);
}

} // namespace accessiblerole
