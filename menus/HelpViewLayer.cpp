/*
 * Adds both pictures at the same z, background first, skipping one that fails to load.
 */
#include "menus/HelpViewLayer.h"

#include "engine/Sprite.h"

void CHelpViewLayer::onEnter() {
    engine::Layer::onEnter();
    for (const char* picture : {"Ui/ui_title_full_bg.png", "Ui/ui_title_help.png"}) {
        if (engine::Sprite* sprite = engine::Sprite::create(picture)) addChild(sprite, 0);
    }
}
