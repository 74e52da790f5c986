// Every section type of the save, for the files that read many of them (the reader, the sample
// saves, tools). Feature code includes the one section header it needs instead.
#pragma once

#include "records/boot/account_save.h"
#include "records/campaign/campaign_save.h"
#include "records/core/items.h"
#include "records/core/save_records.h"
#include "records/equipment/equipment_save.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/net/base_response.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_save.h"
#include "records/social/social_save.h"
#include "records/summons/summon_save.h"
