/*
 * Builds an overlay of image buttons and turns a tap on one of them into a saved language and a
 * fresh main screen. init() measures the window first, because the three add_ helpers scale by the
 * ratios it stores, then adds background, close button and language buttons in that order. Every
 * button reports to Button_TouchMethod, which tells them apart by tag alone. Choosing a language
 * replaces the scene, while closing merely moves the layer away.
 */
#include "menus/LanguageSelection.h"

#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "engine/storage/key_value_store.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/scene_links.h"

namespace {

constexpr int language_count = 11;

constexpr engine::Vec2 background_position{512, 384};
constexpr float board_start_offset = 500; // the board slides in from this far left
constexpr engine::Vec2 close_start{-815, 725};
constexpr engine::Vec2 close_end{815, 725};

// Three columns, rows from the top; button k is entry k - 1.
constexpr engine::Vec2 language_positions[language_count] = {
    {310, 650}, {510, 650}, {710, 650}, {310, 510}, {510, 510}, {710, 510},
    {310, 340}, {510, 340}, {710, 340}, {310, 180}, {510, 180},
};

constexpr float language_scale = 0.6f;
constexpr float language_pulse_small = 0.5f;

// Out of sight and out of reach: a closed picker stays attached until the main screen goes.
constexpr engine::Vec2 far_away{564654592, 56456456};

} // namespace

LanguageSelection* LanguageSelection::create() {
    return engine::makeAutoreleased<LanguageSelection>();
}

bool LanguageSelection::init() {
    if (!Layer::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 1});
    // A stage may have left dispatch off; the picker's buttons must work.
    engine::Director::instance().eventDispatcher().setEnabled(true);

    window_size = engine::Director::instance().getWinSize();
    // Both ratios are 1 in a 1024 × 768 window. One of 2048 × 768 gives 2 and 1: the background
    // then stretches unevenly to fill it, while the buttons keep their proportions by using the
    // mean, 1.5.
    factor_x = window_size.width / design_size.width;
    factor_y = window_size.height / design_size.height;

    add_background();
    add_close_button();
    add_language_buttons();
    return true;
}

// A full-screen button: it swallows every tap that no picker button takes.
void LanguageSelection::add_background() {
    background_item = engine::MenuItemImage::create(
        "black_bg.png", "black_bg.png", [this](engine::MenuItemImage* item) { Button_TouchMethod(item); });
    background_item->setTag(background_tag);
    background_item->setPosition(background_position);
    background_item->setScale(factor_x, factor_y);
    background_menu = engine::Menu::create({background_item});
    background_menu->setPosition(0, 0);
    addChild(background_menu, 0);

    const engine::Size size = background_item->getContentSize();
    // The board is a child of the background button, so its target is the middle of that button's
    // own content size, not a point on the screen.
    const engine::Vec2 middle{size.width / 2, size.height / 2};
    engine::Sprite* board = engine::Sprite::create("popup.png");
    board->setPosition(middle.x - board_start_offset, middle.y);
    background_item->addChild(board, 0);
    board->runAction(engine::MoveTo::create(1, middle));
}

void LanguageSelection::add_close_button() {
    close_item =
        engine::MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png",
                                      [this](engine::MenuItemImage* item) { Button_TouchMethod(item); });
    close_item->setTag(close_tag);
    close_item->setPosition(close_start);
    close_item->setScale((factor_x + factor_y) / 2);
    // Hidden while it crosses from x = -815 to 815 in the first second; after one more second of
    // waiting it appears, a second later than the language buttons.
    close_item->setVisible(false);
    close_menu = engine::Menu::create({close_item});
    close_menu->setPosition(0, 0);
    addChild(close_menu, 0);
    close_item->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1, close_end), engine::DelayTime::create(1), engine::Show::create()}));
}

void LanguageSelection::add_language_buttons() {
    const float mean_factor = (factor_x + factor_y) / 2;
    for (int k = 1; k <= language_count; ++k) {
        const std::string image = engine::format("Language_%d.png", k);
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            image, image, [this](engine::MenuItemImage* sender) { Button_TouchMethod(sender); });
        // Tags count from 0 while images count from 1: Language_1.png carries tag 0. The range 0
        // to 10 must stay clear of close_tag and background_tag, as one handler serves them all.
        item->setTag(k - 1);
        item->setPosition(language_positions[k - 1]);
        item->setScale(mean_factor * language_scale);
        item->setVisible(false);
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(0, 0);
        addChild(menu, 0);

        item->runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::Show::create()}));
        // Runs beside the one-second reveal. Its first step scales to the size the button already
        // has, so the visible pulse between 0.6 and 0.5 of the mean factor starts only as the
        // button appears.
        item->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(1, mean_factor * language_scale),
                                      engine::ScaleTo::create(1, mean_factor * language_pulse_small)})));
        language_items[k - 1] = item;
        language_menus[k - 1] = menu;
    }
}

void LanguageSelection::Button_TouchMethod(engine::MenuItemImage* sender) {
    engine::Director& director = engine::Director::instance();
    director.audio().playEffect("Tap.mp3");

    const int tag = sender->getTag();
    if (tag == close_tag) {
        setPosition(far_away);
        return;
    }
    // The background's tag ends up here: a tap beside the buttons makes the sound but neither
    // closes the picker nor changes the language.
    if (tag < 0 || tag >= language_count) {
        return;
    }
    // LanguageID counts from 0, the stored number from 1: Language_3.png has tag 2, so LanguageID
    // becomes 2 and 3 is saved.
    LanguageID = tag;
    engine::log("lang_id%d", LanguageID);
    set_language = &director.store();
    set_language->setInteger(keys::set_language, LanguageID + 1);
    // Saved before the next scene is created, because the main screen picks its title from the
    // stored number while it is being built.
    set_language->flush();
    director.replaceScene(create_main_screen_scene());
}
