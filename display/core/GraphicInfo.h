#pragma once

#include <cstdint>

#include "EventManager.h"
#include "FontManager.h"
#include "GraphicDeviceManager.h"
#include "GraphicFunction.h"

namespace vorda {

// The one object the game draws and waits through. Drawing goes unchanged to the
// device found at construction, bracketed by lock and unlock; event calls go to the
// registered event manager.
class GraphicInfo : public GraphicFunction, public EventManager {
  public:
    static void setGraphicDeviceManager(GraphicDeviceManager* manager);
    static void setFontManager(FontManager* manager);
    static void setEventManager(EventManager* manager);

    GraphicInfo(const char* deviceName, unsigned int width, unsigned int height, int x, int y);

    void dot(int x, int y, unsigned int color) override;
    void fillRectangle(int x, int y, unsigned int width, unsigned int height,
                       unsigned int color) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern) override;
    void getPattern(int x, int y, unsigned int width, unsigned int height, void* pattern) override;
    void putBitPattern(int x, int y, unsigned int width, unsigned int height,
                       const unsigned char* bits, unsigned int color1,
                       unsigned int color0) override;
    void repaint() override;
    void backlight(bool on) override;
    void fillRectangle(int x, int y, unsigned int width, unsigned int height, unsigned int color,
                       double opacity) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern,
                    double opacity) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern,
                    double* opacities) override;
    void putBitPattern(int x, int y, unsigned int width, unsigned int height,
                       const unsigned char* bits, unsigned int color1, double opacity1,
                       unsigned int color0, double opacity0) override;

    void setKeyboardListener(KeyboardListener* listener) override;
    void doEventLoop() override;
    // Repaints, tells the pause listener (if one is set), pauses through the event manager,
    // repaints again.
    void msleep(unsigned int milliseconds) override;
    // Stores the listener told of every pause of this facade, replacing any earlier one; null
    // is accepted.
    void setPauseListener(PauseListener* listener);

    // Empty hooks around every device call.
    virtual void lock();
    virtual void unlock();

    // Goes to the registered event manager, as the keyboard listener does. Declared after the
    // hooks, so that the operations above keep their slots.
    void setPointerListener(PointerListener* listener) override;

    FontTable* fontTable;
    int32_t x;  // stored only: the facade adds no offset
    int32_t y;
    uint32_t width;
    uint32_t height;
    GraphicDevice* device;
    PauseListener* pauseListener;

    static GraphicDeviceManager* manager;
    static FontManager* fontManager;
    static EventManager* eventManager;
};

}  // namespace vorda
