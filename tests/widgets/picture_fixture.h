// Test fixture for widgets that show pictures: the widget fixture with a bundle on disk holding
// one small plain picture per given name, served through the icons of the running game. Every
// sprite made from the bundle is kept under its name.
#pragma once

#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "screens/assets/resource_manager.h"
#include "screens/icons/icon_manager.h"
#include "tests/widgets/widget_fixture.h"

namespace Velkar::Testing {

class PictureWidgetTest : public WidgetTest {
public:
    explicit PictureWidgetTest(const std::vector<std::string>& names) {
        namespace fs = std::filesystem;
        // One folder per process: tests run side by side, each in a process of its own.
        root = fs::temp_directory_path() / ("drumvale-pictures-" + std::to_string(::getpid()));
        const fs::path bundle = root / "data" / "assetBundle" / "pictures" / "h1";
        fs::create_directories(bundle.parent_path());
        const fs::path png = root / "picture.png";
        Engine::Image(8, 12, {200, 100, 0, 255}).SavePng(png.string());
        std::ifstream in(png, std::ios::binary);
        pngBytes.assign(std::istreambuf_iterator<char>(in), {});
        int error = 0;
        zip_t* archive = zip_open(bundle.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        std::string resources = R"({"BundleFiles":{"pictures":{"Hash":"h1","Length":10}},)"
                                R"("AssetResources":{)";
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string entry = names[i] + ".png";
            zip_file_add(archive, entry.c_str(),
                         zip_source_buffer(archive, pngBytes.data(), pngBytes.size(), 0),
                         ZIP_FL_OVERWRITE);
            resources += (i ? "," : "") + ("\"" + names[i] + R"(":{"BundleName":"pictures"})");
        }
        zip_close(archive);
        auto& manager = ResourceManager::Create(
            scenes, {.dataFolder = root / "data",
                     .shippedFolder = root / "shipped",
                     .makeSprite = [this](const std::string& name, const Engine::Image&, auto) {
                         return &sprites[name];
                     }});
        manager.UpdateDownloadManifest(resources + "}}");
        icons = std::make_unique<IconManager>(manager);
        IconManager::SetInstance(icons.get());
    }
    ~PictureWidgetTest() override {
        IconManager::SetInstance(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
    std::string pngBytes;
    std::map<std::string, Engine::Sprite> sprites;
    std::unique_ptr<IconManager> icons;
};

}  // namespace Velkar::Testing
