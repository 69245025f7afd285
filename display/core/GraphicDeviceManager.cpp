#include "GraphicDeviceManager.h"

namespace vorda {

DefaultGraphicDeviceManager::DefaultGraphicDeviceManager() : device(nullptr) {}

void DefaultGraphicDeviceManager::setDevice(GraphicDevice* newDevice) {
    device = newDevice;
}

// The name is not compared with the device's own: there is only one device.
GraphicDevice* DefaultGraphicDeviceManager::lookupDevice(const char*) {
    return device;
}

}  // namespace vorda
