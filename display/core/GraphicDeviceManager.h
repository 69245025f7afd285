#pragma once

#include "GraphicDevice.h"

namespace vorda {

class GraphicDeviceManager {
  public:
    virtual void setDevice(GraphicDevice* device) = 0;
    virtual GraphicDevice* lookupDevice(const char* name) = 0;
};

// Holds one device and hands it out for every name.
class DefaultGraphicDeviceManager : public GraphicDeviceManager {
  public:
    DefaultGraphicDeviceManager();
    void setDevice(GraphicDevice* device) override;
    GraphicDevice* lookupDevice(const char* name) override;

    GraphicDevice* device;
};

}  // namespace vorda
