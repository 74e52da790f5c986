// The veteran opens the offer shown on the home screen's offer button and goes back home; the
// server keeps what the client shows.

#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheHomeOfferButtonOpensTheOfferItShows) {
    StartAtHome("veteran");

    TapShown("btnSpecialOffer");
    WaitShown("s_popupSpecialOffer");
    BackHome();
    ExpectTheServerKeptIt("a look at the home screen's offer");
}

}  // namespace
}  // namespace Velkar::Testing
