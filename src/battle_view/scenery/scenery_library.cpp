/*
 * Makes the scenery scenes in code from a table of nine kinds and hands them out by scene name.
 * Build reads the scenery id out of the name, finds its row and returns either a base with sky,
 * apron, colour groups and piece names, or one ground piece with terrain and scattered props. The
 * names listed by a base come back later as requests for pieces. Nodes and meshes are made anew on
 * each call, while the ground and prop materials are kept per scenery.
 */
#include "battle_view/scenery/scenery_library.h"

#include <array>
#include <vector>

#include "engine/render3d/figure/props.h"
#include "engine/render3d/material.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"

namespace Velkar {

using Engine::PropKind;

namespace {

// The table fills its rows by position, so the order of these fields must match them.
struct SceneryKind {
    const char* id;
    glm::vec4 ground, lane;
    std::vector<PropKind> props;
    // Also goes into the seed of each piece, so a change here reseeds terrain and lane details as
    // well as props.
    int propCount;
    // Small things strewn over the lane, so that the ground reads as a place even where the
    // camera sees only the field (the lobby).
    std::vector<PropKind> laneDetails;
    // Two colour groups: fog, sky, objects, terrain.
    std::array<Scenery::EnvironmentConfig::ColorConfig, 2> colours;
    // Light and ambient colour stand outside the colour groups; a change of group leaves them as
    // they are.
    glm::vec3 light;
    glm::vec3 ambientSky;
};

glm::vec4 C(float r, float g, float b) {
    return {r, g, b, 1};
}

// Built on the first call and constant afterwards, so pointers into it stay valid. A new row needs
// an id of its own, without a dash, because SplitEnvData cuts there, and without "_piece_",
// because Build cuts there.
const std::vector<SceneryKind>& Sceneries() {
    static const std::vector<SceneryKind> kSceneries = {
        {"meadow",
         C(0.36f, 0.62f, 0.30f),
         C(0.62f, 0.55f, 0.38f),
         {PropKind::RoundTree, PropKind::Bush, PropKind::GrassTuft, PropKind::Rock,
          PropKind::Fence},
         26,
         {PropKind::GrassTuft, PropKind::GrassTuft, PropKind::Rock, PropKind::Mushroom},
         {{{C(0.72f, 0.84f, 0.95f), C(0.30f, 0.52f, 0.92f), C(1, 1, 1), C(1, 1, 1)},
           {C(0.95f, 0.72f, 0.55f), C(0.55f, 0.35f, 0.60f), C(1, 0.85f, 0.75f),
            C(1, 0.88f, 0.75f)}}},
         {1, 0.95f, 0.86f},
         {0.52f, 0.58f, 0.72f}},
        {"forest",
         C(0.22f, 0.42f, 0.24f),
         C(0.42f, 0.34f, 0.24f),
         {PropKind::PineTree, PropKind::PineTree, PropKind::Mushroom, PropKind::Bush,
          PropKind::DeadTree},
         30,
         {PropKind::GrassTuft, PropKind::Mushroom, PropKind::Rock},
         {{{C(0.46f, 0.62f, 0.55f), C(0.20f, 0.36f, 0.40f), C(0.9f, 1, 0.9f), C(0.9f, 1, 0.9f)},
           {C(0.30f, 0.35f, 0.50f), C(0.10f, 0.14f, 0.30f), C(0.7f, 0.8f, 1), C(0.7f, 0.8f, 1)}}},
         {0.9f, 0.95f, 0.8f},
         {0.40f, 0.52f, 0.50f}},
        {"coast",
         C(0.86f, 0.78f, 0.56f),
         C(0.74f, 0.66f, 0.48f),
         {PropKind::Rock, PropKind::GrassTuft, PropKind::BrokenPillar, PropKind::Bush},
         18,
         {PropKind::Rock, PropKind::GrassTuft},
         {{{C(0.75f, 0.90f, 0.98f), C(0.25f, 0.60f, 0.95f), C(1, 1, 1), C(1, 1, 1)},
           {C(0.98f, 0.70f, 0.50f), C(0.85f, 0.40f, 0.35f), C(1, 0.85f, 0.7f), C(1, 0.85f, 0.7f)}}},
         {1, 0.96f, 0.9f},
         {0.60f, 0.70f, 0.82f}},
        {"canyon",
         C(0.74f, 0.42f, 0.26f),
         C(0.82f, 0.60f, 0.40f),
         {PropKind::Rock, PropKind::Rock, PropKind::DeadTree, PropKind::Pillar},
         20,
         {PropKind::Rock, PropKind::Rock, PropKind::GrassTuft},
         {{{C(0.95f, 0.78f, 0.58f), C(0.55f, 0.70f, 0.92f), C(1, 0.95f, 0.9f), C(1, 0.95f, 0.9f)},
           {C(0.80f, 0.45f, 0.35f), C(0.45f, 0.22f, 0.30f), C(1, 0.8f, 0.7f), C(1, 0.8f, 0.7f)}}},
         {1, 0.88f, 0.72f},
         {0.62f, 0.52f, 0.48f}},
        {"snow",
         C(0.88f, 0.92f, 0.97f),
         C(0.70f, 0.76f, 0.86f),
         {PropKind::PineTree, PropKind::Rock, PropKind::Crystal},
         22,
         {PropKind::Rock, PropKind::Crystal},
         {{{C(0.85f, 0.90f, 0.98f), C(0.50f, 0.65f, 0.90f), C(1, 1, 1), C(1, 1, 1)},
           {C(0.55f, 0.60f, 0.80f), C(0.22f, 0.25f, 0.50f), C(0.8f, 0.85f, 1), C(0.8f, 0.85f, 1)}}},
         {0.95f, 0.97f, 1},
         {0.62f, 0.70f, 0.85f}},
        {"ember",
         C(0.34f, 0.27f, 0.26f),
         C(0.44f, 0.32f, 0.26f),
         {PropKind::DeadTree, PropKind::Crystal, PropKind::Rock, PropKind::Lantern},
         22,
         {PropKind::Rock, PropKind::Crystal},
         {{{C(0.45f, 0.27f, 0.25f), C(0.28f, 0.10f, 0.16f), C(1, 0.85f, 0.75f), C(1, 0.9f, 0.85f)},
           {C(0.35f, 0.20f, 0.40f), C(0.12f, 0.06f, 0.20f), C(0.9f, 0.7f, 1), C(0.85f, 0.7f, 1)}}},
         {1, 0.7f, 0.5f},
         {0.45f, 0.32f, 0.36f}},
        {"tower",
         C(0.44f, 0.44f, 0.52f),
         C(0.60f, 0.58f, 0.64f),
         {PropKind::Pillar, PropKind::BrokenPillar, PropKind::Lantern},
         16,
         {PropKind::Rock, PropKind::BrokenPillar},
         {{{C(0.50f, 0.55f, 0.75f), C(0.18f, 0.20f, 0.45f), C(1, 1, 1), C(1, 1, 1)},
           {C(0.60f, 0.45f, 0.70f), C(0.25f, 0.12f, 0.40f), C(0.9f, 0.8f, 1), C(0.9f, 0.8f, 1)}}},
         {0.9f, 0.9f, 1},
         {0.45f, 0.48f, 0.65f}},
        {"dungeon",
         C(0.20f, 0.22f, 0.30f),
         C(0.32f, 0.30f, 0.40f),
         {PropKind::Crystal, PropKind::Mushroom, PropKind::Rock, PropKind::Lantern},
         24,
         {PropKind::Crystal, PropKind::Mushroom, PropKind::Rock},
         {{{C(0.18f, 0.20f, 0.35f), C(0.06f, 0.06f, 0.16f), C(0.8f, 0.9f, 1), C(0.8f, 0.85f, 1)},
           {C(0.30f, 0.14f, 0.22f), C(0.10f, 0.03f, 0.08f), C(1, 0.7f, 0.75f), C(1, 0.7f, 0.7f)}}},
         {0.7f, 0.75f, 1},
         {0.30f, 0.32f, 0.48f}},
        {"arena",
         C(0.78f, 0.68f, 0.50f),
         C(0.88f, 0.80f, 0.62f),
         {PropKind::Pillar, PropKind::Lantern, PropKind::Fence},
         14,
         {PropKind::Rock, PropKind::GrassTuft},
         {{{C(0.90f, 0.82f, 0.70f), C(0.45f, 0.60f, 0.90f), C(1, 1, 1), C(1, 1, 1)},
           {C(0.85f, 0.55f, 0.45f), C(0.45f, 0.25f, 0.45f), C(1, 0.85f, 0.8f), C(1, 0.85f, 0.8f)}}},
         {1, 0.94f, 0.84f},
         {0.58f, 0.58f, 0.70f}},
    };
    return kSceneries;
}

// The match is exact and case-sensitive; null means that there is no such scenery.
const SceneryKind* Find(const std::string& id) {
    for (const auto& scenery : Sceneries()) {
        if (id == scenery.id) return &scenery;
    }
    return nullptr;
}

// GetRandomSceneName leaves out its two latest picks, so four names still leave two to draw from;
// with fewer than three it could repeat a piece at once.
constexpr int kPiecesPerScenery = 4;
constexpr int kLaneDetailCount = 26;
// Both writes the names in BuildBase and splits them in Build, which keeps the two in step.
constexpr const char* kPieceInfix = "_piece_";
// How far the plain ground runs on either side of a fixed piece: past the fog's end.
constexpr float kApronLength = 80;

// The reference is the library's slot for this scenery, filled by whichever of apron and piece is
// built first. Because they share it, a tint set through a piece's terrain reaches the apron too.
Engine::MaterialPtr& GroundMaterial(Engine::MaterialPtr& ground, const SceneryKind& scenery) {
    if (!ground) ground = Engine::MakeLitMaterial(std::string(scenery.id) + " ground");
    return ground;
}

// Two bare strips of the scenery's ground, one ending where a piece laid at 0 begins and one
// starting where it ends; their seams are level like those between pieces.
std::shared_ptr<Engine::Node> BuildApron(const SceneryKind& scenery, Engine::MaterialPtr& ground) {
    auto apron = std::make_shared<Engine::Node>("apron");
    const float starts[] = {-kApronLength, SceneryLibrary::kPieceLength};
    // The strips take 7717 and 7718, so the two are not built from the same seed.
    std::uint32_t seed = 7717;
    for (const float start : starts) {
        auto strip = apron->CreateChild("strip");
        strip->SetLocalPosition({0, 0, start});
        strip->Add<Engine::MeshRenderer>(
            std::make_shared<Engine::Mesh>(Engine::BuildGroundPiece(
                SceneryLibrary::kPieceWidth, kApronLength, scenery.ground, scenery.lane, seed++)),
            GroundMaterial(ground, scenery));
    }
    // Stays hidden until ChangeEnvironment knows the spawn type.
    apron->SetActive(false);
    return apron;
}

// EnvironmentId is left unset here: ChangeEnvironment finds it different from the requested id,
// lays the first chain and fills it in.
std::shared_ptr<Engine::Node> BuildBase(const SceneryKind& scenery, Engine::MaterialPtr& ground) {
    auto root = std::make_shared<Engine::Node>(std::string("s_") + scenery.id + "_base");
    auto sky = root->CreateChild("Sky")->Add<Engine::SceneEnvironment>();
    Engine::Environment3D& environment = sky->environment;
    environment.lightColor = scenery.light;
    environment.ambientSky = scenery.ambientSky;
    // Group 0 serves until Tint sets fog, horizon and sky top from the chosen group; the other sky
    // values set here stay.
    environment.fogColor = glm::vec3(scenery.colours[0].FogColor);
    environment.skyHorizon = glm::vec3(scenery.colours[0].FogColor);
    environment.skyTop = glm::vec3(scenery.colours[0].SkyboxColor);
    // The meadow's ground (0.36, 0.62, 0.30) gives (0.216, 0.372, 0.18).
    environment.skyBottom = glm::vec3(scenery.ground) * 0.6f;
    environment.fogStart = 22;
    // Has to stay below kApronLength, here 75 against 80, or the apron could end in view.
    environment.fogEnd = 75;
    auto config = root->Add<Scenery::EnvironmentConfig>();
    config->SkyboxObject = sky;
    config->ApronObject = BuildApron(scenery, ground);
    root->AddChild(config->ApronObject);
    // Numbers start at 1, as in "meadow_piece_1" to "meadow_piece_4"; the first is also the piece
    // a fixed scenery stands on.
    for (int n = 1; n <= kPiecesPerScenery; ++n) {
        config->RandomGroupName.push_back(scenery.id + std::string(kPieceInfix) +
                                          std::to_string(n));
    }
    // With two groups, an index other than 0 or 1 makes Tint throw.
    config->ColorGroupConfig.assign(scenery.colours.begin(), scenery.colours.end());
    return root;
}

// The node names and their order are a contract with the environment manager: LoadPiece wants the
// prefix on the root, EnvironmentObject takes the root's first child as its template, and ModelOf
// looks below that for "terrain" and names beginning with "props".
std::shared_ptr<Engine::Node> BuildPiece(const SceneryKind& scenery, int number,
                                         const std::string& name, Engine::MaterialPtr& ground,
                                         Engine::MaterialPtr& props) {
    auto root =
        std::make_shared<Engine::Node>(std::string(EnvironmentManager::kBaseGroupPrefix) + name);
    auto piece = root->CreateChild("piece");
    GroundMaterial(ground, scenery);
    if (!props) props = Engine::MakeLitMaterial(std::string(scenery.id) + " props");
    // The same name gets the same seeds each time. For "forest_piece_3" this is 3 * 7919 + 30 =
    // 23787 for the terrain, then 23788 for the props and 23789 for the lane details.
    const auto seed = static_cast<std::uint32_t>(number * 7919 + scenery.propCount);
    auto terrain = piece->CreateChild("terrain");
    terrain->Add<Engine::MeshRenderer>(
        std::make_shared<Engine::Mesh>(
            Engine::BuildGroundPiece(SceneryLibrary::kPieceWidth, SceneryLibrary::kPieceLength,
                                     scenery.ground, scenery.lane, seed)),
        ground);
    auto scatter = piece->CreateChild("props");
    scatter->Add<Engine::MeshRenderer>(
        std::make_shared<Engine::Mesh>(Engine::ScatterProps(
            SceneryLibrary::kPieceWidth, SceneryLibrary::kPieceLength,
            SceneryLibrary::kLaneHalfWidth, scenery.propCount, scenery.props, seed + 1)),
        props);
    auto details = piece->CreateChild("propsLane");
    details->Add<Engine::MeshRenderer>(
        std::make_shared<Engine::Mesh>(
            Engine::ScatterLaneDetails(SceneryLibrary::kLaneHalfWidth, SceneryLibrary::kPieceLength,
                                       kLaneDetailCount, scenery.laneDetails, seed + 2)),
        props);
    auto object = root->Add<EnvironmentObject>();
    // Must equal the length of the terrain mesh: the manager moves its spawn marker by this value,
    // and another one would leave gaps or overlaps.
    object->Length = SceneryLibrary::kPieceLength;
    return root;
}

}  // namespace

// Takes a bare id such as "meadow"; a scene name such as "s_meadow_base" gives false.
bool SceneryLibrary::Knows(const std::string& sceneryId) {
    return Find(sceneryId) != nullptr;
}

// Gives null for a name of neither form or with an unknown id. ChangeEnvironment turns that into
// an exception for a base, LoadPiece into a logged error for a piece.
std::shared_ptr<Engine::Node> SceneryLibrary::Build(const std::string& sceneName) {
    // "s_" and "_base" take 7 characters, so a size above 7 leaves at least one for the id:
    // "s_meadow_base" has 13, and the 6 from position 2 are "meadow".
    if (sceneName.rfind("s_", 0) == 0 && sceneName.size() > 7 &&
        sceneName.compare(sceneName.size() - 5, 5, "_base") == 0) {
        const SceneryKind* scenery = Find(sceneName.substr(2, sceneName.size() - 7));
        return scenery ? BuildBase(*scenery, groundMaterials[scenery->id]) : nullptr;
    }
    const auto infix = sceneName.find(kPieceInfix);
    if (infix == std::string::npos) return nullptr;
    const SceneryKind* scenery = Find(sceneName.substr(0, infix));
    if (!scenery) return nullptr;
    // In "forest_piece_3" the infix stands at 6 and is 7 long, so reading starts at 13 and gives
    // 3. The number only picks the seed; text without leading digits counts as 0.
    const int number = std::atoi(sceneName.c_str() + infix + std::string(kPieceInfix).size());
    // Every copy of every piece of one scenery shares its two materials, so one tint colours all.
    return BuildPiece(*scenery, number, sceneName, groundMaterials[scenery->id],
                      propMaterials[scenery->id]);
}

}  // namespace Velkar
