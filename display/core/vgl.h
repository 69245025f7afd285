#pragma once

// The display library: the interfaces, the registries, the facade and the font table.
#include "EventManager.h"
#include "FontManager.h"
#include "FontTable.h"
#include "GraphicDevice.h"
#include "GraphicDeviceManager.h"
#include "GraphicFunction.h"
#include "GraphicInfo.h"
