/*
 * Sets up a headless game around each test, with its pauses watched and its dice repeatable, and
 * saves the last frame if the test fails. The push functions read cw.roll_frames at the moment of
 * the call, so it must not change between scripting a throw and making it.
 */
#include "GameFixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "PngWriter.h"
#include "Screen.h"

GameTest::GameTest(std::string failurePictures) : failurePictures(std::move(failurePictures)) {
    vorda::GraphicInfo::setEventManager(&events);
    scripted_rand::reset(1);
}

GameTest::~GameTest() {
    // The member events is destroyed before h, so the global pointer must stop referring to it
    // here.
    vorda::GraphicInfo::setEventManager(&h.events);
}

void GameTest::TearDown() {
    if (!HasFailure()) return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would read as folders in the path.
    std::replace(name.begin(), name.end(), '/', '_');
    mkdir(failurePictures.c_str(), 0755);
    const std::string path = failurePictures + "/" + name + ".png";
    if (png::writeRgb565(path, h.device.buffer, 128, 128, 4))
        std::cout << "The last frame is in " << path << "\n";
}

void GameTest::startGame() {
    DispInit_dadex(&cw);
    cw.mode = MODE_PLAY;
    newgame(&cw);
}

void GameTest::pushFirstThrow(const Faces& faces) {
    scripted_rand::pushFirstThrow(faces, cw.roll_frames);
}

void GameTest::pushSecondThrow(std::initializer_list<int> faces) {
    scripted_rand::pushSecondThrow(faces, cw.roll_frames);
}

int GameTest::pausesOf(unsigned int milliseconds) const {
    return static_cast<int>(std::count(events.sleeps.begin(), events.sleeps.end(), milliseconds));
}
