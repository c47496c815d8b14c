#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// Assistive technologies learn what a plain widget is from its role: a
// skinned face or a picture that acts as a button must say "button", with
// its name. Qt gives custom widgets the neutral role "client"; this gives
// them another.
namespace accessiblerole {

// Makes `widget` report `role` and the accessible name `name`. Call it before
// anything asks for the widget's accessible interface, ideally right after
// creating it: Qt keeps the interface it made first. The name can be changed
// later with QWidget::setAccessibleName.
void setRole(QWidget *widget, QAccessible::Role role, const QString &name);

} // namespace accessiblerole
