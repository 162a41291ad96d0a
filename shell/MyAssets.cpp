/*
 * Holds the game's settings and the tables of controls, scenes and graphics, and feeds them to the
 * engine. Constructing the object defines the controls; loadResources and loadScenes then fill the
 * maps they are given and report progress as they go, in the ranges 15 to 40 and 90 to 99. The
 * graphics come from a compact list of steps, which resourceTable expands once into keys and
 * paths. A step's position in that list is its number, and loadResources relies on this to match
 * resources with progress.
 */
#include "shell/MyAssets.h"

#include "engine/Engine.h"

namespace mw {

// The same 480 by 320 as kWidth and kHeight in ApplicationMain, but held separately, so a change
// of design size has to be made in both places.
int MyAssets::stageWidth = 480;
int MyAssets::stageHeight = 320;
bool MyAssets::landscape = true;
bool MyAssets::autorotate = false;
bool MyAssets::stretchToFit = true;
bool MyAssets::scaleToFit1 = false;
bool MyAssets::scaleToFit2 = false;
bool MyAssets::scaleToFit3 = false;
int MyAssets::scaleMode = 0;
bool MyAssets::startInFullScreen = false;
double MyAssets::maxScale = 1.0;
double MyAssets::gameScale = 1.0;
std::string MyAssets::gameImageBase = "1x";
bool MyAssets::always1x = false;
bool MyAssets::antialias = true;
// This id has to exist in sceneTable; 112 is its last row.
int MyAssets::initSceneID = 112;
int MyAssets::physicsMode = 0;
bool MyAssets::releaseMode = true;
bool MyAssets::showConsole = false;
bool MyAssets::debugDraw = false;
std::string MyAssets::whirlID = "";
bool MyAssets::adPositionBottom = true;
std::string MyAssets::mochiID = "";
std::string MyAssets::cpmstarID = "";
std::string MyAssets::newgroundsID = "";
std::string MyAssets::newgroundsKey = "";
bool MyAssets::disableBackButton = false;

// Returns a literal, so changing maxScale or gameImageBase alone leaves the paths built in
// resourceTable as they are.
std::string MyAssets::imageBase() {
    // maxScale 1.0 holds the image scale at 1 on every screen
    return "1x";
}

const std::vector<std::pair<std::string, int>>& MyAssets::controls() {
    static const std::vector<std::pair<std::string, int>> table = {
        {"up", 38}, {"down", 40}, {"left", 37}, {"right", 39},
        {"Space", 32}, {"action2", 88}, {"enter", 13}, {"dog run", 65},
    };
    return table;
}

// The rows are not sorted by id. Their order affects only the progress shown, because loadScenes
// stores the names in a map keyed by id.
const std::vector<std::pair<int, std::string>>& MyAssets::sceneTable() {
    static const std::vector<std::pair<int, std::string>> table = {
        {1, "Scene 1"}, {3, "pening Statement"}, {4, "Travel to corville"}, {16, "Opening Scene"}, {18, "Scene 2"},
        {21, "Scene 3"}, {20, "Office Window"}, {23, "Scene 5"}, {22, "Scene 4"}, {25, "Scene 7"},
        {24, "Scene 6"}, {27, "Bathroom"}, {26, "Scene 1 no aerial"}, {29, "Shop window scene"}, {28, "Bathroom 2"},
        {31, "Start Menu"}, {30, "Credtis"}, {34, "Scene 10"}, {35, "Scene 11"}, {32, "Scene 8"},
        {33, "Scene 9"}, {38, "Scene 14"}, {39, "Scene 15"}, {36, "Scene 12"}, {37, "Scene 13"},
        {42, "Pol station 2"}, {43, "Scene 16"}, {40, "Inside Bar scene"}, {41, "Pol station 1"}, {46, "Travel to Durby"},
        {47, "Travel to Home"}, {44, "Scene 17"}, {45, "Map"}, {49, "Travel to Bogs Creek"}, {55, "mansion 3"},
        {54, "mansion 2"}, {53, "mansion 1"}, {59, "mansion 7"}, {58, "mansion 6"}, {57, "mansion 5"},
        {56, "mansion 4"}, {63, "Bogs Creek 3"}, {62, "Bogs Creek 2"}, {61, "Bogs Creek 1"}, {60, "mansion 8"},
        {68, "Airfield Scene"}, {69, "Chase Plane scene"}, {70, "Inside Tent"}, {71, "notepad"}, {64, "Fly Plane"},
        {65, "Warehouse Scene"}, {66, "fly plane text"}, {67, "Boss dream scene"}, {76, "Motel Drawer"}, {77, "Landscape scene"},
        {78, "plane crash scene"}, {79, "plane crash scene 2"}, {72, "Inside tent 2"}, {73, "inside suitcase"}, {74, "Suitcase lock"},
        {75, "Suitcase lock 2"}, {85, "Diary Inside"}, {84, "Mansion Clock"}, {87, "Skyscraper 1"}, {86, "Travel to Boss"},
        {81, "prison key"}, {80, "In Jail"}, {83, "Copy of Pol station 2"}, {82, "In Jail 2"}, {93, "Skyscarper cops"},
        {92, "Black death scene 2"}, {95, "Mother dream scene"}, {94, "End Credits"}, {89, "sniper scope scene"}, {88, "Skyscraper 2"},
        {91, "Black death scene"}, {90, "Skyscraper 2 boss dead"}, {102, "Shot by zurur evive"}, {103, "Copy of Scene 11"}, {100, "Dog Killed You"},
        {101, "Very End Scene"}, {98, "mother note"}, {99, "Mansion Drawer"}, {96, "note to daniels"}, {97, "Police Drawer"},
        {110, "Start new game static"}, {111, "Lindmoor pictures"}, {108, "Fusebox"}, {109, "Beginning static"}, {106, "Copy of Inside Toilet"},
        {107, "Attic lights off"}, {104, "Copy of Motel Drawer"}, {105, "Inside Toilet"}, {112, "Android Splash Screen"},
    };
    return table;
}

namespace {

// One registration step: a sprite's strips, a background's frames, the tileset, the font,
// or nothing (the step only moves the progress on).
struct Step {
    // Selects the case in resourceTable that builds the keys and paths.
    char kind;  // 'S', 'B', 'T', 'F', 'E'
    int id;
    // The number of strips for 'S' or frames for 'B'; the 'T' and 'F' cases don't read it.
    int count;
};
constexpr Step S(int id, int strips = 1) { return {'S', id, strips}; }
constexpr Step B(int id, int frames = 1) { return {'B', id, frames}; }
constexpr Step T(int id) { return {'T', id, 1}; }
constexpr Step F(int id) { return {'F', id, 1}; }
// Adds no resource but still takes up a step number, so removing one shifts the steps after it and
// changes the total.
constexpr Step E() { return {'E', 0, 0}; }

// The index in this array is the step number: S(1, 5) is step 0 and registers five strips, T(2) is
// step 1, and F(23) is step 3 and registers two files. Keys carry the id but not the kind, so a
// sprite and a background with the same id would share keys such as "48-0.png".
constexpr Step kSteps[] = {
        S(1, 5), T(2), S(16), F(23), B(48), S(54), B(76), S(78), E(), S(75),
        S(80), S(111), E(), S(104), S(138), S(131), B(155), E(), E(), E(),
        E(), S(146), S(148), S(150), S(171), S(169), S(175), S(173), S(163), E(),
        B(160, 4), S(167), S(165), S(187), S(185), S(191), B(188), S(179), S(177), B(180),
        B(181), S(205), S(207), S(200), S(202), B(196), S(198), S(193), S(195), S(220),
        S(222), B(223), S(218), S(213), S(215), S(209), S(211), B(239), S(238, 2), B(236, 4),
        S(228), S(226), S(255), B(252), E(), B(250), B(251), B(248), E(), B(246),
        B(247), E(), B(245), B(242), E(), S(241), S(275), S(273), S(279), S(277),
        B(283), S(282), E(), B(287), B(286), E(), E(), B(258), S(257), S(262),
        S(260), S(266), S(264), S(270), S(268), E(), B(289), B(291), B(294), E(),
        B(296), S(343), S(341), S(339), B(337), S(336), B(350), S(347), S(345), B(334),
        B(328), B(380), B(383), S(356), S(358), S(352), S(354, 2), S(360), S(362), S(408),
        S(415), S(412), S(403), B(406), S(405), S(395), S(393), B(398), S(397, 2), S(387, 2),
        S(385), S(391), S(389), E(), S(443), S(445), S(447), S(425), S(427), S(417),
        S(419), E(), B(423), S(422), S(479), S(477), S(475), S(473), S(471), S(468),
        E(), S(466), S(464, 4), S(462), S(460, 2), B(458), E(), E(), B(454), S(453),
        S(451), S(449), S(509, 2), S(511), S(505), S(507), B(501), S(503), E(), S(492),
        B(495), S(494), S(489), B(490), B(487), S(486, 2), S(481), S(483), S(551), S(548),
        S(544), S(559, 2), S(557, 3), S(555), S(553), S(567), S(565), S(563), S(561), S(575),
        S(573), S(571), S(569), S(517), S(513), S(515, 3), S(525), S(527), S(523), S(534),
        B(528), S(538), S(611), S(609), S(615), S(613), B(618), S(617), S(623), S(620),
        B(621), S(627), S(625), S(631), S(629), S(633), S(639), S(577), S(579), S(581),
        S(583), S(585), S(587), S(589), S(591), S(593), S(595), S(597), S(599), S(601),
        S(603), S(605), S(607), E(), E(), E(), E(), E(), S(673), S(703),
        S(701), S(699), E(), B(697), B(694), S(693), S(691), S(653, 2), S(655, 2), S(649),
        S(651), S(645), S(647), S(641), E(), S(669, 2), S(671), S(665), S(667), S(660),
        S(663), S(658), E(), S(745), S(750), B(748), E(), S(738), E(), S(743),
        S(741), S(762), S(760, 2), E(), B(765, 5), S(755), S(753), S(758), B(756), S(715),
        S(717), S(719), S(707), S(731), E(), S(721), S(723), S(726, 2), S(774), E(),
        S(779), S(776), B(777),
};
// loadResources counts up to kResourceSteps, not to the end of this array. Without this check,
// steps added here without raising the constant would be left unregistered.
static_assert(sizeof kSteps / sizeof kSteps[0] == MyAssets::kResourceSteps);

// Sprite 655 has no strip 0: its two strips are 1 and 2.
int firstStrip(int sprite) { return sprite == 655 ? 1 : 0; }

// The progress after registration k of n, climbing `span` over `divisor` steps.
int progressAfter(int base, int span, int divisor, int k) {
    // The division is done in double, since 25 / 284 in integers would be 0. The cast drops the
    // fraction: with base 15, span 25 and divisor 284, step 11 gives 15 + 0.97, shown as 15, and
    // step 12 gives 15 + 1.06, shown as 16.
    return base + static_cast<int>(k * (static_cast<double>(span) / divisor));
}

}  // namespace

const std::vector<MyAssets::Resource>& MyAssets::resourceTable() {
    // Built on the first call and kept, so the image folder is read just once.
    static const std::vector<Resource> table = [] {
        std::vector<Resource> out;
        const std::string base = "assets/graphics/" + imageBase();
        int k = 0;
        for (const Step& s : kSteps) {
            const std::string id = std::to_string(s.id);
            switch (s.kind) {
                case 'S':
                    // The count is added to the first strip's number: sprite 1 with 5 strips gives
                    // "1-0.png" to "1-4.png", while sprite 655 with 2 gives "655-1.png" and
                    // "655-2.png".
                    for (int n = firstStrip(s.id); n < firstStrip(s.id) + s.count; ++n) {
                        const std::string part = id + "-" + std::to_string(n) + ".png";
                        out.push_back({part, base + "/sprite-" + part, false, k});
                    }
                    break;
                case 'B':
                    for (int n = 0; n < s.count; ++n) {
                        const std::string part = id + "-" + std::to_string(n) + ".png";
                        out.push_back({part, base + "/background-" + part, false, k});
                    }
                    break;
                case 'T': out.push_back({id + ".png", base + "/tileset-" + id + ".png", false, k}); break;
                case 'F':
                    // A font needs two entries in the same step, the text description and its
                    // image; the true marks the first as text.
                    out.push_back({id + ".fnt", base + "/font-" + id + ".fnt", true, k});
                    out.push_back({id + ".png", base + "/font-" + id + ".png", false, k});
                    break;
                default: break;
            }
            // Outside the switch, so that empty steps are counted too and the numbers stay equal
            // to the positions in kSteps.
            ++k;
        }
        return out;
    }();
    return table;
}

MyAssets::MyAssets(Engine* engine) {
    if (!engine) return;  // nothing to define the controls on
    // The key goes in as a list of one.
    for (const auto& [name, key] : controls()) engine->input().defineControl(name, {key});
}

void MyAssets::loadScenes(std::map<int, std::string>& scenes) {
    const auto& table = sceneTable();
    for (size_t k = 0; k < table.size(); ++k) {
        // Assignment means that a name already stored under the same id is replaced; other entries
        // in the map are left alone.
        scenes[table[k].first] = table[k].second;
        // The divisor 94 is the number of rows in sceneTable. The last row has k = 93, which gives
        // 90 + 9.89, so the progress ends at 99 here and not at 100.
        Data::instance().updatePreloader(progressAfter(90, 10, 94, static_cast<int>(k)));
    }
}

void MyAssets::loadResources(AssetMap& assets) {
    // The files themselves are read when first drawn: a missing one is logged there, once.
    const auto& table = resourceTable();
    size_t i = 0;
    for (int k = 0; k < kResourceSteps; ++k) {
        // One pass is enough because resourceTable lists its entries in rising step order. An
        // entry out of order would stop i there and leave it and those after it unregistered. For
        // an empty step, such as step 8, the loop body doesn't run and only the progress is
        // updated.
        for (; i < table.size() && table[i].step == k; ++i)
            assets.set(table[i].key, AssetEntry{table[i].path, table[i].text, true});
        // Climbs from 15 at step 0 to 40. The last step, 292, gives 15 + 25.7, which the cast cuts
        // to 40, so the larger step count doesn't push it past the range.
        Data::instance().updatePreloader(progressAfter(15, 25, 284, k));
    }
}

}  // namespace mw
