#pragma once
// Helpers shared by the shell's tests.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "core/pictures.h"
#include "support/testenv.h"

// Runs the deletions that closed windows asked for.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Copies the named files of the built program's pictures (when the build has drawn them) into
// the test's own "Resources" folder, so window pictures show the real artwork.
inline void copyBuiltPictures(const TestEnv& env, const QStringList& files) {
  pic::releaseAll();
  const QString to = env.file(QStringLiteral("Resources"));
  QDir().mkpath(to);
  for (const QString& f : files)
    QFile::copy(QStringLiteral(VLS_BUILT_APP_DIR "/Resources/") + f, to + QLatin1Char('/') + f);
}
