/*
 * Ties each behaviour class to the text name it is registered under, one registerScript call per
 * class. The compiler checks the class in the angle brackets but not the string beside it, so a
 * misspelt name still builds. A new behaviour needs both its include above and a line in the
 * function.
 */
#include "common/Registration.h"

#include "behaviours/Design_10_10_CameraFollow.h"
#include "behaviours/Design_114_114_BackgroundMusic.h"
#include "behaviours/Design_178_178_8WayMovement.h"
#include "behaviours/Design_181_181_CannotExitScreen.h"
#include "behaviours/Design_189_189_4WayMovement.h"
#include "behaviours/Design_18_18_SmoothCamera.h"
#include "behaviours/Design_203_203_FireBulletWave.h"
#include "behaviours/Design_205_205_FireBullet.h"
#include "behaviours/Design_234_234_CannotExitScene.h"
#include "behaviours/Design_247_247_FaceTarget.h"
#include "behaviours/Design_285_285_ExplodeOnDeath.h"
#include "behaviours/Design_2_2_2WayHorizontalMovement.h"
#include "behaviours/Design_33_33_BackandForthVertically.h"
#include "behaviours/Design_355_355_PauseButton.h"
#include "behaviours/Design_3_3_FaceDirectionofMotion.h"
#include "behaviours/Design_4_4_JoystickMovement.h"
#include "behaviours/Design_54_54_DragandDrop.h"
#include "behaviours/Design_55_55_ScoreManager.h"
#include "behaviours/Design_56_56_Inventory.h"
#include "behaviours/Design_59_59_ZoomScene.h"
#include "behaviours/Design_5_5_FollowtheMouse.h"
#include "behaviours/Design_61_61_BackandForthHorizontally.h"
#include "behaviours/Design_62_62_AlwaysSimulate.h"
#include "behaviours/Design_84_84_FollowDragandDrop.h"
#include "engine/Registry.h"

namespace mw {

// Call this before an engine starts a scene that names one of these scripts, since a name has to
// be registered before it can be found.
void registerBehaviours() {
    // The key is "scripts." followed by the exact class name, including the repeated number. Data
    // that refers to a behaviour by this key has to change together with it.
    registerScript<Design_10_10_CameraFollow>("scripts.Design_10_10_CameraFollow");
    registerScript<Design_114_114_BackgroundMusic>("scripts.Design_114_114_BackgroundMusic");
    // This movement and the 4-way one share GridMovement, but each is registered under its own
    // name and the shared base is not registered at all.
    registerScript<Design_178_178_8WayMovement>("scripts.Design_178_178_8WayMovement");
    registerScript<Design_181_181_CannotExitScreen>("scripts.Design_181_181_CannotExitScreen");
    registerScript<Design_189_189_4WayMovement>("scripts.Design_189_189_4WayMovement");
    registerScript<Design_18_18_SmoothCamera>("scripts.Design_18_18_SmoothCamera");
    registerScript<Design_203_203_FireBulletWave>("scripts.Design_203_203_FireBulletWave");
    registerScript<Design_205_205_FireBullet>("scripts.Design_205_205_FireBullet");
    registerScript<Design_234_234_CannotExitScene>("scripts.Design_234_234_CannotExitScene");
    registerScript<Design_247_247_FaceTarget>("scripts.Design_247_247_FaceTarget");
    registerScript<Design_285_285_ExplodeOnDeath>("scripts.Design_285_285_ExplodeOnDeath");
    // The list is sorted as text, not by number: a digit sorts before an underscore, so 285_285
    // comes before 2_2, just as 189_189 comes before 18_18. The includes follow the same order,
    // which makes it easy to compare the two lists.
    registerScript<Design_2_2_2WayHorizontalMovement>("scripts.Design_2_2_2WayHorizontalMovement");
    registerScript<Design_33_33_BackandForthVertically>("scripts.Design_33_33_BackandForthVertically");
    registerScript<Design_355_355_PauseButton>("scripts.Design_355_355_PauseButton");
    registerScript<Design_3_3_FaceDirectionofMotion>("scripts.Design_3_3_FaceDirectionofMotion");
    registerScript<Design_4_4_JoystickMovement>("scripts.Design_4_4_JoystickMovement");
    registerScript<Design_54_54_DragandDrop>("scripts.Design_54_54_DragandDrop");
    registerScript<Design_55_55_ScoreManager>("scripts.Design_55_55_ScoreManager");
    registerScript<Design_56_56_Inventory>("scripts.Design_56_56_Inventory");
    registerScript<Design_59_59_ZoomScene>("scripts.Design_59_59_ZoomScene");
    registerScript<Design_5_5_FollowtheMouse>("scripts.Design_5_5_FollowtheMouse");
    registerScript<Design_61_61_BackandForthHorizontally>("scripts.Design_61_61_BackandForthHorizontally");
    registerScript<Design_62_62_AlwaysSimulate>("scripts.Design_62_62_AlwaysSimulate");
    // className() of this class returns the same text without the "scripts." prefix, so renaming
    // the class means changing that return value and this key as well.
    registerScript<Design_84_84_FollowDragandDrop>("scripts.Design_84_84_FollowDragandDrop");
}

}  // namespace mw
