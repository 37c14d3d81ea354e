/*
 * Builds the import dialog and runs the import when pbOK is pressed. The path is taken from
 * tfName, whether typed or filled in by the browse button. pbOK_Action takes the file through
 * reading, parsing and writing; the first stage that fails reports through refuse and returns
 * without calling done, so the path can be corrected and tried again. Success closes the window
 * and then recomputes the calendar.
 */
#include "exchange/wimport.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/pictures.h"
#include "core/properties.h"
#include "engine/engineview.h"
#include "exchange/calendarlink.h"
#include "exchange/exchangecontrols.h"
#include "exchange/exportfile.h"
#include "exchange/importwrite.h"
#include "platform/paths.h"
#include "platform/services.h"

wImport::wImport() : SecondaryWindow(true) {
  setObjectName(QStringLiteral("wImport"));
  setWindowTitle(QStringLiteral("Импорт данных из файла версии 2.7"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(400, 202);

  pbCancel = placeControl<QPushButton>(this, "pbCancel", 300, 160, 80, 22);
  pbCancel->setText(QStringLiteral("Отмена"));
  // Left auto-default, this button would take Return from pbOK whenever it had the focus.
  pbCancel->setAutoDefault(false);
  pbOK = placeControl<QPushButton>(this, "pbOK", 20, 160, 80, 22);
  pbOK->setText(QStringLiteral("Готово"));
  pbOK->setDefault(true);
  tfName = placeControl<QLineEdit>(this, "tfName", 20, 46, 318, 22);
  bbOpen = placeControl<QToolButton>(this, "bbOpen", 350, 42, 30, 30);
  bbOpen->setToolTip(QStringLiteral("Указать файл с данными..."));
  bbOpen->setIconSize(QSize(24, 24));
  if (const QPixmap pm = picture(QStringLiteral("folder24")); !pm.isNull()) bbOpen->setIcon(QIcon(pm));
  // Fills rbRewr, so it must run before the tab order below uses the two buttons; index 0 is the
  // overwrite choice that pbOK_Action reads.
  rbRewrGroup = placeSideChoice(this, rbRewr, QRect(20, 112, 150, 20), QStringLiteral("Перезаписать"),
                                QRect(188, 112, 192, 20), QStringLiteral("Оставить текущие"));

  stName = placeControl<QLabel>(this, "stName", 20, 14, 251, 20);
  stName->setText(QStringLiteral("Путь и имя файла с данными:"));
  stRewrite = placeControl<QLabel>(this, "stRewrite", 20, 80, 251, 20);
  stRewrite->setText(QStringLiteral("При совпадении дат событий:"));
  Separator1 = placeSeparator(this, "Separator1", 0, 144, 400);
  StaticText1 = placeControl<QLabel>(this, "StaticText1", 112, 160, 176, 42);
  StaticText1->setText(QStringLiteral("Не забудьте перед импортом сделать резервную копию базы!"));
  StaticText1->setWordWrap(true);
  StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont small = StaticText1->font();
  small.setPointSize(9);
  StaticText1->setFont(small);
  setTextColor(StaticText1, Color(0xFF0000));

  setTabOrder(pbCancel, pbOK);
  setTabOrder(pbOK, tfName);
  setTabOrder(tfName, bbOpen);
  setTabOrder(bbOpen, rbRewr[0]);
  setTabOrder(rbRewr[0], rbRewr[1]);

  connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(bbOpen, &QToolButton::clicked, this, [this] { bbOpen_Action(); });
}

void wImport::onOpen() { tfName->setFocus(); }

void wImport::bbOpen_Action() {
  const QString path =
      services().openFileName(this, QStringLiteral("Выберете файл с данными календаря"), apppaths::appDir(),
                              QStringLiteral("Файлы экспорта данных (*.exp);;Все файлы (*)"));
  // An empty path leaves whatever was typed in tfName untouched.
  if (!path.isEmpty()) tfName->setText(apppaths::nativePath(path));
}

void wImport::refuse(const QString& message) { services().error(message, tfName); }

void wImport::pbOK_Action() {
  const exportfile::FileText file = exportfile::readFile(tfName->text());
  if (!file.text) {
    refuse(file.refusal);
    return;
  }
  const auto parsed = exportfile::parse(*file.text);
  // get_if gives null unless parsing was refused, so the std::get further down is reached only
  // when no refusal is held.
  if (const auto* refusal = std::get_if<exportfile::Refusal>(&parsed)) {
    refuse(*refusal == exportfile::Refusal::Length ? exportfile::invalidFileText() : exportfile::importErrorText());
    return;
  }
  // There may be no current calendar: testing calenId first keeps an empty optional from being
  // dereferenced, and that case ends in the same message as a failed write.
  const auto calenId = engineCalendar();
  // Nothing is written unless the whole file is: a failure leaves the calendar as it was.
  if (!calenId || !importEntries(std::get<exportfile::Contents>(parsed).entries, rbRewr[0]->isChecked(),
                                 gpCurUser, *calenId)) {
    refuse(exportfile::importErrorText());
    return;
  }
  // Shown before done is called, while the recomputation comes after it; a refused import has
  // already returned and reaches none of the three.
  services().notice(QStringLiteral("Данные успешно импортированы!"));
  done(Accepted);
  recomputeCalendar();
}
