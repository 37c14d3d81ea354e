/*
 * Turns a bare picture name into a PNG path and loads it.
 */
#include "pictures.h"

#include "paths.h"

QPixmap picture(const QString& name) {
  return QPixmap(apppaths::resourceDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
