#pragma once
// A font pop-up that is also the live sample of its font group: its rows are the installed
// fonts, and its own text is drawn in the group's face (font name, size, bold, italic,
// underline) as it will be stored. Size 0 stands for the default size, as in the calendar.

#include <QComboBox>

class FontSample : public QComboBox {
  Q_OBJECT
 public:
  explicit FontSample(QWidget* parent = nullptr);

  QString textFont() const { return font_; }
  int textSize() const { return size_; }
  bool isBold() const { return bold_; }
  bool isItalic() const { return italic_; }
  bool isUnderline() const { return underline_; }

  void setTextFont(const QString& name);
  void setTextSize(int size);
  void setBold(bool on);
  void setItalic(bool on);
  void setUnderline(bool on);

 private:
  void applyFace();

  QString font_;
  int size_ = 0;
  bool bold_ = false, italic_ = false, underline_ = false;
};
