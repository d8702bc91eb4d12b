// What the main frame and the windows inside it work with: the application they ask for
// translations and commands, the skin their pictures and pages come from, and the pending
// advert (null for none). The application creates them and they outlive every frame.
#pragma once

class AdvertSource;
class Application;
class Skin;

struct FrameContext {
    Application& app;
    const Skin& skin;
    AdvertSource* adverts = nullptr;
};
