// What the guild does for the profile screen: the member menu a leader or an elder opens there,
// the roles fetched again when the guild's record changes, and the name of the player's guild. The
// guild's register.cpp hands these to the profile screen.
#pragma once

#include <memory>
#include <string>

#include "engine/task/task.h"

namespace Velkar {

class ProfileScene;

namespace ProfileMemberActions {

// The member menu over the profile's manage button, then the role change or the removal chosen
// in it, each told to the player when the guild refuses it.
Engine::Task<> ManageMember(std::shared_ptr<ProfileScene> scene);
// The guild's record and applications fetched again; the shown roles follow, and a member who
// is no longer in the guild is shown as a plain profile.
Engine::Task<> Refresh(std::shared_ptr<ProfileScene> scene);
// The player's name changed: the member list shows it once it is fetched again.
void NameChanged();
// The name of the player's own guild as last fetched; empty outside a guild.
std::string OwnGuildName();

}  // namespace ProfileMemberActions

}  // namespace Velkar
