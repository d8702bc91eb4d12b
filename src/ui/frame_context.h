// SPDX-License-Identifier: GPL-3.0-or-later
// What the main frame and the windows inside it work with: the application they ask for
// translations and commands, the lookup that turns a text into a page and offers the word box
// its suggestions, the skin their pictures and
// pages come from, the pending advert (null for none) and the skin's page colours, read once
// with ReadSkinPageColours, the settings store the frame keeps its position in (null for none)
// and the history store.
// The application creates them and they outlive every frame.
#pragma once

#include "pages/page_colours.h"

class AdvertSource;
class Application;
class ConfigFile;
class HistoryStore;
class Lookup;
class Skin;

struct FrameContext {
    Application& app;
    Lookup& lookup;
    const Skin& skin;
    AdvertSource* adverts = nullptr;
    PageColours colours = PageColours();
    ConfigFile* store = nullptr;
    // Where the words shown are recorded and favourites marked (null for none).
    HistoryStore* history = nullptr;
};
