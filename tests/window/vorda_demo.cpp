// Opens the display library's window "openGL", shows the known demo frame and echoes
// every key it receives as "key <code> modifiers <word>" on stdout. Prints "ready"
// once GLUT's loop is running. Escape ends it.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>

#include "DemoFrame.h"
#include "Mirelo.h"
#include "vgl.h"
#include "vglOpenGLDevice.h"

namespace {

class KeyEcho : public vorda::KeyboardListener {
  public:
    void keyPressed(char key, int modifiers) override {
        std::printf("key %d modifiers %d\n", static_cast<int>(static_cast<unsigned char>(key)),
                    modifiers);
        std::fflush(stdout);
        if (key == 27) std::exit(0);
    }
};

void announceReady() {
    glutIdleFunc(nullptr);
    vorda::vglOpenGLDevice::theDevice->repaint();
    std::printf("ready\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    static vorda::DefaultGraphicDeviceManager devices;
    static vorda::vglOpenGLDevice device("openGL", 128, 128, argc, argv);
    devices.setDevice(&device);
    vorda::GraphicInfo::setGraphicDeviceManager(&devices);
    static vorda::DefaultFontManager fonts;
    fonts.setFontTable(&vorda::MireloFontTable);
    vorda::GraphicInfo::setFontManager(&fonts);
    vorda::GraphicInfo::setEventManager(&vorda::vglOpenGLDevice::theOpenGLEventManager);
    static vorda::GraphicInfo info("openGL", 128, 128, 0, 0);

    demo_frame::draw(info);
    info.repaint();
    static KeyEcho echo;
    info.setKeyboardListener(&echo);
    glutIdleFunc(announceReady);
    info.doEventLoop();
    return 0;
}
