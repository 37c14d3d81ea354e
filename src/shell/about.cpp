#include "shell/about.h"

#include <QLabel>
#include <QPushButton>

#include "core/pictures.h"
#include "platform/services.h"
#include "shell/vlsapp.h"

QString aboutText(const QString& labelText, const QString& longVersion, int nonReleaseVersion) {
  static const QString word = QStringLiteral("версия");
  const QString line = QStringLiteral("версия ") + longVersion + QLatin1Char('.') + QString::number(nonReleaseVersion);
  QString text = labelText;
  const qsizetype at = text.indexOf(word);
  if (at >= 0) text.replace(at, word.size(), line);
  return text;
}

QString wAbout::designText() { return QStringLiteral("Велиста\rверсия"); }

wAbout::wAbout() {
  setWindowTitle(QStringLiteral("О программе"));
  setFixedSize(406, 190);

  // Tab order: the button is the only control that takes the focus.
  pbOK = new QPushButton(QStringLiteral("OK"), this);
  pbOK->setObjectName(QStringLiteral("pbOK"));
  pbOK->setGeometry(259, 148, 80, 22);
  pbOK->setDefault(true);  // Return and Enter; Esc rejects the dialog
  connect(pbOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

  stAbout = new QLabel(displayText(designText()), this);
  stAbout->setObjectName(QStringLiteral("stAbout"));
  stAbout->setGeometry(192, 14, 214, 57);
  stAbout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  stAbout->setWordWrap(true);
  QPalette pal = stAbout->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  stAbout->setPalette(pal);

  ImageWell1 = new QLabel(this);
  ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
  ImageWell1->setGeometry(0, 0, 190, 190);
  ImageWell1->setAlignment(Qt::AlignCenter);
  const QPixmap logo = picture(QStringLiteral("logo176"));
  if (!logo.isNull()) ImageWell1->setPixmap(logo);
}

void wAbout::onOpen() {
  // The window is built afresh at every showing, so the label still holds its design text.
  stAbout->setText(aboutText(stAbout->text(), VLS::LongVersion(), VLS::NonReleaseVersion()));
  pbOK->setFocus();
}
