/*
 * Enters the game's component classes in the type registry, each with the class it extends and the
 * name that data uses for it. The calls run from top to bottom, and a base that is itself a game
 * class is entered before the classes built on it. Most playable objects descend from Item, while
 * controllers, menus and interface parts extend the engine's Component directly. A new component
 * needs both its header above and a line in the function below.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsControllerUpd.h"
#include "game/bodies/ClothItem.h"
#include "game/bodies/RagdollBone.h"
#include "game/bodies/RagdollBoneRobot.h"
#include "game/bodies/RagdollItem.h"
#include "game/bodies/RagdollRobotItem.h"
#include "game/core/AudioController.h"
#include "game/connections/Merge.h"
#include "game/connections/MergeController.h"
#include "game/connections/MergeRope.h"
#include "game/connections/MergeSpring.h"
#include "game/connections/MergeSteelDistanse.h"
#include "game/connections/MergeSteelFixed.h"
#include "game/core/Game.h"
#include "game/core/Settings.h"
#include "game/creatures/LivingItem.h"
#include "game/input/CameraController.h"
#include "game/input/GrabController.h"
#include "game/input/InputController.h"
#include "game/input/SelectController.h"
#include "game/input/SpawnController.h"
#include "game/items/BlinkerItem.h"
#include "game/items/Item.h"
#include "game/items/LuminosItem.h"
#include "game/items/PrimitiveItem.h"
#include "game/items/RubbishItem.h"
#include "game/machines/CarItem.h"
#include "game/machines/JetEngineItem.h"
#include "game/machines/MechanismWheelItem.h"
#include "game/machines/PropellerMechanismItem.h"
#include "game/machines/ThrusterItem.h"
#include "game/machines/WheelMachineItem.h"
#include "game/menus/MenuPause.h"
#include "game/menus/SceneChanger.h"
#include "game/menus/SettingsUI.h"
#include "game/menus/UIControllerMenu.h"
#include "game/menus/VideoGuide.h"
#include "game/syringes/SyringeItem.h"
#include "game/ui/ButtonListeners.h"
#include "game/ui/InventoryItem.h"
#include "game/ui/ItemMenu.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UIController.h"
#include "game/weapons/C4Item.h"
#include "game/weapons/FireworkItem.h"
#include "game/weapons/FlamethrowerItem.h"
#include "game/weapons/GunArmsItem.h"
#include "game/weapons/GunItem.h"
#include "game/weapons/MineItem.h"
#include "game/weapons/RPGBulletItem.h"
#include "game/weapons/RPGItem.h"
#include "game/weapons/TNTItem.h"
#include "engine/core/reflection/Register.h"

namespace game {

void RegisterGameTypes(ka::TypeRegistry& types) {
    // The name is a string of its own, so renaming a class leaves the name in data as it was, and
    // changing the string means changing the data with it.
    ka::RegisterComponent<Game, ka::Component>(types, "Game");
    ka::RegisterComponent<Settings, ka::Component>(types, "Settings");
    ka::RegisterComponent<CameraController, ka::Component>(types, "CameraController");
    ka::RegisterComponent<GrabController, ka::Component>(types, "GrabController");
    ka::RegisterComponent<InputController, ka::Component>(types, "InputController");
    ka::RegisterComponent<SelectController, ka::Component>(types, "SelectController");
    ka::RegisterComponent<SpawnController, ka::Component>(types, "SpawnController");
    // Root of the item family; the entries below that give Item as their base rely on this one
    // standing first.
    ka::RegisterComponent<Item, ka::Component>(types, "Item");
    ka::RegisterComponent<BlinkerItem, Item>(types, "BlinkerItem");
    ka::RegisterComponent<LuminosItem, Item>(types, "LuminosItem");
    ka::RegisterComponent<PrimitiveItem, Item>(types, "PrimitiveItem");
    ka::RegisterComponent<RubbishItem, Item>(types, "RubbishItem");
    ka::RegisterComponent<SceneChanger, ka::Component>(types, "SceneChanger");
    ka::RegisterComponent<SettingsUI, ka::Component>(types, "SettingsUI");
    ka::RegisterComponent<UIControllerMenu, ka::Component>(types, "UIControllerMenu");
    ka::RegisterComponent<ButtonListeners, ka::Component>(types, "ButtonListeners");
    ka::RegisterComponent<InventoryItem, ka::Component>(types, "InventoryItem");
    ka::RegisterComponent<ItemMenu, ka::Component>(types, "ItemMenu");
    ka::RegisterComponent<ItemUI, ka::Component>(types, "ItemUI");
    ka::RegisterComponent<UIController, ka::Component>(types, "UIController");
    // An item that is also a base: C4Item, MineItem and, further down, RPGBulletItem extend it.
    ka::RegisterComponent<TNTItem, Item>(types, "TNTItem");
    ka::RegisterComponent<C4Item, TNTItem>(types, "C4Item");
    ka::RegisterComponent<MineItem, TNTItem>(types, "MineItem");
    ka::RegisterComponent<GunItem, Item>(types, "GunItem");
    // A sibling of GunItem, not a child of it; RPGItem and FlamethrowerItem build on this one.
    ka::RegisterComponent<GunArmsItem, Item>(types, "GunArmsItem");
    ka::RegisterComponent<RPGItem, GunArmsItem>(types, "RPGItem");
    // The projectile belongs to the TNTItem branch, while the launcher RPGItem belongs to the
    // GunArmsItem branch.
    ka::RegisterComponent<RPGBulletItem, TNTItem>(types, "RPGBulletItem");
    ka::RegisterComponent<FlamethrowerItem, GunArmsItem>(types, "FlamethrowerItem");
    ka::RegisterComponent<FireworkItem, Item>(types, "FireworkItem");
    ka::RegisterComponent<RagdollItem, Item>(types, "RagdollItem");
    // Being a RagdollItem too, a robot can be found through either type; ClothItem asks for this
    // narrower one when it touches a "Robot".
    ka::RegisterComponent<RagdollRobotItem, RagdollItem>(types, "RagdollRobotItem");
    // The class also implements ka::CollisionListener, but only its component base is given here.
    ka::RegisterComponent<ClothItem, Item>(types, "ClothItem");
    // Bones extend Component and not Item, so they stand outside the item family although ragdolls
    // are in it.
    ka::RegisterComponent<RagdollBone, ka::Component>(types, "RagdollBone");
    ka::RegisterComponent<RagdollBoneRobot, RagdollBone>(types, "RagdollBoneRobot");
    ka::RegisterComponent<AudioController, ka::Component>(types, "AudioController");
    ka::RegisterComponent<AdsControllerUpd, ka::Component>(types, "AdsControllerUpd");
    ka::RegisterComponent<MenuPause, ka::Component>(types, "MenuPause");
    ka::RegisterComponent<VideoGuide, ka::Component>(types, "VideoGuide");
    // Base of the two wheeled entries that follow, CarItem and MechanismWheelItem.
    ka::RegisterComponent<WheelMachineItem, Item>(types, "WheelMachineItem");
    ka::RegisterComponent<CarItem, WheelMachineItem>(types, "CarItem");
    ka::RegisterComponent<MechanismWheelItem, WheelMachineItem>(types, "MechanismWheelItem");
    // Base of PropellerMechanismItem and JetEngineItem, so it comes before both.
    ka::RegisterComponent<ThrusterItem, Item>(types, "ThrusterItem");
    ka::RegisterComponent<PropellerMechanismItem, ThrusterItem>(types, "PropellerMechanismItem");
    ka::RegisterComponent<JetEngineItem, ThrusterItem>(types, "JetEngineItem");
    ka::RegisterComponent<SyringeItem, Item>(types, "SyringeItem");
    // Extends Item directly and not RagdollItem, which is why ClothItem has a separate lookup for
    // an "Animal".
    ka::RegisterComponent<LivingItem, Item>(types, "LivingItem");
    ka::RegisterComponent<MergeController, ka::Component>(types, "MergeController");
    // Common base of the four connection kinds below; MergeController above is a plain component
    // outside this family.
    ka::RegisterComponent<Merge, ka::Component>(types, "Merge");
    ka::RegisterComponent<MergeRope, Merge>(types, "MergeRope");
    ka::RegisterComponent<MergeSpring, Merge>(types, "MergeSpring");
    // The spelling "Distanse" is part of the registered name, so data has to use it letter for
    // letter.
    ka::RegisterComponent<MergeSteelDistanse, Merge>(types, "MergeSteelDistanse");
    ka::RegisterComponent<MergeSteelFixed, Merge>(types, "MergeSteelFixed");
}

}  // namespace game
