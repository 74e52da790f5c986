// The sandbox's content: bytes shared, never copied, read again when the file changes, the first
// folder winning, and documents parsed once per version of their file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <boost/json/object.hpp>

#include "sandbox/core/content.h"
#include "tests/support/scratch.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace fs = std::filesystem;
using Velkar::Testing::ScratchFolder;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Moves the file's time on, as a later save would, whatever the clock's resolution.
void Touch(const fs::path& path) {
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
}

TEST(SandboxContent, BytesAreSharedAndDocumentsParsedOncePerVersion) {
    ScratchFolder baked("content-baked");
    ScratchFolder committed("content-committed");
    Write(baked / "config/A.json", R"({"rows":[1,2]})");
    Write(committed / "config/A.json", R"({"rows":[]})");
    Write(committed / "config/B.json", R"([1])");
    const Content content({baked.Path(), committed.Path()});

    auto first = content.Read("config/A.json");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, R"({"rows":[1,2]})") << "the first folder wins";
    EXPECT_EQ(content.Read("config/A.json").get(), first.get()) << "the same bytes, not a copy";
    const auto document = content.Document("config/A.json");
    ASSERT_TRUE(document);
    EXPECT_EQ(content.Document("config/A.json").get(), document.get()) << "parsed once";
    EXPECT_EQ(content.Object("config/A.json")->at("rows").as_array().size(), 2u);

    // Changed on disk, even to the same length: read and parsed again; what a request still
    // holds stays as it was.
    Write(baked / "config/A.json", R"({"rows":[3,4]})");
    Touch(baked / "config/A.json");
    auto changed = content.Read("config/A.json");
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, R"({"rows":[3,4]})");
    EXPECT_EQ(*first, R"({"rows":[1,2]})");
    EXPECT_EQ(content.Object("config/A.json")->at("rows").as_array()[0].as_int64(), 3);

    // The document is kept; bytes nobody holds are not, so a bundle served once leaves nothing
    // behind. (Rewritten here behind the content's back: same length, same time.)
    const auto time = fs::last_write_time(baked / "config/A.json");
    const auto kept = content.Document("config/A.json");
    first.reset();
    changed.reset();
    Write(baked / "config/A.json", R"({"rows":[5,6]})");
    fs::last_write_time(baked / "config/A.json", time);
    EXPECT_EQ(content.Document("config/A.json").get(), kept.get());
    EXPECT_EQ(*content.Read("config/A.json"), R"({"rows":[5,6]})");

    // Gone from the first folder: the next folder's copy.
    fs::remove(baked / "config/A.json");
    EXPECT_EQ(*content.Read("config/A.json"), R"({"rows":[]})");
}

TEST(SandboxContent, MissingBrokenAndOtherDocuments) {
    ScratchFolder folder("content-documents");
    Write(folder / "config/broken.json", R"({"rows":)");
    Write(folder / "config/list.json", R"([1,2])");
    Write(folder / "empty.txt", "");
    const Content content({folder.Path()});

    EXPECT_FALSE(content.Read("config/none.json"));
    EXPECT_FALSE(content.Document("config/none.json"));
    EXPECT_FALSE(content.Document("config/broken.json"));
    EXPECT_TRUE(content.Read("config/broken.json")) << "the bytes are still served";
    ASSERT_TRUE(content.Document("config/list.json"));
    // Object is never null: an empty object for what is no object.
    for (const char* name : {"config/none.json", "config/broken.json", "config/list.json"})
        EXPECT_TRUE(content.Object(name)->empty()) << name;
    ASSERT_TRUE(content.Read("empty.txt"));
    EXPECT_EQ(*content.Read("empty.txt"), "");
    EXPECT_FALSE(content.Read("../" + folder.Path().filename().string() + "/empty.txt"));
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
