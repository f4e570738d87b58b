#pragma once
// The main menu's panels a reward reopens so that they read the new state (menus/main_menu_1.h
// offers them; the ads cannot include the menus).

namespace zd {

class Object;

class MainMenuPanels {
public:
    virtual Object* level_selection() const = 0;
    virtual Object* car_selection() const = 0;

protected:
    ~MainMenuPanels() = default;
};

}  // namespace zd
