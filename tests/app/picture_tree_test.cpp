#include "tools/drive/picture_tree.h"

#include <gtest/gtest.h>

namespace Velkar::Drive {
namespace {

// A home screen as the driver's tree prints it, and the same screen a few seconds and a few
// blows of the idle battle later.
constexpr std::string_view kHome =
    "SoundManager\n"
    "Battle/Scenery/piece [0,0 540x960]\n"
    "InGameMenu/HpLost/HpLostEnemy [143,612 210x100] \"1800\"\n"
    "safeRoot/topRoot/powerText [138,858 388x26] \"334K\"\n"
    "safeRoot/left/sevendayEventButton/Label [18,498 56x21] \"7 Days\"\n"
    "safeRoot/left/coodownSevenday [18,483 56x15] \"06d:14h\"\n"
    "safeRoot/right/breedBoxButton/Label [470,498 56x21] \"Breed\"\n"
    "scroll/content/LH11-instanceIdh00000005-Star14 [20,474 94x94]\n";
constexpr std::string_view kHomeLater =
    "SoundManager\n"
    "Battle/Scenery/piece [0,0 540x960]\n"
    "InGameMenu/HpLost/HpLostEnemy [190,608 210x100] \"8221\"\n"
    "InGameMenu/Speech/dialogue [95,519 260x49] \"Steel and courage!\"\n"
    "safeRoot/topRoot/powerText [138,858 388x26] \"335K\"\n"
    "safeRoot/left/sevendayEventButton/Label [18,498 56x21] \"7 Days\"\n"
    "safeRoot/left/coodownSevenday [18,483 56x15] \"06d:13h\"\n"
    "safeRoot/right/breedBoxButton/Label [470,498 56x21] \"Breed\"\n"
    "scroll/content/LH11-instanceIdh00000005-Star14 [20,474 94x94]\n";

TEST(PictureTree, KeepsWhatThePictureShowsWithItsNumbersMasked) {
    EXPECT_EQ(PictureTree(kHome),
              "safeRoot/topRoot/powerText [###,### ###x##] \"###K\"\n"
              "safeRoot/left/sevendayEventButton/Label [##,### ##x##] \"# Days\"\n"
              "safeRoot/left/coodownSevenday [##,### ##x##] \"##d:##h\"\n"
              "safeRoot/right/breedBoxButton/Label [470,498 56x21] \"Breed\"\n"
              "scroll/content/LH11-instanceIdh00000005-Star14 [20,474 94x94]\n");
    // Time passing, the battle moving and the power growing change no line of the picture.
    EXPECT_EQ(PictureTree(kHome), PictureTree(kHomeLater));
}

TEST(PictureTree, TellsARenamedControlAndANewOne) {
    const std::string was = PictureTree(
        "tabs/tabComingSoon/label [436,15 92x25] \"More\"\n"
        "right/breedBoxButton/Label [470,498 56x21] \"Breeding\"\n");
    const std::string now = PictureTree(
        "tabs/tabComingSoon/label [436,15 92x25] \"Soon\"\n"
        "right/breedBoxButton/Label [470,498 56x21] \"Breed\"\n"
        "left/customPackButton [5,437 81x38]\n");
    EXPECT_EQ(PictureTreeDifferences(was, now, 10),
              (std::vector<std::string>{
                  "- tabs/tabComingSoon/label [436,15 92x25] \"More\"",
                  "- right/breedBoxButton/Label [470,498 56x21] \"Breeding\"",
                  "+ tabs/tabComingSoon/label [436,15 92x25] \"Soon\"",
                  "+ right/breedBoxButton/Label [470,498 56x21] \"Breed\"",
                  "+ left/customPackButton [5,437 81x38]",
              }));
    // A control that moved is a changed line, wherever it went; the list stops at the limit.
    EXPECT_EQ(
        PictureTreeDifferences(PictureTree("a [120,1 10x10]\nb [1,1 9x9]\n"),
                               PictureTree("a [180,1 10x10]\nb [1,2 9x9]\n"), 3),
        (std::vector<std::string>{"- a [120,1 10x10]", "- b [1,1 9x9]", "+ a [180,1 10x10]"}));
    EXPECT_TRUE(PictureTreeDifferences(was, was, 10).empty());
}

}  // namespace
}  // namespace Velkar::Drive
