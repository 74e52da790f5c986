// The banners of community letters, downloaded from the sandbox like any picture of the web:
// each letter shows its own, and one that fails to arrive shows the built-in banner.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "records/social/mail_records.h"
#include "screens/assets/resource_manager.h"
#include "screens/manager/scene_manager.h"
#include "social/mail/inbox_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class MailBanner : public GameFixture {
protected:
    static const Engine::Sprite* Default() {
        return ResourceManager::Instance().FindSprite(InboxManager::kBannerDefault);
    }
    // The banner addresses of the community letters, once the mailbox has arrived.
    static std::vector<std::string> BannerUrls() {
        std::vector<std::string> urls;
        const auto mails = InboxManager::GetMails(std::string(InboxManager::kCommunity));
        if (mails)
            for (const auto& mail : *mails)
                if (!mail->bannerUrl.empty()) urls.push_back(mail->bannerUrl);
        return urls;
    }
};

TEST_F(MailBanner, EachCommunityLetterShowsItsOwnBannerAndAFailedOneTheBuiltInBanner) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([] {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_idle_menu") && !manager->ActiveShield();
    }));
    // From now on the tournament banner fails; the next mailbox replaces the banners whole.
    EXPECT_EQ(Control("fault /mail/banners/Banner_Tournament.png 500 100"), "ok");
    InboxManager::ForceLoad();
    ASSERT_TRUE(RunUntil([] { return BannerUrls().size() == 2; })) << "two community letters";
    const std::vector<std::string> urls = BannerUrls();
    const std::string festival = urls[0].ends_with("Festival.png") ? urls[0] : urls[1];
    const std::string tournament = urls[0].ends_with("Festival.png") ? urls[1] : urls[0];
    ASSERT_TRUE(RunUntil([&] { return InboxManager::GetBanner(festival) != Default(); }))
        << "the festival banner arrives";
    const Engine::Sprite* banner = InboxManager::GetBanner(festival);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->size.x, 720);
    ASSERT_TRUE(RunUntil([&] { return InboxManager::GetBanner(tournament) == Default(); }))
        << "a banner that did not arrive";
    EXPECT_EQ(InboxManager::GetBanner("file:///etc/passwd"), Default());
}

}  // namespace
}  // namespace Velkar::Testing
