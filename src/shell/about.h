#pragma once
// The about window: the logo, the product title and the program's version.

#include "platform/windows.h"

class QLabel;
class QPushButton;

// The label's text with its first "версия" replaced by "версия <long>.<non-release>".
QString aboutText(const QString& labelText, const QString& longVersion, int nonReleaseVersion);

class wAbout : public SecondaryWindow {
  Q_OBJECT
 public:
  wAbout();

  // Design text of stAbout: the title, a CR, "версия" (shown with a line break for the CR).
  static QString designText();

  QPushButton* pbOK = nullptr;
  QLabel* stAbout = nullptr;
  QLabel* ImageWell1 = nullptr;

 protected:
  void onOpen() override;
};
