#include "game/state/PanelSettings.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/state/SoundControl.h"

void PanelSettings::GetDataSettings() {
  auto* store = world().services().store;
  if (!store) return;
  // Showing the saved levels is not a change, so no save is triggered here.
  if (auto* s = SliderSound.get())
    s->SetValueWithoutNotify(static_cast<float>(store->GetInt(KeySave::KeySound, 10)));
  if (auto* m = SliderMusic.get())
    m->SetValueWithoutNotify(static_cast<float>(store->GetInt(KeySave::KeyMusic, 10)));
}

void PanelSettings::Start() {
  if (auto* b = btClose.get()) b->onClick.Add([this] { CloseSettings(); });
  if (auto* b = contactBtn.get()) b->onClick.Add([this] { SendEmail(); });
}

void PanelSettings::StoreLevel(const char* key, const engine::Ref<engine::Slider>& slider) {
  auto* store = world().services().store;
  auto* s = slider.get();
  if (!store || !s) return;
  store->SetInt(key, static_cast<std::int32_t>(s->value()));
  store->Save();
  if (auto* sound = SoundControl::Instance()) sound->CHeckSettings();
}

void PanelSettings::CHangeSound() { StoreLevel(KeySave::KeySound, SliderSound); }
void PanelSettings::CHangeMusic() { StoreLevel(KeySave::KeyMusic, SliderMusic); }

void PanelSettings::CloseSettings() {
  gameObject().SetActive(false);
  PlayClickSound();
}

void PanelSettings::SendEmail() {
  // The support mail is composed by the store's deposit panel, which lands with the store.
  engine::Log().Info("PanelSettings: contact support is not available in this build");
}
