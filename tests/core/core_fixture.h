// A configuration and a save held for the core helpers, read from short documents.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"

namespace Velkar {

// Holds `config` (members of the configuration document; seven artifacts are added) and `save`
// (members of the save) for one test.
class CoreFixture : public testing::Test {
protected:
    void Hold(std::string_view config, std::string_view save = "{}") {
        std::string artifacts;
        for (int i = 1; i <= 7; ++i) {
            artifacts += fmt::format(R"({}{{"artifactId": "ART{}"}})", i > 1 ? "," : "", i);
        }
        GameData::SetConfig(ConfigParser::DeserializeConfigAll(fmt::format(
            R"({{"ArtifactConfig": [{}]{}{}}})", artifacts, config.empty() ? "" : ",", config)));
        user = Engine::MakeRef<User>();
        Engine::ReadJson(save, *user);
        GameData::SetSave(user);
    }
    void TearDown() override { GameData::Clear(); }

    Engine::Ref<User> user;
};

}  // namespace Velkar
