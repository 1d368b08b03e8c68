#pragma once
// The shop panel of the menu: weapons, guns, health packs and team-mates (bots) bought with
// coins, each purchase a set of saved keys, and the game-mode chooser reached from the shop.
// Every shop button calls one operation with a string argument set on the button; prices and
// labels are scene data, one array of each per kind, indexed by item.

#include <cstdint>
#include <string>
#include <vector>

#include "game/shop/shop_catalogue.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/ui/text_widget.h"

namespace game {

class WeaponCaches : public eng::Behaviour {
  ENG_CLASS(WeaponCaches, eng::Behaviour)

 public:
  using Labels = std::vector<eng::Ref<eng::TextWidget>>;
  using Prices = std::vector<int32_t>;

  // The chosen game mode ("ArcadeMode", "TeamUpMode", "SurvivalMode"); empty until a mode
  // button is pressed in this launch. Read by the arena's squad spawner.
  static std::string game_ModeSelected;
  // Declared for the health tab; nothing reads or writes it.
  static bool IsHealth;

  // Set on the scene object.
  eng::Ref<eng::Object> gos_Menu;
  eng::Ref<eng::Object> gos_Mode;
  eng::Ref<eng::Object> gos_MissionSelection;
  eng::Ref<eng::Object> gos_WeaponSystem;
  eng::Ref<eng::Object> gos_GunSystem;
  eng::Ref<eng::Object> gos_HealthSystem;
  eng::Ref<eng::Object> gos_BotSystem;
  eng::Ref<eng::Object> AttachmentSystem;
  eng::Ref<eng::TextWidget> buyAlert;    // message line of the alert pop-up
  eng::Ref<eng::TextWidget> sorryCongo;  // title line of the alert pop-up
  // The index last requested of each kind.
  int32_t WeaponIndex = 0;
  int32_t GunIndex = 0;
  int32_t HealthIndex = 0;
  int32_t BotIndex = 0;
  Labels HealthText;
  Labels WeaponText;
  Labels BotText;
  Labels GunText;
  Prices WeaponPrice;
  Prices HealthPrice;
  Prices BotPrice;
  Prices GunPrice;

  // Before the shop's first frame: weapon 0 becomes owned and every price label is filled.
  void on_start() override;
  // The alert pop-up belongs to the shop screen: leaving the shop (Back, "Choose a mode")
  // closes it, so it never stands over the screen that follows.
  void on_disable() override;

  // Tab and mode buttons, by name; any other name does nothing.
  void Btn_Controller(const std::string& btnName);
  // Buy item N (decimal text) of a kind. Text that is not a whole number stops the purchase
  // with one warning line; nothing is written.
  void PurchaseWeapons(const std::string& btnWeaponIndex);
  void PurchaseGuns(const std::string& btnGunIndex);
  void PurchaseBots(const std::string& btnBotIndex);
  // Health packs are not sold: the index is logged and nothing else happens.
  void PurchaseHealths(const std::string& btnHealthIndex);
  // Closes the alert pop-up (scale 0).
  void shopWatchClose();
  // Empties the alert's message line.
  void HideAlert();
  // Switches off the button of the scene object named like `selected` (the pressed item),
  // so it stays visible but no longer reacts; logs "Clicked on : NAME".
  void FindButtonClickedName(eng::Object* selected);

 private:
  void purchase(shop::ItemKind kind, const std::string& argument, int32_t& index_field, const Labels& labels,
                const Prices& prices);
  void fill_labels(shop::ItemKind kind, const Labels& labels, const Prices& prices);
  void show_alert(const char* title, const char* message);
  // Shows the buy button on the card of `label` (its siblings with a button) only while the
  // item is on offer: an owned item offers nothing to press.
  static void offer_buy(const eng::TextWidget& label, bool offered);
};

}  // namespace game
