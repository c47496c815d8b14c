#pragma once

#include "desktop/Picture.h"

#include <QString>
#include <QWidget>

// A hidden image control: holds a picture and a tag text. Setting a picture
// that is not null sizes the control to the picture's natural size in
// pixels; a null picture leaves the size as it was.
class ImageBox : public QWidget {
  Q_OBJECT
public:
  explicit ImageBox(QWidget *parent = nullptr);

  const Picture &picture() const { return m_picture; }
  void setPicture(const Picture &picture);

  const QString &tag() const { return m_tag; }
  void setTag(const QString &text) { m_tag = text; }

private:
  Picture m_picture;
  QString m_tag;
};
