/*
 * Holds one reader per formation place in an array indexed by the enum.
 */
#include "core/save/feature_formations.h"

#include <array>

namespace Velkar::FeatureFormations {

namespace {

// Counts the places from the last enumerator, so a new place must go before TokensHunter or
// replace it here.
constexpr std::size_t kPlaces = static_cast<std::size_t>(FeatureFormation::TokensHunter) + 1;

std::array<Reader, kPlaces>& Readers() {
    static std::array<Reader, kPlaces> readers;
    return readers;
}

}  // namespace

void Bind(FeatureFormation place, Reader reader) {
    Readers()[static_cast<std::size_t>(place)] = std::move(reader);
}

std::vector<std::string>* Find(FeatureFormation place) {
    // An unbound place and a feature without data both answer null.
    const Reader& reader = Readers()[static_cast<std::size_t>(place)];
    return reader ? reader() : nullptr;
}

void Clear() {
    Readers() = {};
}

}  // namespace Velkar::FeatureFormations
