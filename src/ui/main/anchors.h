#pragma once
// Places controls from design coordinates and keeps them anchored when their containers resize.
// Every rectangle is given in the coordinates of one design root (the main window's area below
// the tool bar, 800 x 550 as designed), whatever widget the control actually sits in, so that a
// control on a tab page keeps its designed place relative to the tab panel.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class Anchors : public QObject {
 public:
  enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

  // `root` is the widget whose size the design describes; `designSize` its size as designed.
  Anchors(QWidget* root, QSize designSize);

  // Places `w` at `design` (root coordinates) and keeps the given edges at their designed
  // distance from the same edges of `container` (the root, or an anchored ancestor of `w`).
  void add(QWidget* w, QRect design, int edges, QWidget* container = nullptr);
  // Moves a control's designed place (its anchoring distances follow).
  void moveDesign(QWidget* w, int dx, int dy);
  QRect design(QWidget* w) const;

  // Lays out every control now, containers before their contents.
  void applyAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    QPointer<QWidget> w;
    QRect design;
    int edges;
    QPointer<QWidget> container;  // nullptr: the root
  };
  void apply(const Item& it);
  QRect designOf(QWidget* container) const;
  QRect actualOf(QWidget* container) const;  // in root coordinates

  QWidget* root_;
  QSize designSize_;
  QList<Item> items_;
};
