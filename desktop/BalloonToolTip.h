#pragma once

#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

// A balloon tooltip window: a top-level, always-on-top tool window shaped as a
// rounded balloon with a tail pointing up at its tool. It watches the mouse
// events of its owner itself; while the pointer rests over the registered
// rectangle the balloon shows, centred below that rectangle, and it hides
// when the pointer leaves the rectangle or a button is pressed. An empty text
// never shows. The owner owns the balloon: it ends with the owner.
class BalloonToolTip : public QWidget {
  Q_OBJECT
public:
  explicit BalloonToolTip(QWidget *owner);

  // Registers the one tool: `rect` in the owner's pixel coordinates, kept as
  // given (a later resize of the owner does not move it), and its text.
  void addTool(const QRect &rect, const QString &text);
  // Longest line in pixels before the text wraps at a word break.
  void setMaxTipWidth(int pixels);
  // Colours as 0x00BBGGRR values.
  void setTipBkColor(std::uint32_t colour);
  void setTipTextColor(std::uint32_t colour);
  // How long the pointer has to rest before the balloon shows, milliseconds.
  void setInitialDelay(int milliseconds) { m_delay.setInterval(milliseconds); }
  // Where the text comes from when it depends on the moment: asked each time
  // the balloon is about to show (never before), its answer replaces the
  // tool's text; an empty answer shows nothing. Null: the tool's fixed text.
  using TextSource = std::function<QString()>;
  void setTextSource(TextSource source) { m_source = std::move(source); }

  const QString &text() const { return m_text; }
  const QRect &toolRect() const { return m_toolRect; }
  // The pointer rests on the tool and the balloon is about to show once the
  // initial delay has passed. When this is false and the balloon is hidden,
  // only a further mouse event over the owner can bring it up.
  bool isShowPending() const { return m_delay.isActive(); }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void pointerAt(const QPoint &ownerPos);
  void dismiss();
  void popUp();
  void relayout();
  QRect textRect() const;
  bool mayShow() const { return m_source || !m_text.isEmpty(); }

  QWidget *m_owner;
  QRect m_toolRect;
  QString m_text;
  TextSource m_source;
  int m_maxWidth = 80;
  QColor m_background = Qt::yellow;
  QColor m_foreground = Qt::black;
  QTimer m_delay;
};
