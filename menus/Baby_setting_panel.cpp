#include "menus/Baby_setting_panel.h"

#include "bridge/AdmobHelper.h"
#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "shell/game_state.h"

namespace {

constexpr int button_total = 5;
constexpr int fan_direction = 3; // right
constexpr int menu_z = 100;
constexpr float stack_offset = 100; // the closed stack sits this far right of and above the panel
constexpr float fan_step = 100;     // distance between neighbouring buttons when open
constexpr float lock_seconds = 1;

constexpr const char* sound_on_image = "Setting_Sound-On.png";
constexpr const char* sound_off_image = "Setting_Sound-Off.png";
constexpr float music_volume_on = 0.3f;
constexpr float effects_volume_on = 1.0f;

struct ButtonSpec {
    int tag;
    const char* image;
};
// In the order the menus are added: the Settings button, last, lies on top.
constexpr ButtonSpec button_specs[] = {
    {Baby_setting_panel::rate_tag, "Setting_Rate-Us.png"},
    {Baby_setting_panel::sound_tag, sound_on_image},
    {Baby_setting_panel::share_tag, "Setting_Share.png"},
    {Baby_setting_panel::more_games_tag, "Setting_More.png"},
    {Baby_setting_panel::settings_tag, "Setting_Setting.png"},
};

engine::Director& director() {
    return engine::Director::instance();
}

engine::Size window_size() {
    return director().getWinSize();
}

// The mean of the width and height ratios: 1 in the design space.
float base_scale() {
    const engine::Size w = window_size();
    return (w.width / 1024 + w.height / 768) / 2;
}

// Open directions: 1 down, 2 up, 3 right, 4 left.
engine::Vec2 fan_offset(int direction, float distance) {
    const engine::Size w = window_size();
    switch (direction) {
    case 1:
        return {0, -distance * w.height / 768};
    case 2:
        return {0, distance * w.height / 768};
    case 3:
        return {distance * w.width / 1024, 0};
    case 4:
        return {-distance * w.width / 1024, 0};
    default:
        return {};
    }
}

// The main-screen panel's squeeze: to half size, past full size, back.
void bounce(engine::Node* button, float b) {
    button->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.3f, 0.5f * b),
        engine::ScaleTo::create(0.3f, 1.2f * b),
        engine::ScaleTo::create(0.2f, b),
    }));
}

void play_tap() {
    director().audio().playEffect("Tap.mp3");
}

} // namespace

Baby_setting_panel* Baby_setting_panel::create() {
    return engine::makeAutoreleased<Baby_setting_panel>();
}

bool Baby_setting_panel::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    button_count = button_total;
    open_direction = fan_direction;

    const engine::Size w = window_size();
    const float b = base_scale();
    for (const ButtonSpec& spec : button_specs) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            spec.image, spec.image, [this](engine::MenuItemImage* sender) { panel_clicked(sender); });
        item->setTag(spec.tag);
        item->setScale(b);
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(stack_offset * w.width / 1024, stack_offset * w.height / 768);
        menu->setTag(spec.tag);
        addChild(menu, menu_z);
        buttons[spec.tag] = item;
        menus[spec.tag] = menu;
    }

    engine::AudioEngine& audio = director().audio();
    if (!is_music_on) {
        audio.setEffectsVolume(0);
        audio.setMusicVolume(0);
        buttons[sound_tag]->setNormalImage(sound_off_image);
    } else {
        buttons[sound_tag]->setNormalImage(sound_on_image);
        audio.setMusicVolume(music_volume_on);
        audio.setEffectsVolume(effects_volume_on);
        audio.resumeMusic();
    }
    // The layer itself reacts to no touch: only its menus do.
    return true;
}

void Baby_setting_panel::panel_clicked(engine::MenuItemImage* sender) {
    if (sender == nullptr) {
        return;
    }
    const int tag = sender->getTag();
    panel_desable();
    scheduleOnce([this](float dt) { panel_enable(dt); }, "panel_enable", lock_seconds);
    play_tap();

    const float b = base_scale();
    switch (tag) {
    case settings_tag: {
        open = !open;
        const float sign = open ? 1.0f : -1.0f;
        for (int k = 0; k < button_total; ++k) {
            const float distance = fan_step * static_cast<float>(k) * sign;
            const float seconds = 0.5f + 0.2f * static_cast<float>(k);
            menus[k + 1]->runAction(engine::EaseBackOut::create(
                engine::MoveBy::create(seconds, fan_offset(open_direction, distance))));
        }
        break;
    }
    case rate_tag:
        bounce(sender, b);
        engine::log("RATE US");
        AdmobHelper::rateUs();
        break;
    case sound_tag: {
        bounce(sender, b);
        engine::AudioEngine& audio = director().audio();
        if (!is_music_on) {
            is_music_on = true;
            sender->setNormalImage(sound_on_image);
            audio.setEffectsVolume(effects_volume_on);
            audio.setMusicVolume(music_volume_on);
            play_tap();
        } else {
            is_music_on = false;
            sender->setNormalImage(sound_off_image);
            audio.setEffectsVolume(0);
            audio.setMusicVolume(0);
        }
        break;
    }
    case more_games_tag:
        bounce(sender, b);
        engine::log("More_games");
        AdmobHelper::MORE_GAME_BUTTON();
        break;
    case share_tag:
        play_tap();
        sender->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.2f, 0.5f * b),
            engine::ScaleTo::create(0.2f, b),
        }));
        AdmobHelper::shareApp();
        break;
    default:
        break;
    }
}

void Baby_setting_panel::panel_desable() {
    for (int tag = 1; tag <= button_total; ++tag) {
        menus[tag]->setEnabled(false);
    }
}

void Baby_setting_panel::panel_enable(float) {
    for (int tag = 1; tag <= button_total; ++tag) {
        menus[tag]->setEnabled(true);
    }
}
