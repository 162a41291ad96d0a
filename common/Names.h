// Names the game's scripts share: game attributes, behaviours and their blocks, input
// controls, the save slot, scene ids, actor types, sounds and the sound channels with a role.
// Texts are written exactly as the game stores them, misspellings included.
//
// Where an id lives: here when more than one chapter uses it, or a scene sheet and an actor
// sheet both do (every game attribute and control is here); in the chapter's header
// (scenes/<chapter>/<Chapter>Scenes.h) when the sheets of one chapter alone use it; in the
// unit itself when one sheet alone uses it. An id is written in one of these places only.
#pragma once

namespace mw::names {

// Game attributes. Letter case matters: "where am i" (text) and "Where am I" (number) are
// different attributes, and so are "crow gone" and "Crow gone".
namespace attr {
inline constexpr const char* AtticLightOn = "Attic light on";
inline constexpr const char* BackMapDelete = "back map delete";
inline constexpr const char* Boulder = "Boulder";
inline constexpr const char* CanReadDiary = "can read diary";
inline constexpr const char* CanSearchBody = "can search body";
inline constexpr const char* CanUseCar = "can use car";
inline constexpr const char* ComeFromLeft = "Come from left";
inline constexpr const char* Corville = "corville";
inline constexpr const char* CrowGoneLower = "crow gone";  // written by New Game only
inline constexpr const char* CrowGone = "Crow gone";
inline constexpr const char* DogRun = "Dog Run";
inline constexpr const char* Drunk = "drunk";
inline constexpr const char* ExitBuilding = "Exit building";
inline constexpr const char* FlyPlane = "flyplane";
inline constexpr const char* GotKey = "got key";
inline constexpr const char* GotLicense = "got license";
inline constexpr const char* GotMap = "Got Map";
inline constexpr const char* Hangover = "hangover";
inline constexpr const char* HeadSpin = "Head spin";
inline constexpr const char* Hit = "hit";
inline constexpr const char* InJail = "injail";
inline constexpr const char* StoryStep = "INTERNALGLOBALSCORE";
inline constexpr const char* IsDogThere = "is dog there";
inline constexpr const char* MansionLocked = "Mansion locked";
inline constexpr const char* MotherDream = "motherdream";
inline constexpr const char* OfficeWindow = "office window";
inline constexpr const char* OtherManThere = "Other man there";
inline constexpr const char* Potrait = "potrait";
inline constexpr const char* PrisonKey = "prison key";
inline constexpr const char* Safehouse = "safehouse";
inline constexpr const char* Saved = "Saved";
inline constexpr const char* ShootClock = "shoot clock";
inline constexpr const char* SoQuiet = "so quiet";
inline constexpr const char* Suitcase = "suitcase";
inline constexpr const char* Telescope = "telescope";
inline constexpr const char* Walk = "walk";  // written by New Game only
inline constexpr const char* WhereAmI = "where am i";            // text: the scene of the last autosave
inline constexpr const char* WhereAmINumber = "Where am I";      // number, written by New Game only
inline constexpr const char* WhereILiveText = "where i live text";
inline constexpr const char* Wolf = "wolf";
}  // namespace attr

// The one save slot.
inline constexpr const char* SaveSlot = "mySave";

// Behaviours by display name, and the blocks the scripts send them.
namespace behaviour {
inline constexpr const char* ScoreManager = "Score Manager";
inline constexpr const char* Walking = "2 Way Horizontal Movement";
inline constexpr const char* BackgroundMusic = "Background Music";
}  // namespace behaviour
namespace block {
inline constexpr const char* GetScore = "_customBlock_GetScore";
inline constexpr const char* IncrementScore = "_customBlock_IncrementScore";
inline constexpr const char* SetScore = "_customBlock_SetScore";
}  // namespace block
namespace field {
inline constexpr const char* CurrentScore = "_CurrentScore";
}  // namespace field

// Input controls.
namespace control {
inline constexpr const char* Up = "up";
inline constexpr const char* Down = "down";
inline constexpr const char* Left = "left";
inline constexpr const char* Right = "right";
inline constexpr const char* Space = "Space";
inline constexpr const char* Action2 = "action2";
inline constexpr const char* Enter = "enter";
inline constexpr const char* DogRun = "dog run";
}  // namespace control

// Animations the scripts set by name.
namespace animation {
inline constexpr const char* LeftIdle = "Left Idle";
inline constexpr const char* RightIdle = "Right Idle";
}  // namespace animation

// Scene ids, named after the scenes' stored names.
namespace scene {
inline constexpr int Scene1 = 1;                 // "Scene 1": the motel room, first visit
inline constexpr int OpeningStatement = 3;       // "pening Statement"
inline constexpr int TravelToCorville = 4;
inline constexpr int OpeningScene = 16;
inline constexpr int Scene2 = 18;                // outside the motel
inline constexpr int OfficeWindow = 20;
inline constexpr int Scene3 = 21;
inline constexpr int Scene4 = 22;
inline constexpr int Scene5 = 23;
inline constexpr int Scene6 = 24;
inline constexpr int Scene7 = 25;
inline constexpr int Scene1NoAerial = 26;        // the motel room, later visits
inline constexpr int Bathroom = 27;
inline constexpr int Bathroom2 = 28;
inline constexpr int ShopWindow = 29;
inline constexpr int Credits = 30;               // "Credtis"
inline constexpr int StartMenu = 31;
inline constexpr int Scene8 = 32;
inline constexpr int Scene9 = 33;                // Corville, where the car stands
inline constexpr int Scene11 = 35;
inline constexpr int Scene12 = 36;
inline constexpr int Map = 45;
inline constexpr int BogsCreek1 = 61;
inline constexpr int FlyPlane = 64;
inline constexpr int WarehouseScene = 65;
inline constexpr int FlyPlaneText = 66;
inline constexpr int InsideSuitcase = 73;
inline constexpr int SuitcaseLock = 74;
inline constexpr int SuitcaseLock2 = 75;
inline constexpr int MotelDrawer = 76;
inline constexpr int TravelToBoss = 86;
inline constexpr int EndCredits = 94;
inline constexpr int MotherDream = 95;
inline constexpr int DogKilledYou = 100;
inline constexpr int ShotByZururEvive = 102;
inline constexpr int CopyOfMotelDrawer = 104;
inline constexpr int InsideToilet = 105;
inline constexpr int CopyOfInsideToilet = 106;
inline constexpr int BeginningStatic = 109;
inline constexpr int StartNewGameStatic = 110;
inline constexpr int LindmoorPictures = 111;
inline constexpr int AndroidSplashScreen = 112;
}  // namespace scene

// Actor types the scene sheets create or test against.
namespace actorType {
inline constexpr int Player = 0;
inline constexpr int CreditCard2 = 204;
inline constexpr int CreditCard1 = 206;
inline constexpr int CreditCard3 = 208;
inline constexpr int CreditCard4 = 210;
inline constexpr int PlayerPlane = 335;
inline constexpr int FallingObstacle = 351;
inline constexpr int EnemyBullet = 390;
inline constexpr int PlayerBullet = 392;
inline constexpr int CreditCard5 = 533;
inline constexpr int OpenCellDoor = 467;
inline constexpr int CopsCaption = 510;
inline constexpr int BossFloorCaption = 650;
inline constexpr int ChasingDog = 626;
inline constexpr int MapButton = 670;
inline constexpr int LeftArrowButton = 690;
inline constexpr int RightArrowButton = 692;
inline constexpr int SkyDecor = 706;
}  // namespace actorType

// Sounds several scenes play.
namespace sound {
inline constexpr int StudioSplash = 332;
inline constexpr int Chime = 365;
inline constexpr int InteriorLoop = 430;  // the opening's loop on channel 20
inline constexpr int ItemTaken = 432;
inline constexpr int Ambience = 433;
inline constexpr int LockOpens = 434;
inline constexpr int MenuClick = 435;
inline constexpr int MapClick = 436;
inline constexpr int Door = 529;
inline constexpr int Cue = 536;
inline constexpr int FlyingMusic = 546;
inline constexpr int MainLoop = 676;
inline constexpr int RoomLoop = 708;
inline constexpr int Drawer = 710;
inline constexpr int Dream = 711;
inline constexpr int FirstVisit = 732;
inline constexpr int Sting = 733;
}  // namespace sound

// Sound channels with a role across the game; the others are named by number.
inline constexpr int StreetSoundChannel = 4;  // the street sound of Durby's and Corville's ends
inline constexpr int TravelChannel = 5;       // the driving loop
inline constexpr int MainLoopChannel = 6;     // the main background loop, sound 676
inline constexpr int WindChannel = 7;         // the wind of the streets
inline constexpr int AmbienceChannel = 9;     // the ambience loop, sound 433
inline constexpr int InteriorChannel = 20;    // the opening's loop 430; interiors of other towns
inline constexpr int DogChaseChannel = 23;    // the dog chase
inline constexpr int TitleMusicChannel = 25;  // the title menu's music
inline constexpr int CutInMuteChannel = 28;   // muted for good by the cut-ins

}  // namespace mw::names
