/*
 * Holds a hidden control's picture and tag; non-null pictures resize it.
 */
#include "button/ImageBox.h"

ImageBox::ImageBox(QWidget *parent) : QWidget(parent) {
  hide();
}

void ImageBox::setPicture(const Picture &picture) {
  m_picture = picture;
  if (!picture.isNull())
    resize(picture.image.size());
}
