/*
 * Gives a report window its two buttons, printing and a remembered place. A derived window
 * supplies mPaintGraph(), which serves screen and paper alike and tells them apart by pPrint.
 */
#include "ui/reports/chartwindow.h"

#include <QPushButton>

#include "render/printing.h"
#include "ui/main/anchors.h"

ChartWindow::ChartWindow(KeptGeometry kept, QSize designSize) : kept_(kept) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  resize(designSize);
  setMinimumSize(designSize);
  setMaximumSize(32000, 32000);
  // Must exist before makeButtons(), which places both buttons through it.
  anchors_ = new Anchors(this, designSize);
}

void ChartWindow::makeButtons(QRect print, int printEdges, QRect ok) {
  pbPrint = new QPushButton(QStringLiteral("Печать..."), this);
  pbPrint->setObjectName(QStringLiteral("pbPrint"));
  pbPrint->setAutoDefault(false);
  anchors_->add(pbPrint, print, printEdges);
  pbOK = new QPushButton(QStringLiteral("Закрыть"), this);
  pbOK->setObjectName(QStringLiteral("pbOK"));
  pbOK->setDefault(true);
  anchors_->add(pbOK, ok, Anchors::Right | Anchors::Bottom);
  connect(pbPrint, &QPushButton::clicked, this, [this] { pbPrint_Action(); });
  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
}

void ChartWindow::pbPrint_Action() {
  gmPrintOnePage([this](Surface& g) {
    // The flag is set only around the painting itself, so that later screen paints do not get the
    // paper layout.
    pPrint = true;
    mPaintGraph(g);
    pPrint = false;
  });
}

void ChartWindow::pbOK_Action() { accept(); }

void ChartWindow::restoreGeometry() {
  if (*kept_.w != 0) setGeometry(*kept_.x, *kept_.y, *kept_.w, *kept_.h);
}

void ChartWindow::keepGeometry() {
  // geometry() leaves out the window frame, just as setGeometry() does, so the window does not
  // creep between closing and opening.
  const QRect r = geometry();
  *kept_.x = r.x();
  *kept_.y = r.y();
  *kept_.w = r.width();
  *kept_.h = r.height();
}
