// Stored settings whose bytes are not UTF-8 (written by another program): the options window
// reads them with U+FFFD in place of those bytes, and OK never writes that reading back over them.
#include <QFile>
#include <QFontDatabase>
#include <functional>

#include "ui/settings/optionstest.h"

namespace {

// The bytes of a font file with its family name `from` renamed to `to`, of as many UTF-16 units:
// the Unicode and Windows names are rewritten in place, the Macintosh ones (single bytes, which
// cannot spell every name) are put out of use.
QByteArray renamedFont(const QString& path, const QString& from, const QString& to) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || from.size() != to.size()) return QByteArray();
  QByteArray d = file.readAll();
  const auto u16 = [&d](qsizetype at) { return quint16(uchar(d[at]) << 8 | uchar(d[at + 1])); };
  const auto u32 = [&](qsizetype at) { return quint32(u16(at)) << 16 | u16(at + 2); };
  const auto put16 = [&d](qsizetype at, quint16 v) {
    d[at] = char(v >> 8);
    d[at + 1] = char(v & 0xFF);
  };
  for (int t = 0; t < u16(4); ++t) {
    const qsizetype entry = 12 + 16 * t;
    if (d.mid(entry, 4) != "name") continue;
    const qsizetype table = u32(entry + 8), strings = table + u16(table + 4);
    for (int i = 0; i < u16(table + 2); ++i) {
      const qsizetype r = table + 6 + 12 * i;
      const quint16 platform = u16(r), nameId = u16(r + 6), length = u16(r + 8);
      if (nameId != 1 && nameId != 4 && nameId != 16) continue;  // family, full and typographic names
      if (platform == 1) {
        put16(r + 6, 0x7FFF);  // a font-specific name that nothing reads
        continue;
      }
      const qsizetype at = strings + u16(r + 10);
      QString name;
      for (int k = 0; k < length; k += 2) name += QChar(u16(at + k));
      if (name != from) continue;
      for (int k = 0; k < to.size(); ++k) put16(at + 2 * k, to[k].unicode());
    }
  }
  return d;
}

class StoredSettings : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    // An installed font whose name holds U+FFFD, as a font with a damaged name table shows.
    fontId = QFontDatabase::addApplicationFontFromData(
        renamedFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), QStringLiteral("DejaVu Sans"),
                    kShown));
    ASSERT_EQ(QFontDatabase::applicationFontFamilies(fontId), QStringList{kShown});
  }
  void TearDown() override {
    OptionsTest::TearDown();
    QFontDatabase::removeApplicationFont(fontId);
  }

  // Stores a setting's value as the given bytes, as another program would.
  static void storeBytes(const char* key, const QString& hex) {
    ASSERT_TRUE(gpDB->execute(
        QStringLiteral("update Users_Config set value=cast(x'%1' as text) where parameter=?").arg(hex), {key}));
    ASSERT_TRUE(gpDB->commit());
  }
  static QString storedHex(const char* key) {
    return gpDB->select(QStringLiteral("select hex(value) from Users_Config where parameter=?"), {key})
        .field(1)
        .stringValue();
  }
  static QString hexOf(const QString& text) { return QString::fromLatin1(text.toUtf8().toHex().toUpper()); }

  // Selects the row of a font pop-up with the keyboard, from its first row down.
  static void chooseFont(FontSample* pm, const QString& family) {
    const int row = pm->findText(family);
    ASSERT_GE(row, 0) << family.toStdString();
    pm->setFocus();
    QTest::keyClick(pm, Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(pm, Qt::Key_Down);
  }

  // "DejaVu S", FF, "ns": the stored bytes of that font's name as a damaged name table gives them.
  const QString kBytes = QStringLiteral("44656A6156752053FF6E73");
  const QString kShown = QStringLiteral("DejaVu S\uFFFDns");
  int fontId = -1;
};

TEST_F(StoredSettings, AFontNameThatIsNotUtf8KeepsItsBytesUnlessAnotherFontIsChosen) {
  struct Case {
    const char* name;
    std::function<void(wOptions*)> edit;
    QString left;      // hex of the stored month-title font afterwards
    const char* size;  // its stored size afterwards
  };
  const Case cases[] = {
      {"the font left as shown, its size changed",
       [](wOptions* o) {
         showTab(o, wOptions::TabFonts, wOptions::SubMonths);
         type(o->tfMonFonSize, QStringLiteral("12"));
       },
       kBytes, "12"},
      {"another font chosen",
       [](wOptions* o) {
         showTab(o, wOptions::TabFonts, wOptions::SubMonths);
         chooseFont(o->pmFontMonExamp, QStringLiteral("DejaVu Sans"));
       },
       hexOf(QStringLiteral("DejaVu Sans")), "5"},
      {"another font chosen, then the shown one again",
       [this](wOptions* o) {
         showTab(o, wOptions::TabFonts, wOptions::SubMonths);
         chooseFont(o->pmFontMonExamp, QStringLiteral("DejaVu Sans"));
         chooseFont(o->pmFontMonExamp, kShown);
       },
       kBytes, "5"},
      {"the tab reset",
       [](wOptions* o) {
         showTab(o, wOptions::TabFonts, wOptions::SubMonths);
         click(o->pbReset);
       },
       hexOf(QFontDatabase::families().value(0)), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeBytes("FontMonName", kBytes);
    storeBytes("FontSizeMonName", QStringLiteral("35"));  // "5"
    // A name of no installed font: the pop-up shows its first row, and OK stores that, as for
    // any font that is gone.
    storeBytes("FontWeek", QStringLiteral("D0A8FF"));  // "Ш", FF
    main = logIn(user);
    ASSERT_EQ(gpsCurMonFont, kShown);

    wOptions* o = open();
    ASSERT_EQ(o->pmFontMonExamp->currentText(), kShown);
    c.edit(o);
    ok(o);
    EXPECT_EQ(existing<wOptions>(), nullptr);
    EXPECT_EQ(env.services().texts(BoxKind::Error), QStringList());
    EXPECT_FALSE(gpDB->inTransaction());
    EXPECT_EQ(storedHex("FontMonName"), c.left);
    EXPECT_EQ(setting("FontMonName"), gpsCurMonFont);
    EXPECT_EQ(setting("FontSizeMonName"), QLatin1String(c.size));
    EXPECT_EQ(setting("FontWeek"), QFontDatabase::families().value(0));
  }
}

}  // namespace
