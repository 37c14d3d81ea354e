#pragma once
// Tests that read the pictures the build painted into the program's folder.

#include <gtest/gtest.h>

#include "core/pictures.h"
#include "platform/paths.h"

class BuiltPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    apppaths::setAppDir(QStringLiteral(VLS_BUILT_APP_DIR));
    pic::releaseAll();
  }
  void TearDown() override {
    pic::releaseAll();
    apppaths::setAppDir(QString());
  }
};
