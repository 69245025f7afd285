#include "GraphicInfo.h"

namespace vorda {

GraphicDeviceManager* GraphicInfo::manager = nullptr;
FontManager* GraphicInfo::fontManager = nullptr;
EventManager* GraphicInfo::eventManager = nullptr;

void GraphicInfo::setGraphicDeviceManager(GraphicDeviceManager* m) {
    manager = m;
}
void GraphicInfo::setFontManager(FontManager* m) {
    fontManager = m;
}
void GraphicInfo::setEventManager(EventManager* m) {
    eventManager = m;
}

GraphicInfo::GraphicInfo(const char* deviceName, unsigned int width, unsigned int height, int x,
                         int y)
    : EventManager(),
      fontTable(nullptr),
      x(x),
      y(y),
      width(width),
      height(height),
      device(nullptr),
      pauseListener(nullptr) {
    device = manager->lookupDevice(deviceName);
    fontTable = fontManager->lookupFontTable(nullptr);
}

void GraphicInfo::dot(int px, int py, unsigned int color) {
    lock();
    device->dot(px, py, color);
    unlock();
}

void GraphicInfo::fillRectangle(int px, int py, unsigned int w, unsigned int h,
                                unsigned int color) {
    lock();
    device->fillRectangle(px, py, w, h, color);
    unlock();
}

void GraphicInfo::putPattern(int px, int py, unsigned int w, unsigned int h, void* pattern) {
    lock();
    device->putPattern(px, py, w, h, pattern);
    unlock();
}

void GraphicInfo::getPattern(int px, int py, unsigned int w, unsigned int h, void* pattern) {
    lock();
    device->getPattern(px, py, w, h, pattern);
    unlock();
}

void GraphicInfo::putBitPattern(int px, int py, unsigned int w, unsigned int h,
                                const unsigned char* bits, unsigned int color1,
                                unsigned int color0) {
    lock();
    device->putBitPattern(px, py, w, h, bits, color1, color0);
    unlock();
}

void GraphicInfo::repaint() {
    lock();
    device->repaint();
    unlock();
}

void GraphicInfo::backlight(bool on) {
    lock();
    device->backlight(on);
    unlock();
}

// Opacity exactly 1 draws opaque; exactly 0 does nothing at all, not even lock.
void GraphicInfo::fillRectangle(int px, int py, unsigned int w, unsigned int h, unsigned int color,
                                double opacity) {
    if (opacity == 0.0) return;
    lock();
    if (opacity == 1.0)
        device->fillRectangle(px, py, w, h, color);
    else
        device->fillRectangle(px, py, w, h, color, opacity);
    unlock();
}

void GraphicInfo::putPattern(int px, int py, unsigned int w, unsigned int h, void* pattern,
                             double opacity) {
    if (opacity == 0.0) return;
    lock();
    if (opacity == 1.0)
        device->putPattern(px, py, w, h, pattern);
    else
        device->putPattern(px, py, w, h, pattern, opacity);
    unlock();
}

void GraphicInfo::putPattern(int px, int py, unsigned int w, unsigned int h, void* pattern,
                             double* opacities) {
    lock();
    device->putPattern(px, py, w, h, pattern, opacities);
    unlock();
}

void GraphicInfo::putBitPattern(int px, int py, unsigned int w, unsigned int h,
                                const unsigned char* bits, unsigned int color1, double opacity1,
                                unsigned int color0, double opacity0) {
    lock();
    device->putBitPattern(px, py, w, h, bits, color1, opacity1, color0, opacity0);
    unlock();
}

// The facade's own listeners stay null: registration goes to the event manager.
void GraphicInfo::setKeyboardListener(KeyboardListener* listener) {
    eventManager->setKeyboardListener(listener);
}

void GraphicInfo::setPointerListener(PointerListener* listener) {
    eventManager->setPointerListener(listener);
}

void GraphicInfo::doEventLoop() {
    eventManager->doEventLoop();
}

void GraphicInfo::msleep(unsigned int milliseconds) {
    repaint();
    if (pauseListener) pauseListener->pauseBegins(milliseconds);
    eventManager->msleep(milliseconds);
    repaint();
}

void GraphicInfo::setPauseListener(PauseListener* listener) {
    pauseListener = listener;
}

void GraphicInfo::lock() {}
void GraphicInfo::unlock() {}

}  // namespace vorda
