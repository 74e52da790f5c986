// The gallery entries of the guild's screens, opened on the veteran's own guild.
#pragma once

namespace Velkar {

class Gallery;

void AddGuildGallery(Gallery& gallery);

}  // namespace Velkar
