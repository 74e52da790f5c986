// The gallery's pictures of the breed screen, its guide, the storage and the count popup.
#pragma once

namespace Velkar {

class Gallery;

void AddBreedGallery(Gallery& gallery);

}  // namespace Velkar
