/*
 * Bakes small recipe texts into a scratch folder and checks the pictures, sounds, bundles,
 * manifest and error messages that come out, then checks the content the build made from the
 * project's own recipes. The fixture's tests write recipes, call BakeAll and read the results back
 * from disk; baking again into the same folder shows what is kept, redone or dropped. The
 * shipped-content tests bake nothing, so the content must be built before they run. They find it
 * through DRUMVALE_BUILD, or else beside the test binary, and those that read recipes look under
 * DRUMVALE_SOURCE or the working directory.
 */
#include <gtest/gtest.h>
#include <zip.h>
#include <pugixml.hpp>

#include <algorithm>
#include <boost/json.hpp>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "summons/screen/summon_emblems.h"
#include "tests/support/scratch.h"
#include "tools/baker/baker.h"
#include "tools/baker/canvas.h"
#include "tools/baker/recipe.h"

namespace Velkar::Baker {
namespace {
namespace fs = std::filesystem;

// SetUp writes these into each test's recipe folder, so the recipes below can name gold, rare or
// epic without defining them.
const char* kColours = R"(
colour gold light=#ffe7a0 dark=#a8701c
colour rare light=#74b9ff dark=#1f4fb8
colour epic light=#c89bff dark=#5b22b0
colour race_Human light=#7fb2ff dark=#23408f
)";

// A fresh content folder with recipe files written into it, baked on demand.
class BakeFixture : public ::testing::Test {
protected:
    fs::path root, recipes, out;

    // Anything left under the same path by an earlier run is cleared first, or its output could
    // pass for already baked. The recipe folder must exist before Write, because opening a file
    // for writing creates no folders.
    void SetUp() override {
        root = Velkar::Testing::ScratchPath("baker");
        fs::remove_all(root);
        recipes = root / "recipes";
        out = root / "content";
        fs::create_directories(recipes);
        Write("00_colours.txt", kColours);
    }
    void TearDown() override { fs::remove_all(root); }

    // Writing a name again replaces the whole file, which is how the tests below edit a recipe
    // between two bakes.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(recipes / name) << text;
    }
    // Each call reads the recipe folder anew but keeps `out`, so a second call meets the results
    // of the first.
    BakeReport BakeAll() {
        return Bake(ReadRecipeFolder(recipes), {.out = out, .sheet = false, .jobs = 2});
    }

    // Read from disk on each call, so it shows the latest bake. A missing manifest reads as empty
    // text, which the parser rejects by throwing.
    boost::json::object Manifest() const {
        std::ifstream in(out / "bundles/ResourceManifest.txt");
        std::stringstream text;
        text << in.rdbuf();
        return boost::json::parse(text.str()).as_object();
    }
    // A bundle the manifest does not list makes `at` throw, which fails the test.
    std::string HashOf(const std::string& bundle) const {
        return std::string(Manifest().at("BundleFiles").at(bundle).at("Hash").as_string());
    }
};

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An archive that does not open gives an empty set, so a comparison with the expected names fails
// instead of crashing.
std::set<std::string> ZipEntries(const fs::path& path) {
    int error = 0;
    zip_t* archive = zip_open(path.string().c_str(), ZIP_RDONLY, &error);
    std::set<std::string> names;
    if (!archive) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        names.insert(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    // The names were copied into strings above; the pointers libzip hands out do not outlive the
    // archive.
    zip_close(archive);
    return names;
}

TEST_F(BakeFixture, PicturesHaveTheirSizeAndAFilledOrClearCentre) {
    Write("a.txt", R"(
bundle sprite/test
icon coin glyph=🪙                          # glyph only
icon badge glyph=⚔️ plate=hexagon ground=rare size=96
hero LH01 glyph=🧙 race=Human
builtin frames
frames border colours=rare,epic size=128 height=160
frames ground colours=rare style=background
)");
    const auto report = BakeAll();
    // One picture for each icon, four for the hero line, two borders for the two colours and one
    // ground: nine in all.
    EXPECT_EQ(report.baked, 1 + 1 + 4 + 2 + 1);
    struct Case {
        fs::path file;
        int width, height;
        bool filledCentre;
    };
    // Pictures meant for a bundle are looked up loose in the staging folder, while builtin ones
    // stand directly in the output.
    const fs::path staged = out / ".bake/files/sprite/test";
    // The sizes cover both given and default ones: coin has no size and comes out 128 by 128,
    // badge asks for 96, and the borders are taller than wide because their line sets a height.
    const Case cases[] = {
        {staged / "coin.png", 128, 128, true},
        {staged / "badge.png", 96, 96, true},
        {staged / "LH01.png", 256, 306, true},
        {staged / "char_big_LH01.png", 384, 512, true},
        {staged / "poster_LH01.png", 512, 768, true},
        {staged / "HS_LH01.png", 128, 128, true},
        {out / "builtin/frames/border_0.png", 128, 160, false},
        {out / "builtin/frames/border_1.png", 128, 160, false},
        {out / "builtin/frames/ground_0.png", 128, 128, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const Canvas picture = Canvas::LoadPng(c.file);
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        // The alpha at the middle pixel tells a filled picture from a hollow one. A border has to
        // be clear there.
        const float centre = picture.At(c.width / 2, c.height / 2).a;
        if (c.filledCentre) {
            EXPECT_GT(centre, 0.9f);
        } else {
            EXPECT_LT(centre, 0.05f);
            // A clear centre alone would also fit an entirely empty picture, so a point 8 pixels
            // from the edge must be painted.
            EXPECT_GT(picture.At(c.width / 2, 8).a, 0.5f);  // the border itself is there
        }
        EXPECT_LT(picture.At(0, 0).a, 0.5f);  // rounded or free corners
    }
}

TEST_F(BakeFixture, ManifestListsEveryBundleByHashAndLength) {
    Write("a.txt", "bundle sprite/coins\nicon CUR1 glyph=🪙\nicon HG glyph=💎\n");
    Write("b.txt", "bundle audio/ui\nsound tap wave=sine notes=A5 len=0.05\n");
    BakeAll();
    const auto manifest = Manifest();
    EXPECT_EQ(manifest.at("CurrentVersion").as_string(), "1.0.0");
    const auto& bundles = manifest.at("BundleFiles").as_object();
    ASSERT_EQ(bundles.size(), 2u);
    // Hash and length are worked out again from the bundle file itself, so the manifest is checked
    // against the bytes a client would receive.
    for (const auto& [name, entry] : bundles) {
        SCOPED_TRACE(std::string(name));
        const std::string hash(entry.at("Hash").as_string());
        const fs::path file = out / "bundles" / std::string(name);
        // The test stops here when the file is missing, since the byte checks below would have
        // nothing to read.
        ASSERT_TRUE(fs::exists(file));
        const auto bytes = ReadBytes(file);
        EXPECT_EQ(HashHex(bytes.data(), bytes.size()), hash);
        EXPECT_EQ(entry.at("Length").as_int64(), static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(entry.at("IncludeType").as_int64(), 0);
    }
    // Inside the bundle an entry carries its file extension; in the manifest's resource list the
    // same picture goes by its bare name.
    EXPECT_EQ(ZipEntries(out / "bundles/sprite/coins"),
              (std::set<std::string>{"CUR1.png", "HG.png"}));
    const auto& resources = manifest.at("AssetResources").as_object();
    EXPECT_EQ(resources.at("HG").at("BundleName").as_string(), "sprite/coins");
    EXPECT_EQ(resources.at("tap").at("BundleName").as_string(), "audio/ui");
    EXPECT_EQ(resources.at("tap").at("Path").as_string(), "");
}

TEST_F(BakeFixture, RebakesOnlyWhatChangedAndDropsWhatIsGone) {
    Write("a.txt", "bundle sprite/a\nicon one glyph=🪙\nicon two glyph=💎\n");
    Write("b.txt", "bundle sprite/b\nicon three glyph=🔥\n");
    EXPECT_EQ(BakeAll().baked, 3);
    // The hashes are kept so that later bakes can be compared with this one.
    const std::string a = HashOf("sprite/a"), b = HashOf("sprite/b");

    // With no recipe touched, all three pictures are kept and bundle a's hash stays the same.
    const auto again = BakeAll();
    EXPECT_EQ(again.baked, 0);
    EXPECT_EQ(again.kept, 3);
    EXPECT_EQ(HashOf("sprite/a"), a);

    // Only `two` gains a plate, so one picture is redone while `one` and `three` are kept. Bundle
    // a must still be packed again, as its contents changed; bundle b must not change.
    Write("a.txt",
          "bundle sprite/a\nicon one glyph=🪙\nicon two glyph=💎 plate=circle ground=gold\n");
    EXPECT_EQ(BakeAll().baked, 1);
    EXPECT_NE(HashOf("sprite/a"), a);
    EXPECT_EQ(HashOf("sprite/b"), b);

    // Removing a recipe file has to clear four places: the bundle list, the resource list, the
    // packed bundle and the staged picture. Bundle a has to survive the clearing.
    fs::remove(recipes / "b.txt");
    BakeAll();
    EXPECT_FALSE(Manifest().at("BundleFiles").as_object().contains("sprite/b"));
    EXPECT_FALSE(Manifest().at("AssetResources").as_object().contains("three"));
    EXPECT_FALSE(fs::exists(out / "bundles/sprite/b"));
    EXPECT_TRUE(fs::exists(out / "bundles/sprite/a"));
    EXPECT_FALSE(fs::exists(out / ".bake/files/sprite/b/three.png"));
}

// The figure lines of every file become one table the client ships with, rewritten when a
// line changes.
TEST_F(BakeFixture, FigureLinesMakeOneShippedTable) {
    Write("a.txt", "bundle heroes\nhero CB01 glyph=🐗 race=Human\nfigure CB01 kind=Boar\n");
    // These figure lines stand in a file that names no bundle, so a figure needs no destination,
    // unlike an icon.
    Write("b.txt", "figure B3 kind=Boar\nfigure LT05 kind=Auto\n");
    BakeAll();
    // The file is opened again on each call, so the second comparison sees the rewritten table.
    const auto read = [&] {
        std::ifstream in(out / "builtin/models/figures.json");
        std::stringstream text;
        text << in.rdbuf();
        return boost::json::parse(text.str()).as_object();
    };
    EXPECT_EQ(read(), (boost::json::object{{"B3", "Boar"}, {"CB01", "Boar"}, {"LT05", "Auto"}}));
    // This replaces both lines of the file: B3 changes kind and LT05 disappears, while CB01 comes
    // from the other file and stays.
    Write("b.txt", "figure B3 kind=Bear\n");
    // The table counts as one baked thing, however many of its lines changed; the hero's pictures
    // are kept.
    EXPECT_EQ(BakeAll().baked, 1);
    EXPECT_EQ(read(), (boost::json::object{{"B3", "Bear"}, {"CB01", "Boar"}}));
    // The table ships among the builtin files, so the manifest must not offer it as a bundle
    // resource.
    EXPECT_FALSE(Manifest().at("AssetResources").as_object().contains("figures"));
}

TEST_F(BakeFixture, SoundsBakeToClipsOfTheirLength) {
    Write("s.txt", R"(
builtin audio/ui
sound chime wave=bell notes=C5,E5,G5 step=0.1 len=0.3
builtin audio/music
music Main key=D mode=major tempo=120 chords=I,IV,V,I style=march
)");
    BakeAll();
    // Without an output device the clips can still be loaded and measured, so the test needs no
    // sound card.
    Engine::AudioSystem audio({.device = Engine::AudioSystem::Device::None});
    const auto chime = audio.LoadClipFile(out / "builtin/audio/ui/chime.wav");
    ASSERT_TRUE(chime);
    EXPECT_NEAR(chime->Length(), 0.5f, 0.01f);  // the last note starts at 0.2 and rings 0.3
    const auto music = audio.LoadClipFile(out / "builtin/audio/music/Main.wav");
    ASSERT_TRUE(music);
    // The four chords take one bar each, so 16 beats of half a second make 8 seconds.
    EXPECT_NEAR(music->Length(), 8.0f, 0.01f);  // four bars of four beats at 120 per minute
}

TEST(Recipes, BadLinesNameTheirPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"bundle a\npuddle x", "r.txt:2: unknown kind \"puddle\""},
        {"icon x glyph=🪙", "r.txt:1: say first where it goes"},
        {"bundle ../outside\nicon x glyph=🪙", "r.txt:1: not a plain relative name"},
        {"builtin /etc\nicon x glyph=🪙", "r.txt:1: not a plain relative name"},
        {"bundle a\nicon ../x glyph=🪙", "r.txt:2: not a plain relative name"},
        {"bundle a\nicon x glyph=🪙 plate=circle ground=nowhere",
         "r.txt:2: no colour named \"nowhere\""},
        {"bundle a\nicon x glyph=🪙\nbundle b\nicon x glyph=💎", "r.txt:4: \"x\" is made twice"},
        {"bundle a\nicon x size=big", "r.txt:2: size wants a number"},
        {"bundle a\nicon x glyph=q", "r.txt:2: the emoji font has no picture"},
        {"bundle a\nsound x notes=H9", "r.txt:2: not a note: H9"},
        {"bundle a\nframes f style=border", "r.txt:2: frames need colours"},
        {"icon", "r.txt:1: icon needs a name"},
        {"figure CB01 kind=Dragon", "r.txt:1: no figure kind \"Dragon\""},
        {"figure CB01 kind=Boar\nfigure CB01 kind=Bear", "r.txt:2: \"CB01\" has a figure already"},
    };
    const fs::path out = Velkar::Testing::ScratchPath("baker-bad");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from no output, so nothing from the one before can affect it.
        fs::remove_all(out);
        try {
            // Reading and baking share one try block, so a mistake may be reported by either step.
            Bake(ParseRecipes(c.text, "r.txt"), {.out = out, .sheet = false, .jobs = 1});
            ADD_FAILURE() << "baked without complaint";
        } catch (const std::exception& error) {
            // The wanted text may stand anywhere in the message, so words around it do not matter.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    fs::remove_all(out);
}

TEST(Recipes, CommentsEndLinesButColoursStay) {
    const auto lines =
        ParseRecipes("# heading\nicon a ground=#112233,#445566 # the rest\n", "r.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Get("ground"), "#112233,#445566");
    EXPECT_EQ(lines[0].line, 2);
    // Nothing of the trailing comment may be left behind as loose words.
    EXPECT_TRUE(lines[0].words.empty());
}

// The content the build bakes from the project's own recipes: a sound for every interface clip
// and music track the game numbers, and a manifest the client can read.
TEST(ShippedContent, HasEveryClipAndTrack) {
    // The test binary sits in the build folder, beside the content it baked.
    const char* build = std::getenv("DRUMVALE_BUILD");
    // The environment variable wins. Otherwise the folder comes from Linux's link to the running
    // program, so the working directory does not matter.
    const fs::path content =
        (build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path()) / "content";
    ASSERT_TRUE(fs::exists(content / "bundles/ResourceManifest.txt"))
        << "build the content target first";
    // Counts the entries directly in a folder. A missing folder throws, which fails the test.
    auto count = [&](const char* folder) {
        return std::distance(fs::directory_iterator(content / folder), fs::directory_iterator{});
    };
    // Both counts are exact, so adding or removing a clip or track means changing the number here.
    EXPECT_EQ(count("builtin/audio/ui"), 101);
    EXPECT_EQ(count("builtin/audio/music"), 25);
    for (const char* clip :
         {"tap_button", "UI_back_cancel_btn", "UI_tap", "ArcaneMaze_selectRelic"}) {
        EXPECT_TRUE(fs::exists(content / "builtin/audio/ui" / (std::string(clip) + ".wav")))
            << clip;
    }
    std::ifstream in(content / "bundles/ResourceManifest.txt");
    std::stringstream text;
    text << in.rdbuf();
    const auto manifest = boost::json::parse(text.str()).as_object();
    const auto& resources = manifest.at("AssetResources").as_object();
    // A sample of names. The four with LH12 are the pictures that one hero line makes.
    for (const char* id :
         {"CUR1", "HG", "Race_Human", "LH12", "char_big_LH12", "poster_LH12", "HS_LH12"}) {
        EXPECT_TRUE(resources.contains(id)) << id;
    }
}

// Every offer of the purchase-progress tables is named and described, as its purchase and its
// details show it, and every store's currency has a name for its tooltip: a missing text shows
// the player its bare key.
TEST(ShippedContent, NamesEveryProgressOfferAndStoreCurrency) {
    const char* build = std::getenv("DRUMVALE_BUILD");
    const fs::path config =
        (build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path()) /
        "content/config";
    const auto read = [&](const char* name) {
        std::ifstream in(config / name);
        std::stringstream text;
        text << in.rdbuf();
        return boost::json::parse(text.str()).as_object();
    };
    const auto texts = read("LOCALIZATION.json");
    // Just the keys are collected: this test asks whether a text exists, not what it says.
    std::set<std::string> keys;
    for (const auto& row : texts.at("LocalizationConfigData").as_array())
        keys.insert(std::string(row.at("key").as_string()));
    const auto tables = read("ALL_CONFIG.json");
    int offers = 0;
    for (const char* table : {"IAPPlayerProgressConfig", "IAPPlayerHeroProgressConfig"}) {
        for (const auto& row : tables.at(table).as_array()) {
            const std::string id(row.at("id").as_string());
            std::string upper = id;
            // The cast comes first because toupper is undefined for negative values, which a plain
            // char can hold.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The name's key takes the id as written, the description's key takes it in capitals:
            // an id "Pack_a" needs IAP_BUNDLE_NAME_Pack_a and STRING_CONTENT_DESCRIPTION_PACK_A.
            EXPECT_TRUE(keys.contains("IAP_BUNDLE_NAME_" + id)) << table << " " << id;
            EXPECT_TRUE(keys.contains("STRING_CONTENT_DESCRIPTION_" + upper)) << table << " " << id;
            ++offers;
        }
    }
    // Without this, empty tables would pass with nothing checked.
    EXPECT_GT(offers, 0);
    // A refresh price is "ITEM-AMOUNT|ITEM-AMOUNT...", in the store's own currency.
    for (const auto& row : tables.at("StoreRefreshConfig").as_array()) {
        const std::string price(row.at("refreshPrice").as_string());
        // "CUR1-50|CUR1-100" gives "CUR1". The first price is enough, since the later ones use the
        // same currency.
        const std::string currency = price.substr(0, price.find('-'));
        EXPECT_TRUE(keys.contains("TOOLTIP_NAME_" + currency))
            << "store " << row.at("store").as_string() << " " << currency;
    }
}

// A shipped configuration document of the build's content folder.
boost::json::object ShippedConfig(const char* name) {
    // Looks for the content the same way as the tests above. A file that is missing or does not
    // parse throws, which fails the calling test.
    const char* build = std::getenv("DRUMVALE_BUILD");
    std::ifstream in((build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path()) /
                     "content/config" / name);
    std::stringstream text;
    text << in.rdbuf();
    return boost::json::parse(text.str()).as_object();
}

// A progress offer's description names only what its reward row holds: a player who reads
// "summon scrolls" looks for scrolls among the rewards, in English and in French alike.
TEST(ShippedContent, ProgressOffersDescribeWhatTheyHold) {
    struct Word {
        const char* english;
        const char* french;
        std::set<std::string> items;  // any of them makes the word true
    };
    const std::vector<Word> words = {
        {"gold", "or", {"CUR1"}},
        {"ore", "minerai", {"CUR2"}},
        {"power essence", "essence de puissance", {"CUR6"}},
        {"hero essence", "essence de héros", {"CUR8"}},
        {"scroll", "parchemin", {"CUR12", "SELECT_SCROLL"}},
        {"gem", "gemme", {"HG"}},
    };
    // Finds a whole word in any letter case, with a plural "s" allowed. "or" is not found in
    // "orange", nor "gold" in "golden", but "gem" is found in "gems".
    const auto mentions = [](std::string text, const std::string& word) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A rejected match does not end the search. For "ore" in "more ore" the match at 1 follows
        // a letter, so the search goes on to the one at 5, which counts.
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + 1)) {
            const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
            const std::size_t end = at + word.size();
            const bool ends = end == text.size() ||
                              !std::isalpha(static_cast<unsigned char>(text[end])) ||
                              text.compare(end, 1, "s") == 0;
            if (starts && ends) return true;
        }
        return false;
    };
    const auto localization = ShippedConfig("LOCALIZATION.json");
    // Whole rows are kept by key, so both languages of a description are at hand.
    std::map<std::string, boost::json::object> texts;
    for (const auto& row : localization.at("LocalizationConfigData").as_array())
        texts[std::string(row.at("key").as_string())] = row.as_object();
    const auto tables = ShippedConfig("ALL_CONFIG.json");
    int checked = 0;
    for (const char* table : {"IAPPlayerProgressConfig", "IAPPlayerHeroProgressConfig"}) {
        for (const auto& row : tables.at(table).as_array()) {
            std::string key(row.at("id").as_string());
            for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const auto text = texts.find("STRING_CONTENT_DESCRIPTION_" + key);
            if (text == texts.end()) continue;  // the test above names missing descriptions
            std::set<std::string> held;
            // "CUR1-500;HG-20" becomes the set CUR1 and HG; the amounts play no part.
            std::stringstream items{std::string(row.at("item").as_string())};
            for (std::string item; std::getline(items, item, ';');)
                held.insert(item.substr(0, item.find('-')));
            for (const char* language : {"english", "french"}) {
                const std::string description(text->second.at(language).as_string());
                for (const Word& word : words) {
                    // The first letter of the language's name picks which of the two words to look
                    // for.
                    const bool named =
                        mentions(description, language[0] == 'e' ? word.english : word.french);
                    const bool held_one = std::ranges::any_of(
                        word.items, [&](const std::string& id) { return held.contains(id); });
                    // The check runs one way: a reward named but not held fails, a reward held but
                    // not named passes.
                    EXPECT_TRUE(!named || held_one)
                        << table << " " << row.at("id").as_string() << " (" << language
                        << ") names " << word.english << " it does not hold: " << description;
                }
            }
            ++checked;
        }
    }
    // Offers without a description are skipped, so this makes sure that at least one was really
    // compared.
    EXPECT_GT(checked, 0);
}

// Every item and signature weapon of the sample content has a picture, and no two look alike:
// a player tells a currency from a material by its glyph alone. A hero's shard shows its hero's
// portrait, and every other picture of a hero shows the same glyph as the portrait.
TEST(ShippedContent, EveryItemHasAPictureOfItsOwn) {
    const char* build = std::getenv("DRUMVALE_BUILD");
    const char* source = std::getenv("DRUMVALE_SOURCE");
    const fs::path config =
        (build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path()) /
        "content/config/ALL_CONFIG.json";
    std::ifstream in(config);
    std::stringstream text;
    text << in.rdbuf();
    const auto tables = boost::json::parse(text.str()).as_object();

    // `glyphs` goes by picture name and `portraits` by hero id. A hero line fills both, as its
    // glyph also stands on the shard "HS_" plus the id.
    std::map<std::string, std::string> glyphs, portraits;
    for (const RecipeLine& line :
         ReadRecipeFolder(fs::path(source ? source : ".") / "assets/recipes")) {
        if (line.kind == "icon") glyphs[line.name] = line.Get("glyph");
        if (line.kind == "hero") {
            portraits[line.name] = line.Get("glyph");
            glyphs["HS_" + line.name] = line.Get("glyph");
        }
    }
    std::map<std::string, std::string> owner;  // glyph -> the item that shows it
    int items = 0;
    for (const auto& row : tables.at("ItemConfig").as_array()) {
        const std::string id(row.at("itemId").as_string());
        const std::string override(row.at("overrideIcon").as_string());
        // An item with an override is drawn with that picture, so the override is what must exist
        // and be unique.
        const auto found = glyphs.find(override.empty() ? id : override);
        // This has to stop the test, because `found` is read on the next line.
        ASSERT_NE(found, glyphs.end()) << id << " has no picture";
        EXPECT_FALSE(found->second.empty()) << id;
        // emplace leaves the first owner in place, so when a second item brings the same glyph the
        // message can name both.
        const auto [first, fresh] = owner.emplace(found->second, id);
        EXPECT_TRUE(fresh) << id << " looks like " << first->second << ": " << found->second;
        ++items;
    }
    // A floor on the number of items, so a table that came out empty or cut short does not pass.
    EXPECT_GT(items, 100);
    // Signature weapons stand beside the items in the same cells.
    for (const auto& row : tables.at("SignatureSystemConfig").as_array()) {
        const std::string id(row.at("id").as_string());
        const auto found = glyphs.find(id);
        ASSERT_NE(found, glyphs.end()) << id << " has no picture";
        // The map of the items is used again, so a weapon may look neither like another weapon nor
        // like an item.
        const auto [first, fresh] = owner.emplace(found->second, id);
        EXPECT_TRUE(fresh) << id << " looks like " << first->second << ": " << found->second;
    }
    // Nor are two heroes of the roster one figure in another dress: a glyph without its gender
    // and skin marks is the figure a small hero cell shows.
    const auto figure = [](std::string glyph) {
        for (const char* mark : {"\u200D", "\u2640", "\u2642", "\uFE0F", "\U0001F3FB", "\U0001F3FC",
                                 "\U0001F3FD", "\U0001F3FE", "\U0001F3FF"}) {
            // Each mark is a complete character, so cutting it out leaves the rest readable. A
            // mage with a skin tone, a joiner, a female sign and a variation selector ends up as
            // the bare mage, equal to any other mage.
            for (size_t at = glyph.find(mark); at != std::string::npos; at = glyph.find(mark))
                glyph.erase(at, std::string_view(mark).size());
        }
        return glyph;
    };
    std::map<std::string, std::string> figureOwner;  // figure -> the hero that shows it
    for (const auto& row : tables.at("FollowerCharacter").as_array()) {
        const std::string hero(row.at("followerId").as_string());
        const std::string& glyph = portraits[hero];
        // The figure is compared, not the full glyph: two mages that differ only in skin tone
        // clash here although their glyphs differ.
        const auto [first, fresh] = figureOwner.emplace(figure(glyph), hero);
        EXPECT_TRUE(fresh) << hero << " looks like " << first->second << ": " << glyph;
    }
    const std::string full = "Full_Charractor_";
    for (const auto& [name, glyph] : glyphs) {
        if (!name.starts_with(full)) continue;
        // "Full_Charractor_LH12" belongs to hero "LH12".
        const std::string hero = name.substr(full.size());
        // Checked before the lookup below, which would otherwise add an empty portrait for an
        // unknown hero.
        ASSERT_TRUE(portraits.contains(hero)) << name;
        EXPECT_EQ(glyph, portraits[hero]) << name;
    }
}

// The symbols that stand for no item but sit beside items (the summon banners and their cells,
// the factions' marks, the guilds' emblems, the fortune wheel's buttons) show no item's glyph: a
// player would read a banner as the currency it costs. Only the wheel's coin button shows the coin
// it sells.
TEST(ShippedContent, NoBannerOrButtonLooksLikeAnItem) {
    const char* build = std::getenv("DRUMVALE_BUILD");
    const char* source = std::getenv("DRUMVALE_SOURCE");
    const fs::path root = source ? source : ".";
    std::ifstream in((build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path()) /
                     "content/config/ALL_CONFIG.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto tables = boost::json::parse(text.str()).as_object();
    std::map<std::string, std::string> glyphs;
    // The race icons are also in `glyphs`; this second map lets them be counted and checked by
    // themselves.
    std::map<std::string, std::string> races;  // race icon -> glyph
    for (const RecipeLine& line : ReadRecipeFolder(root / "assets/recipes")) {
        if (line.kind == "icon") glyphs[line.name] = line.Get("glyph");
        if (line.kind == "hero") glyphs["HS_" + line.name] = line.Get("glyph");
        if (line.kind == "icon" && line.name.starts_with("Race_"))
            races[line.name] = line.Get("glyph");
    }
    std::map<std::string, std::string> items;  // glyph -> the item that shows it
    for (const auto& row : tables.at("ItemConfig").as_array()) {
        const std::string id(row.at("itemId").as_string());
        const std::string override(row.at("overrideIcon").as_string());
        const auto found = glyphs.find(override.empty() ? id : override);
        // An item without a picture is passed over here, because the test before this one already
        // fails for it.
        if (found != glyphs.end()) items.emplace(found->second, id);
    }
    // This counts different glyphs, not items. Too few would leave the checks below little to
    // compare with.
    ASSERT_GT(items.size(), 100u);
    // Shared by the summon emblems and the guild emblems, so none of either group may repeat
    // another. The faction marks are compared with the items alone.
    std::set<std::string> seen;
    for (const SummonEmblem& emblem : kSummonEmblems) {
        const std::string glyph(emblem.glyph);
        // The text after << is put together only on failure, and then the glyph is known to be in
        // `items`, so the lookup adds no entry.
        EXPECT_FALSE(items.contains(glyph)) << emblem.sprite << " looks like " << items[glyph];
        EXPECT_TRUE(seen.insert(glyph).second) << emblem.sprite << " looks like another group";
    }
    // A faction's mark stands on hero cards and gear beside the items.
    EXPECT_EQ(races.size(), 5u);
    for (const auto& [race, glyph] : races)
        EXPECT_FALSE(items.contains(glyph)) << race << " looks like " << items[glyph];
    // A guild's emblem stands beside its rewards on the guild screens.
    int emblems = 0;
    for (const auto& [name, glyph] : glyphs) {
        if (!name.starts_with("guild_avatar_")) continue;
        ++emblems;
        EXPECT_FALSE(items.contains(glyph)) << name << " looks like " << items[glyph];
        EXPECT_TRUE(seen.insert(glyph).second) << name << " looks like another emblem or group";
    }
    // An exact count: it catches emblems lost through a renamed prefix, and has to be changed when
    // one is added.
    EXPECT_EQ(emblems, 8);
    pugi::xml_document wheel;
    // The wheel's symbols are written in its layout file, not in the recipes, so they are read
    // from there.
    ASSERT_TRUE(wheel.load_file((root / "assets/layouts/summons/wheel_main.xml").c_str()));
    for (const auto& [button, sells] : {std::pair{"fortuneMilestoneButton", ""},
                                        {"eventQuestButton", ""},
                                        {"fortuneCoinPackButton", "CUR_FORTUNE_COIN"}}) {
        // Searches the whole tree, so a button may move to another parent without breaking the
        // test.
        const auto node = wheel.find_node([&](const pugi::xml_node& n) {
            return std::string_view(n.attribute("name").value()) == button;
        });
        // A renamed or removed button stops the test here, before its label is read.
        ASSERT_TRUE(node) << button;
        const std::string glyph = node.child("Label").attribute("rawText").value();
        ASSERT_FALSE(glyph.empty()) << button;
        const auto owner = items.find(glyph);
        // The item that owns the label's glyph must match the pair's second value, so the coin
        // pack button passes only while it shows the glyph of CUR_FORTUNE_COIN.
        EXPECT_EQ(owner == items.end() ? "" : owner->second, sells) << button << ": " << glyph;
    }
}

// Every sample hero and guild boss says what creature its figure is, and the baked table the
// client ships with names them all.
TEST(ShippedContent, EveryHeroAndBossHasAFigure) {
    const char* build = std::getenv("DRUMVALE_BUILD");
    const char* source = std::getenv("DRUMVALE_SOURCE");
    const fs::path content =
        (build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path()) / "content";
    const auto read = [](const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return boost::json::parse(text.str()).as_object();
    };
    // This is the baked table, while `named` below comes from the recipe sources. A figure line
    // added without building the content again is found in the second and not in the first.
    const auto figures = read(content / "builtin/models/figures.json");
    const auto tables = read(content / "config/ALL_CONFIG.json");
    std::set<std::string> named;
    for (const RecipeLine& line :
         ReadRecipeFolder(fs::path(source ? source : ".") / "assets/recipes")) {
        if (line.kind == "figure") named.insert(line.name);
    }
    int count = 0;
    // Each pair gives a table and the column that holds its ids, so heroes and bosses go through
    // the same checks.
    for (const auto& [table, key] :
         {std::pair{"FollowerCharacter", "followerId"}, {"DungeonBossConfig", "bossId"}}) {
        for (const auto& row : tables.at(table).as_array()) {
            const std::string id(row.at(key).as_string());
            EXPECT_TRUE(named.contains(id)) << id;
            EXPECT_TRUE(figures.contains(id)) << id;
            ++count;
        }
    }
    // Heroes and bosses together. The number is exact and has to follow each one added to or
    // removed from the sample content.
    EXPECT_EQ(count, 35);
}

}  // namespace
}  // namespace Velkar::Baker
