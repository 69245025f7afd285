#pragma once

#include "EventManager.h"
#include "GraphicDevice.h"
#include "GraphicInfo.h"

// What every program of the game does once its front end's device exists: a device manager
// holding that device, a font manager holding the one font, the front end's event manager, all
// registered with the facade, then the one facade for the 128 x 128 display, found by the
// device's name. Everything lives until the process ends.
vorda::GraphicInfo* wire_display(vorda::GraphicDevice* device, const char* deviceName,
                                 vorda::EventManager* events);
