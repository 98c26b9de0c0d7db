#pragma once

#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "data/compati/def/GameDef.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"

namespace zubrix::test {

// An installed setting file whose texts and tables each test fills in.
struct SettingFixture : testing::Test {
    Ref<GameDef> file = std::make_shared<GameDef>();

    void SetUp() override {
        setTraceSink([](std::string_view) {});
        file->dict = std::make_shared<DictDef>();
        GameSetting::install(file);
    }
    void TearDown() override { resetServices(); }

    void texts(std::initializer_list<std::pair<const std::string, std::string>> entries) {
        file->dict->uitext.insert(entries);
    }
};

}  // namespace zubrix::test
