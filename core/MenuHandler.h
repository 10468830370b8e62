#pragma once

#include "engine/Menu.h"

namespace engine {
class Ref;
}

// A menu item's callback that calls a member function of target with the touched item.
template <class T>
engine::MenuItem::Callback MenuHandler(T* target, void (T::*handler)(engine::Ref*)) {
    return [target, handler](engine::MenuItem* sender) { (target->*handler)(sender); };
}
