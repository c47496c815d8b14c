// Keyboard and assistive technologies: what screen readers learn about the
// skinned buttons and the picture buttons, and the order Tab takes through
// the main window.
#include "app/FileListBox.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/ImageControl.h"
#include "button/PictureBox.h"
#include "button/ROButton.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The widget that holds the keyboard focus when `widget` is focused.
QWidget *focusTarget(QWidget *widget) {
  while (widget->focusProxy())
    widget = widget->focusProxy();
  return widget;
}

std::string nameOf(QWidget *widget) {
  QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(QAccessible::Name).toStdString() : "(none)";
}

} // namespace

TEST(Accessibility, ButtonsAndPicturesHaveNamesAndTheButtonRole) {
  Form1 form;
  Form2 about;
  const struct {
    const char *control;
    QWidget *widget;
    const char *name;
  } cases[] = {
      {"ROButton1", form.ROButton1->face(), "拷贝 选择文字"},
      {"ROButton2", form.ROButton2->face(), "改 名 ！"},
      {"AboutButton1", form.AboutButton1->face(), "Web"},
      {"AboutButton2", form.AboutButton2->face(), "Me"},
      {"Abtton1", about.Abtton1->face(), "Exit"},
      {"ImageBTN1", form.ImageBTN1, "minimise"},
      {"ImageBTN2", form.ImageBTN2, "minimise"},
      {"ImageBTN3", form.ImageBTN3, "close"},
      {"ImageBTN4", form.ImageBTN4, "close"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.control);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(c.widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(nameOf(c.widget), c.name);
  }
  // The name follows the caption.
  form.AboutButton1->setCaption(QStringLiteral("  Home page "));
  EXPECT_EQ(nameOf(form.AboutButton1->face()), "Home page");
  // Focusing the control focuses its face, the button screen readers see.
  EXPECT_EQ(focusTarget(form.ROButton2), form.ROButton2->face());
}

namespace {

// One round of Tab from the list back to it, each stop named by the control.
std::vector<std::string> tabRound(Form1 &form) {
  const std::pair<QWidget *, const char *> names[] = {{form.List1, "List1"},
                                                      {form.Text1, "Text1"},
                                                      {form.ROButton1, "ROButton1"},
                                                      {form.RenameText1, "RenameText1"},
                                                      {form.Option3, "Option3"},
                                                      {form.Option4, "Option4"},
                                                      {form.Option1, "Option1"},
                                                      {form.Option2, "Option2"},
                                                      {form.ROButton2, "ROButton2"},
                                                      {form.AboutButton2, "AboutButton2"},
                                                      {form.AboutButton1, "AboutButton1"},
                                                      {form.pathText, "pathText"}};
  const auto name = [&](QWidget *focused) -> std::string {
    for (const auto &[widget, text] : names)
      if (focusTarget(widget) == focused)
        return text;
    return focused ? focused->metaObject()->className() : "nothing";
  };
  form.List1->setFocus(Qt::TabFocusReason);
  std::vector<std::string> stops{name(QApplication::focusWidget())};
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == form.List1)
      break;
    stops.push_back(name(QApplication::focusWidget()));
  }
  return stops;
}

} // namespace

// Tab stops once in each option pair (Qt's rule for a group of options: the
// arrow keys move within it).
TEST(Accessibility, TabFollowsTheWorkflow) {
  Form1 form;
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  using Stops = std::vector<std::string>;
  EXPECT_EQ(tabRound(form), (Stops{"List1", "Text1", "ROButton1", "RenameText1", "Option3",
                                   "Option1", "ROButton2", "AboutButton2", "AboutButton1"}));

  // A tab typed in the base name moves on instead of going into the name.
  form.RenameText1->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form.RenameText1, Qt::Key_Tab);
  EXPECT_EQ(form.RenameText1->toPlainText(), QString());
  EXPECT_EQ(QApplication::focusWidget(), form.Option3);
}
