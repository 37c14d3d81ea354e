#pragma once
// A pair of small arrow buttons, one above the other, that only report clicks (the year
// arrows beside the go-to year field).

#include <QToolButton>
#include <QWidget>

class UpDownArrows : public QWidget {
  Q_OBJECT
 public:
  explicit UpDownArrows(QWidget* parent = nullptr);
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 signals:
  void up();
  void down();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};
