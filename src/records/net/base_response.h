// The envelope of every server answer: the error fields and the rewards the request granted.
#pragma once

#include "records/core/items.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"

namespace Velkar {

// Server notices carried by an answer.
struct NoticeObj {
    bool mailbox = false;
    VELKAR_RECORD(NoticeObj, mailbox)
};

// Every response derives from it. `errorMessage` is empty on success; `httpCode` is written by
// the client after reading.
struct BaseResponse {
    std::string errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    Ref<NoticeObj> noticeObj;
    DicEquipmentCard rewardEquipments;
    std::vector<Ref<InventoryHeroCard>> rewardHeroes;
    std::vector<Ref<ArtifactModel>> rewardArtifacts;
    DicItem rewardItems;
    DicItem rewards;
    std::vector<std::string> avatarFrames;

    bool Failed() const { return !errorMessage.empty(); }

    VELKAR_RECORD(BaseResponse, errorMessage, errorCode, httpCode, noticeObj, rewardEquipments,
                  rewardHeroes, rewardArtifacts, rewardItems, rewards, avatarFrames)
};

}  // namespace Velkar
